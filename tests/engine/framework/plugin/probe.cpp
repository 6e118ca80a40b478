// A plug-in that appends every call it receives to an environment variable.
#include "engine/framework/base.h"
#include "engine/framework/plugin.h"

namespace {

// Adds the call and a space to what is already there, so the order of calls can be read back. The
// result also serves as the answer of install and initialise.
bool note(const char* call)
{
    return qputenv("PROBE_CALLS", qgetenv("PROBE_CALLS") + call + ' ');
}

class Probe : public IPE::IPlugin
{
public:
    const QString& getName() const override { return m_name; }
    bool install() override { return note("install"); }
    bool initialise() override { return note("initialise"); }
    void shutdown() override { note("shutdown"); }
    void uninstall() override { note("uninstall"); }

private:
    QString m_name = "probe";
};

// The engine is handed this object's address, so it must not be a local of the start function.
Probe g_probe;

} // namespace

extern "C" int IPEGetVersion()
{
    return PROBE_VERSION;
}

extern "C" void IPEStartPlugin(IPE::CBase* base)
{
    base->installPlugin(&g_probe);
}

extern "C" void IPEStopPlugin()
{
    note("stop");
}
