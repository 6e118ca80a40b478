#pragma once

#include <QThread>

#include <optional>
#include <stop_token>
#include <vector>

/// One version newer than the installed one. A path is empty when there is no such file.
struct _EXPLAIN_FILE {
    QString version;
    QString notesPath{};
    QString picturePath{};
};

namespace services {

inline constexpr char kProductWord[] = "velmora";

enum class UpdateCheck {
    UpToDate = 0,
    NewerFound = 1,
    NoVersionFile = 4,
    NoInstalledVersion = 5,
    NotConfigured,
    Failed, ///< the server gave no patch list
};

/// The version a.b.c at the start of a text, in 8, 8 and 16 bits; none when the text does not begin with one.
std::optional<quint32> packedVersion(const QString& text);

/// An entry of the server's patch list: a version, and the addresses of its notes and its picture.
struct PatchEntry {
    QString version;
    QString notesAddress{};
    QString pictureAddress{};
};

/// The entries of a patch list whose versions rise above `installed`, one after another. None when the text has words
/// but no version at all, so cannot be a patch list.
std::optional<std::vector<PatchEntry>> readPatchList(const QByteArray& list, quint32 installed);

/// Sets the folder of "patchlist.cfg" and "downdir", before any check runs. Until then it is the settings folder.
void setTmpFileDir(const QString& folder);

/// A key of the section "Main" of config/version.cfg.
QString get_setting(const QString& key, const QString& fallback);

/// The installed version, packed; 0 when it cannot be read.
quint32 get_current_version();

/// Asks the update server for newer versions, downloads their notes and pictures and records them for getExplainList().
/// Blocks, first for any check that is still running.
UpdateCheck BeginUpdateDetected(const QString& product, std::stop_token stop = {});

/// The recorded versions that are newer than the installed one, in rising order.
std::vector<_EXPLAIN_FILE> getExplainList();

enum class UpdaterLock { Taken = 0, Unavailable = 3 };

/// The file whose lock is held by whoever replaces the program, beside the patch list.
QString updaterLockPath();

/// Puts an updater that was downloaded as "tmp.app" in the place of "Update.app", then locks updaterLockPath() so that
/// no second updater starts. Unavailable when the file cannot be made or another process holds the lock.
UpdaterLock begin_File_Map();

/// Lets go of the updater lock and removes its file, when this process holds it.
void EndUpdateDetected();

} // namespace services

/// Runs one check, and has the next start offer what it finds. Destroying it ends the check at once.
class checkUpdateThread : public QThread
{
public:
    explicit checkUpdateThread(QString product) : m_product(std::move(product)) {}
    ~checkUpdateThread() override;

protected:
    void run() override;

private:
    QString m_product;
    std::stop_source m_stop;
};
