#include "imaging/codec/detail/band_reducer.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/samples.h"

#include <algorithm>

namespace imaging::detail {

cv::Size reducedFor(cv::Size size, int longSide)
{
    const int longer = std::max(size.width, size.height);
    if (longSide <= 0 || longer <= longSide)
        return size;
    const auto reduce = [&](int side) { return std::max(1, int(qint64(side) * longSide / longer)); };
    return {reduce(size.width), reduce(size.height)};
}

std::optional<BandReducer> BandReducer::of(cv::Size size, int type, cv::Size reduced)
{
    const int depth = CV_MAT_DEPTH(type), channels = CV_MAT_CN(type);
    if (size.empty() || reduced.empty() || reduced.width > size.width || reduced.height > size.height ||
        (depth != CV_8U && depth != CV_16U && depth != CV_32F) || channels < 1 || channels > 4)
        return std::nullopt;
    if (reduced == size)
        return BandReducer(size, type, std::nullopt, reduced);
    std::optional<AreaReduction> reduction = AreaReduction::reducing(size, reduced, type);
    if (!reduction)
        return std::nullopt;
    return BandReducer(size, type, std::move(reduction), reduced);
}

BandReducer::BandReducer(cv::Size size, int type, std::optional<AreaReduction> reduction, cv::Size reduced)
    : m_size(size), m_type(type), m_reduction(std::move(reduction))
{
    if (!m_reduction)
        m_copy = allocatePicture(reduced, type);
}

bool BandReducer::add(int firstRow, const cv::Mat& rows)
{
    if (m_failed || firstRow != m_next || rows.type() != m_type || rows.cols != m_size.width || rows.rows <= 0 ||
        rows.rows > m_size.height - m_next) {
        m_failed = true;
        return false;
    }
    cv::Mat band = rows;
    if (CV_MAT_DEPTH(m_type) == CV_32F) {
        rows.copyTo(m_finite);
        makeFinite(m_finite);
        band = m_finite;
    }
    if (m_reduction)
        m_reduction->add(band);
    else
        band.copyTo(m_copy.rowRange(firstRow, firstRow + band.rows));
    m_next += rows.rows;
    return true;
}

cv::Mat BandReducer::result() const
{
    if (!isComplete())
        return {};
    return m_reduction ? m_reduction->result() : m_copy;
}

} // namespace imaging::detail
