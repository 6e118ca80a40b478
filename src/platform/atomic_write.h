#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>

namespace platform {

/// Replaces the file at `path` with `bytes`, whole, or leaves it untouched and answers false with the reason in
/// `error`.
[[nodiscard]] bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* error = nullptr);

/// The same, with the file's bytes written by `write` as they are made; false from it leaves the file untouched.
[[nodiscard]] bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& file)>& write,
                                       QString* error = nullptr);

/// Makes the writes behave as on a file system that has no unnamed temporary files (FAT, exFAT, some network file
/// systems), whose new file has a name beside the old one from the start. For tests.
void pretendNoUnnamedFiles(bool pretend);

} // namespace platform
