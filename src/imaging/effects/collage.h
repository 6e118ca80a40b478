#pragma once

#include "imaging/core/splice_param.h"

#include <QList>

namespace imaging::effects {

/// Draws border set `number`, from Resources/Frame/, over the outer band of a photo. Missing pieces are left out.
QImage setFrame(const QImage& photo, int number);

/// Paints a template collage: the canvas that the first record describes, then the cells from the last to the first.
/// What nothing covers is clear. Null when the canvas has no size or is too large.
QImage composeCollage(const QList<IPE::spliceParam>& records);

} // namespace imaging::effects
