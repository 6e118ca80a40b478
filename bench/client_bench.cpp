#include "bench.h"

#include "client/engine_instance.h"
#include "client/ip_client.h"
#include "imaging/codec/picture_writer.h"
#include "platform/paths.h"
#include "support/float_exr.h"
#include "support/streamed_png.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace IPE;

constexpr E_TOOL_PAGE kPage = E_TOOL_PAGE::QuickEdit;
constexpr QSizeF kView(1600, 1000);
const PreviewRegion kFitted{.output = kView, .region = {0, 125, 6000, 3750}};

/// The round-trip tool with these arguments before the output and input files.
QStringList roundtripCommand(QStringList options = {"--exposure", "30"}, const QString& output = "roundtrip.jpg",
                             const QString& input = bench::photoFile())
{
    return QStringList{platform::programPath("../tools/roundtrip")} + options +
           QStringList{bench::scratchPath(output), input};
}

void run(QStringList command)
{
    const QString program = command.takeFirst();
    if (QProcess::execute(program, command) != 0)
        qFatal("%s failed", qPrintable(program));
}

void runRoundtrip()
{
    run(roundtripCommand());
}

/// How many times as long our whole process takes as the peer's, the median of alternate runs. Skipped without the
/// peer, whose program is named first.
double ratioToPeer(const QStringList& ours, const QStringList& peer)
{
    if (QStandardPaths::findExecutable(peer.first()).isEmpty()) {
        std::fprintf(stderr, "%s is not installed\n", qPrintable(peer.first()));
        return bench::kSkipped;
    }
    constexpr int kRounds = 5;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run(ours);
        const double ourTime = double(timer.nsecsElapsed());
        timer.start();
        run(peer);
        ratios.push_back(ourTime / double(timer.nsecsElapsed()));
    }
    std::ranges::nth_element(ratios, ratios.begin() + kRounds / 2);
    return ratios[kRounds / 2];
}

/// In MiB. The child's own figure is read while it runs, since its resource usage would count ours before the exec.
double peakOf(QStringList command)
{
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
const bench::Case kMemory("client/roundtrip-peak-MiB", 100, bench::Unit::Plain,
                          [] { return peakOf(roundtripCommand()); });

/// A photo four times the size of photo(), as a JPEG file.
const QString& largePhotoFile()
{
    static const QString path = [] {
        const QString file = bench::scratchPath("photo-96.jpg");
        if (!imaging::savePicture(bench::makePhoto({12000, 8000}), file))
            qFatal("Cannot write the large photo");
        return file;
    }();
    return path;
}

// What each further megapixel costs, from 24 to 96.
const bench::Case kMemoryGrowth("client/roundtrip-MiB-per-MP", 1.5, bench::Unit::Plain, [] {
    const double small = peakOf(roundtripCommand()),
                 large = peakOf(roundtripCommand({"--exposure", "30"}, "roundtrip-96.jpg", largePhotoFile()));
    return (large - small) / (96 - 24);
});

const bench::Case kDeepMemory("client/roundtrip-16-bit-tiff-peak-MiB", 180, bench::Unit::Plain,
                              [] { return peakOf(roundtripCommand({"--16bit"}, "roundtrip.tif")); });
const bench::Case kPngMemory("client/roundtrip-png-peak-MiB", 150, bench::Unit::Plain,
                             [] { return peakOf(roundtripCommand({}, "roundtrip.png")); });

/// This process's most resident memory in MiB since it was last set back, which `reset` does first.
double ownPeak(bool reset = false)
{
    if (reset) {
        QFile references("/proc/self/clear_refs");
        if (!references.open(QIODevice::WriteOnly) || references.write("5") != 1)
            qFatal("Cannot set back the peak of memory");
    }
    QFile status("/proc/self/status");
    const QString text = status.open(QIODevice::ReadOnly) ? QString(status.readAll()) : QString();
    return text.section("VmHWM:", 1).section("kB", 0, 0).trimmed().toDouble() / 1024;
}

// What the film strip's thumbnail of a floating-point picture of 64 MP adds to the window's process, in which only
// the copy that the helper reduced arrives.
const bench::Case kFloatThumbnailMemory("client/float-thumbnail-added-MiB", 300, bench::Unit::Plain, [] {
    const QString path = bench::scratchPath("float-64.exr");
    if (!fixtures::writeFloatExr(path, {8000, 8000}, {6000, 0, 2000, 2000}))
        qFatal("Cannot write the floating-point picture");
    CIPClient client;
    QEventLoop loop;
    QObject::connect(&client, &CIPClient::updateIcon, &loop, &QEventLoop::quit);
    const double base = ownPeak(true);
    client.importIcon(path, {160, 160}, 1);
    loop.exec();
    return ownPeak() - base;
});

/// The resident memory of this process and of its children, the decoder helpers, in MiB.
double groupResident()
{
    const auto residentOf = [](const QString& pid) {
        QFile status(QString("/proc/%1/status").arg(pid));
        const QString text = status.open(QIODevice::ReadOnly) ? QString(status.readAll()) : QString();
        return text.section("VmRSS:", 1).section("kB", 0, 0).trimmed().toDouble() / 1024;
    };
    double total = residentOf("self");
    for (const QString& thread : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QString("/proc/self/task/%1/children").arg(thread));
        if (children.open(QIODevice::ReadOnly))
            for (const QString& child : QString(children.readAll()).split(' ', Qt::SkipEmptyParts))
                total += residentOf(child);
    }
    return total;
}

