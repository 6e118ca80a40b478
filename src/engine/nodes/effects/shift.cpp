/*
 * Records a round or line focus in pixels of the whole picture and blurs around it when the node
 * runs. The setters only store values; rendering maps them into the source's pixels, checks them
 * and then passes them to the matching blur. The stored focus is never overwritten by its mapped
 * form, so a new region can be set without giving the focus again.
 */
#include "engine/nodes/effects/shift.h"

#include "imaging/effects/fx.h"

namespace IPE {

using namespace imaging::effects;

namespace {

constexpr double kWeakest = 0.0001;
constexpr double kStrongest = 0.01;
constexpr int kSmallestSide = 50;
constexpr double kWidestBand = 10000;

// Converting a double beyond the range of int is undefined, hence the clamp. The limit of 2^30
// also leaves room for the 1 that may be added to a band's width. Fractions go towards zero, so
// -2.7 gives -2.
int truncated(double value)
{
    constexpr double kLimit = 1 << 30;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

} // namespace

NodeClass CAlgorithmGlobalShift::describe()
{
    return describeNode<CAlgorithmGlobalShift>("AlgorithmGlobal_Shift");
}

// Replaces the whole focus; the mode falls back to its default, Round, and nothing of an earlier
// line remains.
void CAlgorithmGlobalShift::setRoundShiftParam(int centreX, int centreY, int innerRadius, int outerRadius,
                                               float strength)
{
    m_focus = {.first = {centreX, centreY}, .inner = innerRadius, .outer = outerRadius, .strength = strength};
}

void CAlgorithmGlobalShift::setLineShiftParam(int x1, int y1, int x2, int y2, int innerWidth, int outerWidth,
                                              float strength)
{
    m_focus = {Mode::Line, {x1, y1}, {x2, y2}, innerWidth, outerWidth, strength};
}

void CAlgorithmGlobalShift::setROIScale(int x, int y, int width, int height, int previewWidth, int previewHeight,
                                        int wholeWidth, int wholeHeight, double scale, int rotation)
{
    // An ignored call leaves the earlier region, scale and rotation in force together.
    if (x >= wholeWidth || y >= wholeHeight)
        return;
    m_region = {x, y, width, height};
    m_previewSize = {previewWidth, previewHeight};
    m_scale = scale;
    m_rotation = rotation;
}

void CAlgorithmGlobalShift::resetROIScale(int width, int height)
{
    m_region = {0, 0, width, height};
    m_previewSize = {width, height};
    m_scale = 1;
}

// Takes a point relative to the region, scales it to the preview and then turns it. With a region
// 1000 wide at x 100 and a preview 500 wide, x 600 becomes 500 * 500 / 1000.5 = 249.9, cut to 249.
cv::Point CAlgorithmGlobalShift::mapped(cv::Point point) const
{
    if (m_reducedSize)
        return point;
    // The added 0.5 keeps the divisor above zero for an empty region. It also means that equal
    // sizes do not map exactly: 500 of 1000 becomes 499.
    const auto across = [factor = static_cast<float>(m_previewSize.width / (m_region.width + 0.5))](int distance) {
        return truncated(static_cast<float>(distance) * factor);
    };
    const auto down = [factor = static_cast<float>(m_previewSize.height / (m_region.height + 0.5))](int distance) {
        return truncated(static_cast<float>(distance) * factor);
    };
    const cv::Point inside = point - m_region.tl();
    // A quarter turn swaps the axes, but each distance keeps the factor of the axis it was
    // measured on. For a region of 400 by 200 at the origin and a preview of 200 by 100, the point
    // (100, 50) turned by 90 lands on (24, 149). Angles not listed count as unturned.
    switch (m_rotation) {
    case 90: return {down(inside.y), across(m_region.width - inside.x)};
    case 180: return {across(m_region.width - inside.x), down(m_region.height - inside.y)};
    case 270: return {down(m_region.height - inside.y), across(inside.x)};
    default: return {across(inside.x), down(inside.y)};
    }
}

CAlgorithmGlobalShift::Focus CAlgorithmGlobalShift::mappedFocus() const
{
    const double scale = m_reducedSize ? 1 : m_scale;
    Focus focus = m_focus;
    focus.first = mapped(focus.first);
    focus.second = mapped(focus.second);
    if (focus.mode == Mode::Round) {
        focus.inner = truncated(focus.inner * scale);
        focus.outer = truncated(focus.outer * scale);
    } else {
        // Widths are capped at 10000 before they are cut to whole pixels.
        const auto band = [scale](int width) {
            return truncated(static_cast<float>(std::min(kWidestBand, width * scale)));
        };
        focus.inner = band(focus.inner);
        // Keeps the outer band at least one pixel beyond the inner. At a scale of 0.01, widths of
        // 50 and 80 both shrink to 0 and become 0 and 1.
        focus.outer = std::max(band(focus.outer), focus.inner + 1);
    }
    return focus;
}

cv::Mat CAlgorithmGlobalShift::render(const Job& job)
{
    const Focus focus = mappedFocus();
    const bool isLine = focus.mode == Mode::Line;
    if (focus.strength < kWeakest || focus.strength > kStrongest ||
        std::min(job.picture.cols, job.picture.rows) < kSmallestSide)
        return job.picture;
    // The widths are tested before mapping, since mapping raises the outer one to at least 1 and
    // can cut a narrow inner one to 0. The points are tested after it, because two distinct points
    // can fall on the same pixel.
    if (isLine && (m_focus.inner == 0 || m_focus.outer == 0 || focus.first == focus.second))
        return job.picture;

    reportProgress(channel::kEffect);
    ShiftData stack = doShiftStart(job.picture);
    cv::Mat result;
    if (isLine)
        AppplyShiftLine(stack, result, focus.first, focus.second, focus.strength, focus.inner, focus.outer, nullptr,
                        true);
    else
        AppplyShiftRound(stack, result, focus.first, focus.inner, focus.outer, focus.strength, nullptr, true);
    return result;
}

} // namespace IPE
