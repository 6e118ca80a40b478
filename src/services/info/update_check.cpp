#include "services/info/update_check.h"

#include "platform/atomic_write.h"
#include "platform/config_file.h"
#include "platform/identity.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "services/net/http.h"

#include <QDir>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace services {
namespace {

constexpr char kNone[] = "...";

QString chosenFolder;
// A plain mutex, tried in turns: the thread sanitizer does not see the lock that a timed mutex takes.
std::mutex oneCheckAtATime;
int g_hMapFile = -1; ///< the descriptor of the updater lock while it is held

QString workingFolder()
{
    return chosenFolder.isEmpty() ? platform::settingsDir() : chosenFolder;
}

QString patchListPath()
{
    return workingFolder() + "/patchlist.cfg";
}

QString versionFilePath()
{
    return platform::configPath("version.cfg");
}

QString patchListAddress()
{
    const QString address = configured("Update", "UpdateURL");
    return address.isEmpty() ? get_setting("UpdateURL", {}).trimmed() : address;
}

/// Whether a version is above `reference`, which it then replaces. The text goes into file names and onto the screen,
/// so one with unusual characters is passed over.
bool raises(quint32& reference, const QString& version)
{
    static const QRegularExpression harmless(R"(\A[A-Za-z0-9._-]+\z)");
    const quint32 packed = packedVersion(version).value_or(0);
    if (packed <= reference || !harmless.match(version).hasMatch())
        return false;
    reference = packed;
    return true;
}

std::optional<QByteArray> DownloadHttp(const QString& address, const std::stop_token& stop)
{
    const HttpReply reply = transfer({.address = address,
                                      .headers = {"Connection: Close"},
                                      .connectTimeout = 1s, // includes the name look-up and the TLS handshake
                                      .replyTimeout = std::min<std::chrono::milliseconds>(5s, requestTimeout()),
                                      .stop = stop});
    return reply.isOk() ? std::optional(reply.body) : std::nullopt;
}

/// Fetches a version's notes or picture, if the address names the expected file, and answers its line of the record.
QString fetchAttachment(const QString& address, const QString& name, const std::stop_token& stop)
{
    if (address.lastIndexOf('/') <= 0 || !address.section('/', -1).startsWith(name))
        return kNone;
    const QString folder = workingFolder() + "/downdir";
    const QString path = folder + '/' + name;
    // A file that could not be fetched is kept empty, and the record names it all the same.
    const QByteArray content = DownloadHttp(address, stop).value_or(QByteArray());
    return QDir().mkpath(folder) && platform::writeFileAtomically(path, content) ? path : kNone;
}

} // namespace

std::optional<quint32> packedVersion(const QString& text)
{
    static const QRegularExpression pattern(R"(\A\s*([0-9]+)\.([0-9]+)\.([0-9]+))");
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int index) { return match.captured(index).toUInt(); };
    return number(1) << 24 | (number(2) & 0xff) << 16 | (number(3) & 0xffff);
}

std::optional<std::vector<PatchEntry>> readPatchList(const QByteArray& list, quint32 installed)
{
    // An entry is a version, two words that mean nothing here, and the addresses of the notes and the picture.
    const QStringList words = QString::fromUtf8(list).simplified().split(' ', Qt::SkipEmptyParts);
    bool isPatchList = words.isEmpty();
    std::vector<PatchEntry> entries;
    for (qsizetype at = 0; at < words.size(); ++at) {
        const QString& version = words[at];
        if (!packedVersion(version))
            continue;
        isPatchList = true;
        if (raises(installed, version))
            entries.push_back({version, words.value(at + 3), words.value(at + 4)});
        at += 4;
    }
    return isPatchList ? std::optional(entries) : std::nullopt;
}

void setTmpFileDir(const QString& folder)
{
    chosenFolder = folder;
}

QString get_setting(const QString& key, const QString& fallback)
{
    return platform::configValue(versionFilePath(), "Main", key, fallback);
}

quint32 get_current_version()
{
    return packedVersion(GetProVer()).value_or(0);
}

UpdateCheck BeginUpdateDetected(const QString& product, std::stop_token stop)
{
    if (!QFileInfo(versionFilePath()).isReadable())
        return UpdateCheck::NoVersionFile;
    quint32 reference = get_current_version();
    if (reference == 0)
        return UpdateCheck::NoInstalledVersion;
    const QString address = patchListAddress();
    if (!mayConnectTo(address))
        return UpdateCheck::NotConfigured;

    std::unique_lock turn(oneCheckAtATime, std::defer_lock);
    while (!turn.try_lock()) {
        if (stop.stop_requested())
            return UpdateCheck::Failed;
        std::this_thread::sleep_for(20ms);
    }
    const std::optional<QByteArray> list = DownloadHttp(address, stop);
    if (!list)
        return UpdateCheck::Failed;

    const std::optional<std::vector<PatchEntry>> entries = readPatchList(*list, reference);
    QString record;
    for (const PatchEntry& entry : entries.value_or(std::vector<PatchEntry>())) {
        record += entry.version + '\n';
        record += fetchAttachment(entry.notesAddress, product + entry.version + ".txt", stop) + '\n';
        record += fetchAttachment(entry.pictureAddress, product + entry.version + ".png", stop) + '\n';
    }
    if (!entries || stop.stop_requested())
        return UpdateCheck::Failed;
    if (record.isEmpty())
        return UpdateCheck::UpToDate;
    // The newer versions exist whether or not they can be recorded.
    std::ignore = QDir().mkpath(workingFolder()) && platform::writeFileAtomically(patchListPath(), record.toUtf8());
    return UpdateCheck::NewerFound;
}

std::vector<_EXPLAIN_FILE> getExplainList()
{
    QFile file(patchListPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    const auto pathAt = [&lines](qsizetype index) {
        return lines.value(index) == kNone ? QString() : lines.value(index);
    };

    std::vector<_EXPLAIN_FILE> versions;
    quint32 reference = get_current_version();
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (!packedVersion(lines[at]))
            continue;
        if (raises(reference, lines[at]))
            versions.push_back({lines[at], pathAt(at + 1), pathAt(at + 2)});
        at += 2;
    }
    return versions;
}

QString updaterLockPath()
{
    return workingFolder() + "/VELMORAUPDATER_SINGLEINSTANCE01";
}

UpdaterLock begin_File_Map()
{
    if (g_hMapFile >= 0)
        return UpdaterLock::Taken;
    QDir folder(workingFolder());
    if (folder.exists("tmp.app")) {
        folder.rmdir("Update.app");
        folder.rename("tmp.app", "Update.app");
    }
    // The file is opened as it is, never removed first: a new file would not be the one that another updater locks.
    const int descriptor =
        ::open(QFile::encodeName(updaterLockPath()).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return UpdaterLock::Unavailable;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return UpdaterLock::Unavailable;
    }
    g_hMapFile = descriptor;
    return UpdaterLock::Taken;
}

void EndUpdateDetected()
{
    if (g_hMapFile < 0)
        return;
    // Removed while still locked, so that nobody takes a lock on a file that is about to go.
    QFile::remove(updaterLockPath());
    ::flock(g_hMapFile, LOCK_UN);
    ::close(g_hMapFile);
    g_hMapFile = -1;
}

} // namespace services

checkUpdateThread::~checkUpdateThread()
{
    m_stop.request_stop();
    wait();
    services::EndUpdateDetected();
}

void checkUpdateThread::run()
{
    if (services::BeginUpdateDetected(m_product, m_stop.get_token()) == services::UpdateCheck::NewerFound)
        settings::needUpdate.set(true);
}