/// In MiB, the most that the window's process and its decoder helpers held together above what they held before, at any
/// one time while the film strip's thumbnail of `path` was made.
double thumbnailAddedMiB(const QString& path)
{
    CIPClient client;
    QEventLoop loop;
    QObject::connect(&client, &CIPClient::updateIcon, &loop, &QEventLoop::quit);
    const double base = groupResident();
    std::atomic<bool> done = false;
    double peak = base;
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak, groupResident());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    client.importIcon(path, {160, 160}, 1);
    loop.exec();
    done = true;
    sampler.join();
    return peak - base;
}

// The thumbnail of a PNG of 20000 x 20000 in 8-bit grey, 400 MP in a file of some megabytes.
const bench::Case kLargePngThumbnailMemory("client/large-png-thumbnail-added-MiB", 300, bench::Unit::Plain, [] {
    const QString path = bench::scratchPath("large-grey.png");
    if (!QFileInfo::exists(path)) {
        const cv::Size size(20000, 20000);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(fixtures::pngFile(size, 8, 0, size.width, [](int y, uchar* row) {
                for (int x = 0; x < 20000; ++x)
                    row[x] = uchar((x / 8 + y / 40) % 256);
            })) <= 0)
            qFatal("Cannot write the large PNG");
    }
    return thumbnailAddedMiB(path);
});

// The thumbnail of an OpenEXR picture of 20000 x 20000, of half samples in blocks of 16 deflated rows, in a file of
// some megabytes.
const bench::Case kLargeExrThumbnailMemory("client/large-exr-thumbnail-added-MiB", 300, bench::Unit::Plain, [] {
    const QString path = bench::scratchPath("large-half.exr");
    if (!QFileInfo::exists(path) &&
        !fixtures::writeFloatExr(path, {20000, 20000}, {5000, 5000, 10000, 6000}, 0.25f, 4.0f, true))
        qFatal("Cannot write the large OpenEXR picture");
    return thumbnailAddedMiB(path);
});

// The peers are other programs that people would use for the same work, run as installed, at the same quality: the
// peer writes JPEG files of this quality with the colours at full size unless told to halve them, as ours does.
const bench::Case kToJpeg("client/roundtrip-to-peer", 0.9, bench::Unit::Plain, [] {
    const QString output = bench::scratchPath("peer.jpg") + "[Q=100,subsample_mode=on]";
    return ratioToPeer(roundtripCommand(), {"vips", "linear", bench::photoFile(), output, "1.1", "5", "--uchar"});
});

