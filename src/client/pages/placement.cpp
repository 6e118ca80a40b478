#include "client/pages/placement.h"

namespace IPE {

QRect placementOf(const PreviewRegion& view, QSize whole)
{
    const QRectF& region = view.region;
    if (region.isEmpty())
        return {};
    const auto scaleX = float(wholePixels(view.output.width()) / region.width());
    const auto scaleY = float(wholePixels(view.output.height()) / region.height());

    const int left = wholePixels(region.x() * scaleX);
    const int top = wholePixels(region.y() * scaleY);
    const int right = wholePixels((whole.width() - region.x() - region.width()) * scaleX);
    const int bottom = wholePixels((whole.height() - region.y() - region.height()) * scaleY);
    const int width = wholePixels(float(whole.width()) * scaleX);
    const int height = wholePixels(float(whole.height()) * scaleY);
    switch (view.rotation) {
    case 90: return {top, right, height, width};
    case 180: return {right, bottom, width, height};
    case 270: return {bottom, left, height, width};
    default: return {left, top, width, height};
    }
}

} // namespace IPE
