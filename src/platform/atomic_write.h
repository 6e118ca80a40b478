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

} // namespace platform
