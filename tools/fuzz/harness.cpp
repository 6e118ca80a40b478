/*
 * Gives each fuzz target its libFuzzer entry points and the helpers that its fuzzOne() and seeds()
 * can call. libFuzzer runs the initialiser once, before the first input; it makes the scratch
 * folder that scratchFile() relies on, points the environment there and starts the Qt application.
 * It then either writes the seeds and exits, or returns, after which each input goes straight to
 * fuzzOne().
 */
#include "harness.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

QTemporaryDir* scratch = nullptr;

int writeSeeds(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return EXIT_FAILURE;
    for (const QByteArray& seed : seeds()) {
        // Named by content, so equal seeds share one file and a second run overwrites rather than
        // adds.
        QFile file(folder + '/' + QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex());
        if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size())
            return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace

QByteArray resource(const QString& path)
{
    QFile file(qEnvironmentVariable("VELMORA_RESOURCES") + '/' + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList resourceFiles(const QString& folder, const QString& pattern)
{
    const QString root = qEnvironmentVariable("VELMORA_RESOURCES");
    QStringList paths;
    for (QDirIterator files(root + '/' + folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        paths << QDir(root).relativeFilePath(files.next());
    paths.sort();
    return paths;
}

QString scratchFile(const QString& name, QByteArrayView input)
{
    const QString path = scratch->filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Truncating drops the tail of a longer earlier input of the same name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(input.data(), input.size()) != input.size())
        std::abort();
    return path;
}

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Whatever the parsers write on the side (settings, caches, the log) stays in the scratch folder.
    fuzz::scratch = new QTemporaryDir;
    if (!fuzz::scratch->isValid())
        std::abort();
    // Runs on the std::exit() of the seed path too, and removes the folder with its contents.
    std::atexit([] { delete fuzz::scratch; });
    // Set before the application exists, so that paths Qt looks up later resolve inside the
    // folder.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR"})
        qputenv(variable, fuzz::scratch->path().toUtf8());
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();

    new QCoreApplication(*argc, *argv);
    if (const QString folder = qEnvironmentVariable("VELMORA_FUZZ_SEEDS"); !folder.isEmpty())
        std::exit(fuzz::writeSeeds(folder));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::fuzzOne(QByteArrayView(data, qsizetype(size)));
    return 0;
}
