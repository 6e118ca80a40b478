#pragma once

#include <QFont>

namespace platform {

/// The type of the interface, with a fall-back for Chinese. `size` is in pixels, which are points at 72 dpi.
QFont interfaceFont(int size = 12, QFont::Weight weight = QFont::Normal);

/// The installed family that stands in for a system font named in a form or a stored file; other names are kept.
QString installedFamily(const QString& family);

/// A named font, mapped by installedFamily(), at a size in pixels.
QFont mappedFont(const QString& family, int size, QFont::Weight weight = QFont::Normal);

} // namespace platform
