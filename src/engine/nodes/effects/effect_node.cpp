/*
 * Accepts 8-bit three-channel pictures, lets the subclass render and stores the answer. For a
 * placed effect, rendering first secures a reduced copy, then describes the window's place and
 * calls the subclass's apply, which can use runFx. The reduced copy stays on the source entity, so
 * later runs find it there.
 */
#include "engine/nodes/effects/effect_node.h"

#include "engine/framework/object_manager.h"
#include "imaging/core/area_resize.h"
#include "imaging/effects/fx.h"

#include <opencv2/imgproc.hpp>

namespace IPE {

using namespace imaging::effects;

namespace {

constexpr int kReducedSide = 200;

} // namespace

CEffectNode::CEffectNode(CNodeFactory& factory)
    : CPictureNode(factory, "Can not execute Effect algorithm with none image source:%1")
{
}

bool CEffectNode::process(const Job& job)
{
    return job.picture.type() == CV_8UC3 ? store(job, render(job)) : failForFormat();
}

// The width and height are those of the whole picture, not of the window. An ignored call keeps
// the earlier placement.
void CPlacedEffectNode::setROIScale(int x, int y, int width, int height)
{
    if (x < width && y < height)
        m_placement = {x, y, width, height};
}

// The whole is widened to hold the window: at x 301, a picture 700 wide in a whole of 1000 gives a
// width of 1001.
cv::Mat CPlacedEffectNode::render(const Job& job)
{
    // Rounding can put the window's far edge just outside the whole.
    const _Position position{.image = reducedCopy(job),
                             .x = m_placement.x,
                             .y = m_placement.y,
                             .width = std::max(m_placement.width, m_placement.x + job.picture.cols),
                             .height = std::max(m_placement.height, m_placement.y + job.picture.rows)};
    // This must precede apply, because an effect may replace the target's reduced copy with a
    // processed one, as the vignette does.
    job.target.setSmallImage(position.image);
    // Without a placement the effect gets a null position, although the structure above is filled
    // in either way.
    return apply(job, value<int>(kIndexRow.name), m_placement.empty() ? nullptr : &position);
}

cv::Mat CPlacedEffectNode::reducedCopy(const Job& job) const
{
    cv::Mat reduced = job.source.getSmallImage();
    if (reduced.empty()) {
        // The copy is taken from the whole picture where possible, even if the source shows only a
        // window. An empty matrix has a type other than CV_8UC3, so a missing entity or picture
        // falls back to the job's own.
        const auto* wholeEntity = scene().find<CImageEntity>("SourceImageEntity");
        const cv::Mat whole = wholeEntity ? wholeEntity->getImage() : cv::Mat();
        imaging::resizeByArea(whole.type() == CV_8UC3 ? whole : job.picture, reduced, {kReducedSide, kReducedSide});
        job.source.setSmallImage(reduced);
    }
    return reduced;
}

cv::Mat CPlacedEffectNode::runFx(const cv::Mat& picture, int script, const QString& frameSpec,
                                 const _Position* position)
{
    reportProgress(channel::kEffect);
    // The name alone selects the picture; the effect type is ignored.
    const auto load = [this](_EffectType, const std::string& name) {
        aboutToLoad(name);
        return m_pictures.picture(name);
    };
    const auto report = [this](const std::string& text) {
        log().logMessage(QString::fromStdString(text), ELogMessageLevel::Warning);
    };
    cv::Mat result;
    fx(picture, result, script, {}, frameSpec.toStdString(), load, position, report);
    return result;
}

} // namespace IPE
