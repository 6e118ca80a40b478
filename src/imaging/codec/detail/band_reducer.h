#pragma once

#include "imaging/core/area_resize.h"

#include <opencv2/core.hpp>

#include <functional>
#include <optional>

namespace imaging::detail {

/// Receives a picture band by band, top to bottom: `rows` holds whole rows from `firstRow` on, in the picture's own
/// type (CV_8U, CV_16U or CV_32F, 1 to 4 channels). Returns false to stop reading.
using BandSink = std::function<bool(int firstRow, const cv::Mat& rows)>;

/// The size that a picture of `size` is reduced to for `longSide`: its longer side at that, the other in proportion
/// and at least a pixel; `size` itself where that is no longer, or `longSide` is 0.
cv::Size reducedFor(cv::Size size, int longSide);

/// Builds the picture that resizeByArea() makes of a larger one from the bands of that one, holding only the result
/// and what a band sums to. Float samples are made finite first, as the reduction of a float picture for showing does.
/// A picture that is not reduced is copied band by band into the result.
class BandReducer
{
public:
    /// None for a picture of no pixels, a result larger than it along either side, or a type of other samples.
    static std::optional<BandReducer> of(cv::Size size, int type, cv::Size reduced);

    /// Takes the next band; false, and nothing more is taken, for a band out of order or of another width or type.
    bool add(int firstRow, const cv::Mat& rows);

    /// A sink that adds to this reducer, which must outlive it.
    BandSink sink()
    {
        return [this](int firstRow, const cv::Mat& rows) { return add(firstRow, rows); };
    }

    cv::Size size() const { return m_size; }
    int type() const { return m_type; }
    /// Whether every row was added.
    bool isComplete() const { return !m_failed && m_next == m_size.height; }
    /// The reduced picture once every row was added; empty before.
    cv::Mat result() const;

private:
    BandReducer(cv::Size size, int type, std::optional<AreaReduction> reduction, cv::Size reduced);

    cv::Size m_size;
    int m_type;
    std::optional<AreaReduction> m_reduction; ///< none where the picture keeps its size
    cv::Mat m_copy;                           ///< the picture itself, then
    cv::Mat m_finite;                         ///< a band of float samples made finite
    int m_next = 0;
    bool m_failed = false;
};

} // namespace imaging::detail
