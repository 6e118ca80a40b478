#pragma once

#include <QString>

#include <functional>
#include <string>

namespace fixtures {

/// Writes the file at a path and answers whether it did, with the reason in `error` where it gives one.
using FileWrite = std::function<bool(QString* error)>;

/// Whether `write` gives the reason of a failure.
enum class Reason { Said, Unsaid };

/// Lets `write` replace an old file at `path` once as it should, and then makes the system fail each of its writes in
/// turn, as a full or failing disk would: at the first byte, in the middle, at the last byte, at the flush, at the sync
/// and at the close. Each failure must leave the old file byte for byte, nothing beside it, and the system's words.
void expectEachFailureKeepsTheOldFile(const std::string& what, const QString& path, const FileWrite& write,
                                      Reason reason = Reason::Said);

/// The same for a file that `append` adds to: it adds to an old file once as it should, and then each failure of what
/// it adds, but the sync, for an append is not waited for on the disk, must leave the old file byte for byte, with no
/// part of what was added, and the system's words.
void expectEachFailureKeepsTheFileAppendedTo(const std::string& what, const QString& path, const FileWrite& append,
                                             Reason reason = Reason::Said);

/// A folder on a file system of `bytes`, mounted for the test and gone with it, or empty with why not in `why` where
/// the machine does not let the test mount one.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(qint64 bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const QString& folder() const { return m_folder; }
    const std::string& why() const { return m_why; }
    /// Fills it up to leave only about `bytes` free; false when it cannot.
    bool leaveFree(qint64 bytes) const;

private:
    QString m_folder;
    std::string m_why;
};

} // namespace fixtures
