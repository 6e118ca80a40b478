#pragma once

#include <QString>

namespace IPE {

/// What "IPEGetVersion" of a plug-in library must answer. The library also exports, with C linkage,
/// "IPEStartPlugin" (given the CBase) and optionally "IPEStopPlugin".
inline constexpr int kPluginVersion = 0x800;

/// An extension that a plug-in library owns and installs into an engine instance.
class IPlugin
{
public:
    virtual ~IPlugin() = default;

    virtual const QString& getName() const = 0;
    virtual bool install() = 0;
    virtual bool initialise() = 0;
    virtual void shutdown() = 0;
    virtual void uninstall() = 0;
};

} // namespace IPE
