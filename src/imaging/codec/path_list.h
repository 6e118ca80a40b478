#pragma once

#include <QStringList>

namespace imaging {

/// The paths of a list joined by ";", empty ones included, so there is always at least one. Neighbouring pieces that
/// together name an existing file stay together: a name may itself hold a ";".
QStringList splitPathList(const QString& list);

} // namespace imaging
