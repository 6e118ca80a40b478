#include "platform/atomic_write.h"

#include <QFileInfo>
#include <QSaveFile>

namespace platform {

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

    // commit() does not notice a failure of its own flush, so flush first.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && write(file) && file.flush() && file.commit())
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
