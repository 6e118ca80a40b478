// Drives the real window with seeded random actions, offscreen, in a home folder of its own.
//
//   randomdriver [--seed N] [--actions N] [--bound SECONDS] [--verbose] [PICTURE...]
//
// The same seed and count repeat a run as far as the engine's timing allows; a failure prints both. Every hundredth
// action is printed with the memory that the process holds, and the end tells how much that grew from a quarter of the
// way in, when the window has seen most of what it can show.

#include "driver.h"
#include "photos.h"

#include "platform/allocator.h"
#include "platform/paths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTemporaryDir>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

/// Keeps addresses and folders that the program would hand to the desktop from starting other programs.
class UrlSink : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl& address) { printf("not opened: %s\n", qUtf8Printable(address.toString())); }
};

template <typename Number>
bool parse(const char* text, Number& number)
{
    const char* end = text + strlen(text);
    const auto [stop, error] = std::from_chars(text, end, number);
    return error == std::errc() && stop == end;
}

int usage()
{
    fprintf(stderr, "usage: randomdriver [--seed N] [--actions N] [--bound SECONDS] [--verbose] [PICTURE...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does at its start.
    platform::mapLargeBlocksOnTheirOwn();
    RandomDriver::Options options;
    options.seed = std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffff;
    QStringList given;
    for (int index = 1; index < argc; ++index) {
        const char* argument = argv[index];
        const bool hasValue = index + 1 < argc;
        if (!strcmp(argument, "--seed") && hasValue) {
            if (!parse(argv[++index], options.seed))
                return usage();
        } else if (!strcmp(argument, "--actions") && hasValue) {
            if (!parse(argv[++index], options.actions) || options.actions < 0)
                return usage();
        } else if (!strcmp(argument, "--bound") && hasValue) {
            if (!parse(argv[++index], options.boundSeconds) || options.boundSeconds < 1)
                return usage();
        } else if (!strcmp(argument, "--verbose")) {
            options.verbose = true;
        } else if (argument[0] == '-') {
            return usage();
        } else {
            given << QString::fromLocal8Bit(argument);
        }
    }

    // Settings, caches and what the run saves stay in a folder that goes with it.
    const QTemporaryDir home;
    if (!home.isValid())
        return usage();
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qunsetenv(name);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QApplication application(argc, argv);
    QDir::setCurrent(platform::executableDir());
    QApplication::setApplicationName("velmoramac");
    QApplication::setOrganizationName("corvallen");
    QApplication::setQuitOnLastWindowClosed(false);

    UrlSink sink;
    for (const char* scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(scheme, &sink, "open");

    options.photos = makePhotos(QDir(home.path()).filePath("photos"), given);
    options.outputFolder = QDir(home.path()).filePath("saved");
    QDir().mkpath(options.outputFolder);
    RandomDriver driver(options);
    const int exitCode = driver.run();
    for (const char* scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(scheme);
    return exitCode;
}

#include "main.moc"
