#include "bench.h"

#include "client/engine_instance.h"
#include "client/ip_client.h"
#include "platform/paths.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>

namespace {

using namespace IPE;

constexpr E_TOOL_PAGE kPage = E_TOOL_PAGE::QuickEdit;
constexpr QSizeF kView(1600, 1000);
const PreviewRegion kFitted{.output = kView, .region = {0, 125, 6000, 3750}};

QStringList roundtripCommand()
{
    return {platform::programPath("../tools/roundtrip"), "--exposure", "30", bench::scratchPath("roundtrip.jpg"),
            bench::photoFile()};
}

void runRoundtrip()
{
    QStringList command = roundtripCommand();
    const QString program = command.takeFirst();
    if (QProcess::execute(program, command) != 0)
        qFatal("The round trip failed");
}

/// In MiB. The child's own figure is read while it runs, since its resource usage would count ours before the exec.
double roundtripPeak()
{
    QStringList command = roundtripCommand();
    const QString program = command.takeFirst();
    QProcess process;
    process.start(program, command);
    process.waitForStarted();
    double peak = 0;
    do {
        QFile status(QString("/proc/%1/status").arg(process.processId()));
        const QString text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
        peak = std::max(peak, text.section("VmHWM:", 1).section("kB", 0, 0).toDouble() / 1024);
    } while (!process.waitForFinished(2) && process.state() != QProcess::NotRunning);
    return peak;
}

/// From a request to its picture, with the photo open and fitted into the view. `request` gets a rising number.
double timeRequest(const std::function<void(CIPClient&, int)>& request)
{
    CIPClient client;
    QEventLoop loop;
    QObject::connect(&client, &CIPClient::updatePreview, &loop, &QEventLoop::quit);
    client.import({.page = kPage, .paths = bench::photoFile(), .keepFullSize = true});
    loop.exec();
    client.getPreview(kPage, kFitted, CommandId::Render);
    loop.exec();

    int count = 0;
    const auto ask = [&] {
        request(client, ++count);
        loop.exec();
    };
    return bench::bestTime(ask, 20);
}

const bench::Case kInstance("client/largest-instance", 1, bench::Unit::L,
                            [] { return bench::bestTime([] { const EngineInstance instance("fastprocess"); }, 20); });

const bench::Case kRoundtrip("client/roundtrip", 1.6, bench::Unit::C, [] { return bench::bestTime(runRoundtrip); });
const bench::Case kMemory("client/roundtrip-peak-MiB", 600, bench::Unit::Plain, roundtripPeak);

const bench::Case kSlider("client/slider", 5, bench::Unit::L, [] {
    return timeRequest([](CIPClient& client, int count) {
        client.setPipeline(kPage, E_FAST_ALGORIGHTM_TYPE::Exposure, count, CommandId::Slider, true);
    });
});

const bench::Case kZoom("client/zoom", 12, bench::Unit::L, [] {
    return timeRequest([](CIPClient& client, int count) {
        const QRectF region = kFitted.region.adjusted(0, 0, -8 * count, -5 * count);
        client.getPreview(kPage, {.output = kView, .region = region}, CommandId::Render);
    });
});

} // namespace
