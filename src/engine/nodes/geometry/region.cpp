/*
 * Cuts part of a picture out for a target entity, either by a region stretched to the target's
 * size or by a list of crop records. The base class unlinks the target before it stores anything,
 * then hands the job to the cut() of the node at work. When that node would pass the picture
 * through, a source that is still undecoded is handed on without reading its pixels.
 */
#include "engine/nodes/geometry/region.h"

#include "imaging/core/qimage.h"
#include "imaging/pixeltrans/fixed_point.h"

#include <opencv2/imgproc.hpp>

namespace IPE {
namespace {

PropertyRow regionRow()
{
    return {"roi", "ROI", "region of interest", QVector4D(0, 0, -1, -1)};
}

using imaging::wholePixels;

/// Along one axis: the source pixels of a region, or none when they would not fill one pixel of the target.
cv::Range visibleRange(float start, float length, int sourceLength, int targetLength)
{
    // No length means the whole side, still counted from start: with start 20, source 200 and
    // target 50, the scale is 0.25, visible is 45 and the range is 20 to 200.
    if (length <= 0)
        length = sourceLength;
    const float scale = targetLength / length;
    // Counts the target pixels left after the overhang at either end. It only decides whether
    // anything shows; the range itself is clipped to the source below.
    int visible = targetLength - (start < 0 ? wholePixels(scale * -start) : 0);
    if (start + length > sourceLength)
        visible = wholePixels(visible - scale * (start + length - sourceLength));
    if (visible <= 0)
        return {0, 0};
    return cv::Range(wholePixels(start), wholePixels(start) + wholePixels(length)) & cv::Range(0, sourceLength);
}

} // namespace

CRegionNode::CRegionNode(CNodeFactory& factory)
    : CPictureNode(factory, "Can not execute make roi algorithm with none image source:%1")
{
}

bool CRegionNode::isBypassed(const CImageEntity& source, const CImageEntity& target) const
{
    return target.isLinkedTo(source);
}

std::optional<bool> CRegionNode::processUndecoded(CImageEntity&, CImageEntity& target,
                                                  const std::shared_ptr<const imaging::DeferredPicture>& picture)
{
    // A real cut needs pixels, so only a pass-through gives an answer here.
    if (!passesWhole())
        return std::nullopt;
    target.setShareImageEntity(nullptr);
    target.setUndecoded(picture);
    return true;
}

bool CRegionNode::process(const Job& job)
{
    job.target.setShareImageEntity(nullptr);
    return cut(job);
}

NodeClass CROIMaker::describe()
{
    return describeAdjustment<CROIMaker>("ROIMaker", {regionRow()}, "images/cut.svg");
}

bool CROIMaker::cut(const Job& job)
{
    if (!m_bUseROI)
        return store(job, job.picture);

    const cv::Size size(std::max(job.target.getWidth(), 1), std::max(job.target.getHeight(), 1));
    const auto roi = value<QVector4D>("roi");
    const cv::Range columns = visibleRange(roi.x(), roi.z(), job.picture.cols, size.width);
    const cv::Range rows = visibleRange(roi.y(), roi.w(), job.picture.rows, size.height);
    // With nothing to show, a target that has pictures keeps them, and an empty one gets a black
    // picture of its set size.
    if (columns.empty() || rows.empty())
        return job.target.getImageCount() > 0 || store(job, cv::Mat::zeros(size, job.picture.type()));

    const cv::Mat region = job.picture(rows, columns);
    if (region.size() == job.picture.size() && region.size() == size)
        return store(job, job.picture);
    cv::Mat result;
    cv::resize(region, result, size, 0, 0, cv::INTER_AREA);
    return store(job, result);
}

// For a source of 3000 and a reference of 6000, a crop of 6000 becomes 3000.499, which still
// rounds to 3000. A reference of 0 leaves the records unscaled.
double CImageCut::recordScale(int sourceLength, int referenceLength)
{
    // It leans towards the larger crop, but by less than half a pixel: a crop of the whole side must not round up to
    // one pixel more than there is.
    return referenceLength > 0 ? (sourceLength + 0.499) / referenceLength : 1;
}

NodeClass CImageCut::describe()
{
    return describeAdjustment<CImageCut>("ImageCut", {regionRow()}, "images/cut.svg");
}

bool CImageCut::cut(const Job& job)
{
    if (!m_bCut || m_cutList.isEmpty())
        return store(job, job.picture);
    // The crop goes through a QImage and back to BGR, so other depths and channel counts are
    // refused.
    if (job.picture.type() != CV_8UC3)
        return failForFormat();

    const double scaleX = m_bCutInSourceUnits ? 1 : recordScale(job.picture.cols, m_nRefWidth);
    const double scaleY = m_bCutInSourceUnits ? 1 : recordScale(job.picture.rows, m_nRefHeight);
    return store(job, imaging::toBgr(imaging::applyCutList(imaging::toQImage(job.picture), m_cutList, scaleX, scaleY)));
}

} // namespace IPE
