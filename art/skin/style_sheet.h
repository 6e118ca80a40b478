#pragma once

#include "skin/skins.h"

#include <QDir>

namespace art {

/// A skin's application style sheet: base.qss, the rules of the table rows that name a selector, then the other
/// fragments of `folder`, with "@colour" and "@images" filled in.
QString composeStyleSheet(const QDir& folder, const Skin& skin);

} // namespace art
