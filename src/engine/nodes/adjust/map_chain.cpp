/*
 * Frames a chain of adjustments that share the scene's colour map. The begin node resets that map,
 * the steps between add to it, and the end node applies it to the picture once. The end node can
 * instead leave the pass for a later writer, and both nodes can also work on a picture that is not
 * decoded yet.
 */
#include "engine/nodes/adjust/map_chain.h"

#include "engine/framework/object_manager.h"
#include "imaging/pixeltrans/apply_map.h"

namespace IPE {
namespace {

/// A picture no larger than this is taken for a reduced copy of the whole photo, never for a window.
constexpr int kReducedWidth = 512;
constexpr int kReducedHeight = 340;

} // namespace

NodeClass CAlgorithmGlobalBegin::describe()
{
    return describeAdjustment<CAlgorithmGlobalBegin>("AlgorithmGlobalBegin", {}, "images/downarrow.svg");
}

bool CAlgorithmGlobalBegin::process(const Job& job)
{
    warnIfResized(job, QT_TRANSLATE_NOOP("Algorithm", "Unmatching width or height when beginning global algorithms! "
                                                      "this will result in Degradation Of Performance"));
    // The pixels are copied only when the sizes differ; a target that already fits keeps what it
    // holds. If the copy fails, the map is not reset.
    if (job.target.getImage().size() != job.picture.size() && !store(job, job.picture))
        return false;
    scene().prepareAlgColorMap();
    return true;
}

std::optional<bool>
CAlgorithmGlobalBegin::processUndecoded(CImageEntity&, CImageEntity& target,
                                        const std::shared_ptr<const imaging::DeferredPicture>& picture)
{
    if (target.getImageSize() != picture->size())
        target.setUndecoded(picture);
    scene().prepareAlgColorMap();
    return true;
}

NodeClass CAlgorithmGlobalEnd::describe()
{
    return describeAdjustment<CAlgorithmGlobalEnd>("AlgorithmGlobalEnd", {}, "images/uparrow.svg");
}

void CAlgorithmGlobalEnd::createTransformParam(int left, int top, int frameWidth, int frameHeight)
{
    // The old transform goes first, so a corner outside the frame leaves none: for (0, 0, 0, 0)
    // the test 0 < 0 fails. A window at (1000, 500) of a 6000 by 4000 picture is shifted by
    // (-1000, -500).
    m_pTrans.reset();
    if (left < frameWidth && top < frameHeight) {
        m_pTrans = imaging::ptNewTransform(left, top, frameWidth, frameHeight);
        imaging::ptTransformShift(*m_pTrans, -static_cast<float>(left), -static_cast<float>(top));
    }
}

bool CAlgorithmGlobalEnd::isWindow(cv::Size picture) const
{
    // Exceeding one limit is enough: with a transform set, 513 by 100 is a window and 512 by 340
    // is not.
    return m_pTrans && (picture.width > kReducedWidth || picture.height > kReducedHeight);
}

std::optional<bool>
CAlgorithmGlobalEnd::processUndecoded(CImageEntity&, CImageEntity&,
                                      const std::shared_ptr<const imaging::DeferredPicture>& picture)
{
    // A window needs the transform, which the banded pass is not given, so it is left to
    // process().
    if (!m_bLeavesPass || isWindow(picture->size()))
        return std::nullopt;
    m_leftPass = imaging::ptMapBands(picture->bands(), *scene().m_pColorMap);
    if (m_leftPass.empty())
        return std::nullopt;
    return true;
}

bool CAlgorithmGlobalEnd::process(const Job& job)
{
    warnIfResized(
        job,
        QT_TRANSLATE_NOOP(
            "Algorithm",
            "Unmatching width or height when apply global algorithms! this will result in Degradation Of Performance"));
    const bool isWindow = this->isWindow(job.picture.size());
    if (m_bLeavesPass && !isWindow) {
        m_leftPass = imaging::ptMapBands(job.picture, *scene().m_pColorMap);
        return !m_leftPass.empty() || failForFormat();
    }
    cv::Mat result(job.picture.size(), CV_8UC3);
    // The transform goes along only for a window. A reduced copy of the whole photo gets null even
    // while a transform is set, because its coordinates do not start at the window's corner.
    if (!imaging::ptApplyMap(job.picture, {}, result, *scene().m_pColorMap, isWindow ? &*m_pTrans : nullptr))
        return failForFormat();
    return store(job, result);
}

} // namespace IPE