const bench::Case kToPng("client/png-to-peer", 1, bench::Unit::Plain, [] {
    return ratioToPeer(roundtripCommand({}, "roundtrip.png"),
                       {"vips", "copy", bench::photoFile(), bench::scratchPath("peer.png")});
});

const bench::Case kPngSize("client/png-size-to-peer", 1, bench::Unit::Plain, [] {
    const QString ours = bench::scratchPath("roundtrip.png"), peer = bench::scratchPath("peer.png");
    if (QStandardPaths::findExecutable("vips").isEmpty()) {
        std::fprintf(stderr, "vips is not installed\n");
        return bench::kSkipped;
    }
    run(roundtripCommand({}, "roundtrip.png"));
    run({"vips", "copy", bench::photoFile(), peer});
    return double(QFileInfo(ours).size()) / double(QFileInfo(peer).size());
});

const bench::Case kToTiff("client/tiff-to-peer", 0.8, bench::Unit::Plain, [] {
    const QString output = bench::scratchPath("peer.tif") + "[compression=lzw,predictor=horizontal]";
    return ratioToPeer(roundtripCommand({}, "roundtrip.tif"), {"vips", "copy", bench::photoFile(), output});
});

// Ours makes the file safe on disk before it replaces the old one, which the peer does not.
const bench::Case kToDeepTiff("client/16-bit-tiff-to-peer", 1.5, bench::Unit::Plain, [] {
    return ratioToPeer(roundtripCommand({"--16bit"}, "roundtrip.tif"),
                       {"vips", "colourspace", bench::photoFile(), bench::scratchPath("peer-16.tif"), "rgb16"});
});

// A camera's photo has its EXIF copied, which must cost neither the time nor the memory of a second file. As above,
// ours makes the file safe on disk before it replaces the old one, which the peer does not.
const bench::Case kCameraToDeepTiff("client/camera-16-bit-tiff-to-peer", 1.3, bench::Unit::Plain, [] {
    return ratioToPeer(roundtripCommand({"--16bit"}, "camera.tif", bench::cameraPhotoFile()),
                       {"vips", "cast", bench::cameraPhotoFile(), bench::scratchPath("peer-camera.tif"), "ushort"});
});
const bench::Case kCameraDeepMemory("client/camera-16-bit-tiff-peak-MiB", 110, bench::Unit::Plain, [] {
    return peakOf(roundtripCommand({"--16bit"}, "camera.tif", bench::cameraPhotoFile()));
});

/// A RAW file to develop, named by VELMORA_BENCH_RAW, since none can be made that looks like a photo to a developer.
const bench::Case kRaw("client/raw-to-peer", 1, bench::Unit::Plain, [] {
    const QString raw = qEnvironmentVariable("VELMORA_BENCH_RAW");
    if (raw.isEmpty() || !QFile::exists(raw)) {
        std::fprintf(stderr, "Set VELMORA_BENCH_RAW to a DNG file to compare its development\n");
        return bench::kSkipped;
    }
    const QString output = bench::scratchPath("peer-raw.jpg");
    return ratioToPeer(roundtripCommand({}, "roundtrip-raw.jpg", raw),
                       {"rawtherapee-cli", "-o", output, "-j95", "-Y", "-c", raw});
});

const bench::Case kSlider("client/slider", 5, bench::Unit::L, [] {
    return timeRequest([](CIPClient& client, int count) {
        client.setPipeline(kPage, algorithmFor(kPage, Adjustment::Exposure), count, CommandId::Slider, true);
    });
});

const bench::Case kZoom("client/zoom", 12, bench::Unit::L, [] {
    return timeRequest([](CIPClient& client, int count) {
        const QRectF region = kFitted.region.adjusted(0, 0, -8 * count, -5 * count);
        client.getPreview(kPage, {.output = kView, .region = region}, CommandId::Render);
    });
});

} // namespace
