// Plays the online services, for trying sharing, feedback, updates and the ticker by hand.

#include "stand_in/server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void print(const standin::Request& request)
{
    // "main" is padded to the length of "second", which keeps the columns aligned.
    std::printf("%s %s %s (%lld bytes)\n", request.secondHost ? "second" : "main  ", qPrintable(request.method),
                qPrintable(request.path), request.body.size());
    // Output to a pipe or file is buffered in blocks; flushing shows each request as it comes.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    // Each name serves as a command-line option and selects the answer for its paths. The
    // references are to constants that live as long as the program.
    const std::pair<const char*, const standin::Answer&> faults[] = {
        {"stall", standin::kStall}, {"drop", standin::kDrop}, {"nonsense", standin::kNonsense}};

    QCommandLineParser options;
    options.addHelpOption();
    options.addPositionalArgument("folder", "Run velmora with XDG_CONFIG_HOME set to this folder to use the server.");
    for (const auto& [name, answer] : faults)
        options.addOption({name, "Misbehave for the paths that begin like this.", "path"});
    options.process(application);
    if (options.positionalArguments().size() != 1)
        options.showHelp(1);

    standin::Server server(print);
    // An option may be repeated, and `values` returns every path given: `--stall /files/ --stall
    // /report.php` stalls both.
    for (const auto& [name, answer] : faults) {
        for (const QString& path : options.values(name))
            server.answer(path, answer);
    }

    const QDir folder(options.positionalArguments().first());
    QFile configuration(folder.filePath("com.corvallen.velmoramac/services.cfg"));
    // The order matters: `open` creates the file but not its folder, so `mkpath` goes first.
    // Flushing brings out a failed write here and puts the content on disk before the event loop
    // starts, while `configuration` is still open.
    if (!folder.mkpath("com.corvallen.velmoramac") || !configuration.open(QIODevice::WriteOnly) ||
        configuration.write(server.configuration()) < 0 || !configuration.flush()) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(configuration.fileName()));
        return 1;
    }
    std::printf("Run velmora with XDG_CONFIG_HOME=%s\n", qPrintable(folder.absolutePath()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
