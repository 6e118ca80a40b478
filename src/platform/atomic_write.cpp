#include "platform/atomic_write.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

/// A new file that has the disk start on its bytes as they reach the system, a few megabytes at a time, so that the
/// wait for them all before it takes the old file's place overlaps the making of the rest.
class EarlyWrittenFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        qint64 done = 0;
        while (done < length) {
            const qint64 written = QSaveFile::writeData(data + done, std::min(length - done, kStep));
            if (written <= 0)
                return done > 0 ? done : written;
            done += written;
            m_end = std::max(m_end, qint64(::lseek(handle(), 0, SEEK_CUR)));
            if (m_end - m_started >= kStep) {
                // Only a hint: the file is still waited for whole before it takes the old one's place.
                ::sync_file_range(handle(), m_started, m_end - m_started, SYNC_FILE_RANGE_WRITE);
                m_started = m_end;
            }
        }
        return done;
    }

private:
    static constexpr qint64 kStep = qint64(8) << 20;
    qint64 m_started = 0; ///< where the bytes begin that the disk has not been asked to write
    qint64 m_end = 0;     ///< the end of the bytes that have reached the system
};

} // namespace

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& file)>& write, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };

    // The final rename would replace a device or a pipe instead of writing to it.
    if (const QFileInfo target(path); target.exists() && !target.isFile())
        return fail("Not a regular file");

    // commit() notices no failure of its own flush, nor of its wait for the disk, so both come first: a file that
    // did not reach the disk must not take the old one's place.
    EarlyWrittenFile file(path);
    if (file.open(QIODevice::WriteOnly) && write(file) && file.flush() && ::fdatasync(file.handle()) == 0 &&
        file.commit())
        return true;
    // A write that is only cut short leaves no error in the file object.
    return fail(file.error() == QFileDevice::NoError ? qt_error_string() : file.errorString());
}

bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* error)
{
    return writeFileAtomically(
        path, [bytes](QIODevice& file) { return file.write(bytes.data(), bytes.size()) == bytes.size(); }, error);
}

} // namespace platform
