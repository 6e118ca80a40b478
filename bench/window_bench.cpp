#include "bench.h"

#include "client/ip_client.h"
#include "imaging/codec/picture_writer.h"
#include "platform/paths.h"
#include "ui/kit/skin.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtEndian>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <malloc.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace {

/// What start-up builds, shown and painted.
struct Program {
    Program()
    {
        g_pClient = &client;
        ui::installSkin(true);
        window.emplace(client);
        window->show();
        while (!window->windowHandle()->isExposed())
            QApplication::processEvents();
        window->repaint();
    }

    ~Program()
    {
        window.reset();
        g_pClient = nullptr;
    }

    IPE::CIPClient client;
    std::optional<CMainWindow> window;
};

double millisecondsOf(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Named so as to run before the other, while nothing is cached. Loading the libraries is not included.
const bench::Case kStart("window/first-paint", 2, bench::Unit::C, [] {
    QElapsedTimer timer;
    timer.start();
    const Program program;
    return millisecondsOf(timer);
});

/// A folder of links to one photo.
QString folderOf(const QString& name, int photos, const QString& photo)
{
    const QDir folder(bench::scratchPath(name));
    folder.mkpath(".");
    for (int number = 0; number < photos; ++number)
        QFile::link(photo, folder.filePath(QString("%1.jpg").arg(number, 4, 10, QChar('0'))));
    return folder.path();
}

/// Counts the longest time between two turns of the event loop, which is asked to turn every millisecond.
class StallClock
{
public:
    StallClock()
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.callOnTimeout([this] {
            m_longest = std::max(m_longest, millisecondsOf(m_sinceTick));
            m_sinceTick.start();
        });
        m_ticks.start(1);
        m_sinceTick.start();
    }

    double longest() const { return m_longest; }

private:
    double m_longest = 0;
    QElapsedTimer m_sinceTick;
    QTimer m_ticks;
};

/// Opens the folder in a new window and runs until every thumbnail has come; `whileWaiting` is then called again until
/// it answers false. Answers the longest stall of the window.
double openFolder(const QString& folder, int photos, const std::function<bool(Program&)>& whileWaiting = {})
{
    Program program;
    QEventLoop loop;
    int thumbnails = 0;
    QObject::connect(&program.client, &IPE::CIPClient::updateIcon, &loop, [&] {
        if (++thumbnails == photos)
            loop.quit();
    });
    const StallClock clock;
    program.window->openDir(folder);
    loop.exec();
    while (whileWaiting && whileWaiting(program))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return clock.longest();
}

// One scheduling hiccup of the machine could decide a single load.
const bench::Case kFolder("window/folder-longest-stall", 6, bench::Unit::L, [] {
    constexpr int kPhotos = 100, kLoads = 5;
    const QString folder = folderOf("folder", kPhotos, bench::photoFile());
    std::vector<double> stalls;
    for (int load = 0; load < kLoads; ++load)
        stalls.push_back(openFolder(folder, kPhotos));
    std::ranges::nth_element(stalls, stalls.begin() + kLoads / 2);
    return stalls[kLoads / 2];
});

/// The peak memory of a window that opens a folder of thousands of photos, then scrolls along the whole strip, and
/// the longest stall of the scrolling.
struct LargeFolder {
    double peakMiB = 0;
    double longestScrollStall = 0;
};

/// In MiB: the most this process has held since the figure was last reset.
double peakResidentMiB()
{
    QFile status("/proc/self/status");
    const QString text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
    return text.section("VmHWM:", 1).section("kB", 0, 0).toDouble() / 1024;
}

const LargeFolder& largeFolder()
{
    static const LargeFolder measured = [] {
        constexpr int kPhotos = 2000;
        const QString photo = bench::scratchPath("folder-photo.jpg");
        if (!imaging::savePicture(bench::makePhoto({2000, 1334}, 2), photo))
            qFatal("Cannot write the photo of the folder");
        const QString folder = folderOf("large-folder", kPhotos, photo);

        // What the benchmarks before held does not count.
        malloc_trim(0);
        if (QFile resetPeak("/proc/self/clear_refs");
            !resetPeak.open(QIODevice::WriteOnly) || resetPeak.write("5") != 1)
            qFatal("Cannot reset the peak memory");
        LargeFolder result;
        std::optional<StallClock> scrolling;
        openFolder(folder, kPhotos, [&](Program& program) {
            auto* bar = program.window->findChild<QScrollArea*>("m_pDirScrollArea")->horizontalScrollBar();
            if (!scrolling)
                scrolling.emplace();
            bar->setValue(bar->value() + bar->pageStep() / 2);
            result.longestScrollStall = scrolling->longest();
            return bar->value() < bar->maximum();
        });
        result.peakMiB = peakResidentMiB();
        return result;
    }();
    return measured;
}

const bench::Case kLargeFolderPeak("window/folder-2000-peak-MiB", 600, bench::Unit::Plain,
                                   [] { return largeFolder().peakMiB; });
const bench::Case kLargeFolderScroll("window/folder-2000-scroll-longest-stall", 6, bench::Unit::L,
                                     [] { return largeFolder().longestScrollStall; });

/// In percent: how much the random driver's memory grows from a quarter of a long run, when the window has seen each
/// page and each kind of file, to its end; and how much its typical figure grows from the tenth of the run after the
/// quarter to the last tenth, which what happens to be open at either moment does not sway.
struct RandomRun {
    double growth = bench::kSkipped;
    double typicalGrowth = bench::kSkipped;
};

