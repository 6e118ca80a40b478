#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

/// Replaces the file at `path` with `bytes`, whole, or leaves it untouched and answers false with the reason in
/// `error`.
[[nodiscard]] bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* error = nullptr);

} // namespace platform
