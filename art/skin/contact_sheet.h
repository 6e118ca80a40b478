#pragma once

#include <QImage>
#include <QRegularExpression>

namespace art {

/// The pictures whose path matches `filter`, each over its name: the Gray skin at the left, the Black at the right.
QImage contactSheet(const QRegularExpression& filter, bool chinese);

} // namespace art