const RandomRun& randomRun()
{
    static const RandomRun measured = [] {
        QProcess driver;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(name);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        driver.setProcessEnvironment(environment);
        driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        driver.start(platform::programPath("../tools/randomdriver"), {"--seed", "2101", "--actions", "8000"});
        driver.waitForFinished(-1);
        const QRegularExpressionMatch figures =
            QRegularExpression(R"(^memory: .* growth (-?[0-9.]+) %; .* growth (-?[0-9.]+) %$)",
                               QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(driver.readAllStandardOutput()));
        if (!figures.hasMatch()) {
            std::fprintf(stderr, "the random driver told nothing of its memory\n");
            return RandomRun();
        }
        return RandomRun{.growth = figures.captured(1).toDouble(), .typicalGrowth = figures.captured(2).toDouble()};
    }();
    return measured;
}

const bench::Case kRandomRun("window/random-run-growth-percent", 20, bench::Unit::Plain,
                             [] { return randomRun().growth; });
const bench::Case kRandomRunTypical("window/random-run-typical-growth-percent", 20, bench::Unit::Plain,
                                    [] { return randomRun().typicalGrowth; });

/// Writes a grey PNG of 8 bits a row at a time, never holding the picture: a ramp, with a dark band that moves down it.
bool writeLargeGreyPng(const QString& path, int width, int height)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto chunk = [&file](const char* kind, const QByteArray& data) {
        QByteArray bytes(4, Qt::Uninitialized);
        qToBigEndian<quint32>(quint32(data.size()), bytes.data());
        const QByteArray body = QByteArray(kind, 4) + data;
        QByteArray crc(4, Qt::Uninitialized);
        qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                              crc.data());
        return file.write(bytes + body + crc) == 12 + data.size();
    };
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8; // bits, grey, deflated, filtered per row, not interlaced
    bool written = file.write("\x89PNG\r\n\x1a\n", 8) == 8 && chunk("IHDR", header);

    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    QByteArray row(width + 1, '\0'), out(1 << 20, Qt::Uninitialized);
    for (int x = 0; x < width; ++x)
        row[x + 1] = char(x * 255 / std::max(width - 1, 1));
    constexpr int kBand = 64;
    for (int y = 0; y < height && written; ++y) {
        QByteArray line = row;
        std::memset(line.data() + 1 + (y * 7) % std::max(width - kBand, 1), 0, std::min(kBand, width));
        stream.next_in = reinterpret_cast<Bytef*>(line.data());
        stream.avail_in = uInt(line.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            result = deflate(&stream, flush);
            if (const qsizetype made = out.size() - stream.avail_out; made > 0)
                written = written && chunk("IDAT", out.first(made));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }
    deflateEnd(&stream);
    return written && chunk("IEND", {});
}

/// What a process holds, in bytes, from its status; 0 once it is gone.
qint64 residentBytes(const QString& process)
{
    QFile status(process + "/status");
    const QString text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
    return qint64(text.section("VmRSS:", 1).section("kB", 0, 0).toDouble() * 1024);
}

/// Samples what this process and its decoder helpers hold together, the pictures that the helpers have written to
/// their replies included, which lie in shared memory that no process has mapped yet; keeps the most.
class GroupPeak
{
public:
    GroupPeak()
        : m_sampler([this] {
              while (!m_done) {
                  m_peak = std::max(m_peak.load(), sample());
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~GroupPeak()
    {
        m_done = true;
        m_sampler.join();
    }

    double mebibytes() const { return double(m_peak) / (1 << 20); }

private:
    static qint64 sample()
    {
        qint64 held = residentBytes("/proc/self");
        const QByteArray parent = QByteArray::number(getpid());
        DIR* processes = opendir("/proc");
        if (!processes)
            return held;
        while (const dirent* entry = readdir(processes)) {
            if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
                continue;
            const QString process = QString("/proc/") + entry->d_name;
            QFile stat(process + "/stat");
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // After the name in parentheses: the state, then the parent.
            const QByteArray line = stat.readAll();
            if (line.mid(line.lastIndexOf(')') + 2).split(' ').value(1) != parent)
                continue;
            struct stat reply {
            };
            const QByteArray replyPath = QFile::encodeName(process + "/fd/4");
            held += residentBytes(process) + (::stat(replyPath.constData(), &reply) == 0 ? reply.st_size : 0);
        }
        closedir(processes);
        return held;
    }

    std::atomic<bool> m_done{false};
    std::atomic<qint64> m_peak{0};
    std::thread m_sampler;
};

// Six valid pictures of 400 megapixels, each a file of its own, whose thumbnails the strip asks for at once.
const bench::Case kLargePictures("window/six-20000-pictures-peak-MiB", 1800, bench::Unit::Plain, [] {
    constexpr int kPictures = 6, kSide = 20000;
    const QDir folder(bench::scratchPath("large-pictures"));
    folder.mkpath(".");
    const QString first = folder.filePath("0.png");
    if (!writeLargeGreyPng(first, kSide, kSide))
        qFatal("Cannot write the large picture");
    for (int picture = 1; picture < kPictures; ++picture)
        QFile::copy(first, folder.filePath(QString("%1.png").arg(picture)));
    malloc_trim(0);
    const GroupPeak peak;
    openFolder(folder.path(), kPictures);
    return peak.mebibytes();
});

} // namespace
