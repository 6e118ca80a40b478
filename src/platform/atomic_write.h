#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <cerrno>
#include <functional>

namespace platform {

/// Replaces the file at `path` with `bytes`, whole, or leaves it untouched and answers false with the reason in
/// `error`.
[[nodiscard]] bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* error = nullptr);

/// The same, with the file's bytes written by `write` as they are made; false from it leaves the file untouched. The
/// file keeps its first failure and takes nothing after one: its write answers -1 from then on, and whatever `write`
/// answers, the file is not put in place.
[[nodiscard]] bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& file)>& write,
                                       QString* error = nullptr);

/// Adds `bytes` at the end of the file at `path`, which is made when missing, whole, or cuts the file back to the
/// length it had and answers false with the reason in `error`, so that a failed append leaves no part of a line. It is
/// not waited for on the disk: a log or a record may lose its last appends to a failing disk, but never its old ones.
[[nodiscard]] bool appendToFile(const QString& path, QByteArrayView bytes, QString* error = nullptr);

/// Whether the file that `writeFileAtomically` hands its writer has kept a failure, which it says itself.
[[nodiscard]] bool hasFailed(const QIODevice& file);

/// Makes the writes behave as on a file system that has no unnamed temporary files (FAT, exFAT, some network file
/// systems), whose new file has a name beside the old one from the start. For tests.
void pretendNoUnnamedFiles(bool pretend);

/// A failure that the system is made to give the writes that begin after it is planned, as a full disk, a failing one
/// or a network file system would give it. For tests.
struct WriteFault {
    enum class At {
        Nowhere,
        Byte,  ///< the bytes before `byte` reach the file, and the write of that one fails; of an append, counted
               ///< from the first byte that it adds
        Flush, ///< as the last gathered bytes are handed to the system
        Sync,  ///< as the file is waited for on the disk, which an append is not
        Close, ///< as it is closed
    };
    At at = At::Nowhere;
    qint64 byte = 0;
    int error = ENOSPC;
};
void planWriteFault(const WriteFault& fault);

} // namespace platform
