/*
 * Turns the tilt-shift page's commands into settings of one engine node. setGeometry() stores the
 * shape and strength and renders again if the node is on. The two overrides tell the node which
 * part of the picture a run covers, and the base class calls them before it starts that run.
 */
#include "client/pages/aperture_thread.h"

#include "client/pages/placement.h"
#include "engine/nodes/effects/shift.h"

namespace IPE {
namespace {

using Aperture = E_APERTURE_ALGORIGHTM_TYPE;

constexpr char kShift[] = "AlgorithmGlobal_Shift";
constexpr int kRoundValues = 6;
constexpr int kLineValues = 8;

} // namespace

CApertureThread::CApertureThread(bool small)
    : CPageThread({.ids = idsOf<Aperture>(), .config = "shift", .chain = {kShift}}, small),
      m_shift(m_engine.object<CAlgorithmGlobalShift>(kShift))
{
    m_shift.setReducedSize(small);
    addSwitch(Aperture::Geometry, kShift);
    addSwitch(Aperture::Rotate, "Rotate");
    addCommand(Aperture::Geometry, {.run = std::bind_front(&CApertureThread::setGeometry, this), .ints = kRoundValues});
    addCropCommand(Aperture::Crop);
}

Report CApertureThread::setGeometry(const SOperateParam& param)
{
    const QVector<int>& values = param.vecInt;
    const bool isRound = values[0] == 0;
    // The registered minimum of six ints suits the round shape only, so a line with seven values
    // passes _setPipeline() and is refused here.
    if (!isRound && values.size() < kLineValues)
        return tooFewValues(int(Aperture::Geometry));

    // The strength arrives in ten-thousandths, so 2500 becomes 0.25.
    const float strength = float(values[1]) / 10000;
    const bool wasOn = m_shift.canWork();
    changeQuietly(m_shift, [&] {
        if (isRound)
            m_shift.setRoundShiftParam(values[2], values[3], values[4], values[5], strength);
        else
            m_shift.setLineShiftParam(values[2], values[3], values[4], values[5], values[6], values[7], strength);
    });
    // A node that is off still takes the new shape, but nothing is rendered for it.
    return wasOn ? rerender(m_shift) : reply();
}

void CApertureThread::setApplyTransParam(const PreviewRegion& view, QSize whole)
{
    const QRectF& region = view.region;
    // Also keeps the division by the region's width below from meeting a zero.
    if (region.isEmpty())
        return resetApplyTransParam();
    const QSize output(wholePixels(view.output.width()), wholePixels(view.output.height()));
    changeQuietly(m_shift, [&] {
        // The scale comes from the widths alone: a region 400 wide shown at 800 gives 2.
        m_shift.setROIScale(wholePixels(region.x()), wholePixels(region.y()), wholePixels(region.width()),
                            wholePixels(region.height()), output.width(), output.height(), whole.width(),
                            whole.height(), float(output.width() / region.width()), view.rotation);
    });
}

void CApertureThread::resetApplyTransParam()
{
    const QSize whole = getCutImgSize();
    changeQuietly(m_shift, [&] { m_shift.resetROIScale(whole.width(), whole.height()); });
}

} // namespace IPE
