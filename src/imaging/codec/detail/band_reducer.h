#pragma once

#include "imaging/core/area_resize.h"

#include <opencv2/core.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace imaging::detail {

/// Receives a picture band by band, top to bottom: `rows` holds whole rows from `firstRow` on, in the picture's own
/// type (CV_8U, CV_16U or CV_32F, 1 to 4 channels). Returns false to stop reading.
using BandSink = std::function<bool(int firstRow, const cv::Mat& rows)>;

/// The size that a picture of `size` is reduced to for `longSide`: its longer side at that, the other in proportion
/// and at least a pixel; `size` itself where that is no longer, or `longSide` is 0.
cv::Size reducedFor(cv::Size size, int longSide);

/// Builds the picture that resizeByArea() makes of a larger one from the bands of that one, holding only the result
/// and what a band sums to. Float samples are made finite first, as the reduction of a float picture for showing does,
/// an infinite one the largest finite sample of its band. A picture that is not reduced is copied band by band into
/// the result, its samples as they came.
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

/// Receives the rows of the passes of an interlaced picture: `row` holds the samples of row `y` at columns
/// `firstColumn`, `firstColumn + columnStep` ... in the picture's own type. Returns false to stop reading.
using PassSink = std::function<bool(int y, int firstColumn, int columnStep, const cv::Mat& row)>;

/// BandReducer for a picture of 8-bit or 16-bit samples that comes in passes, each of some rows and columns of the
/// whole: each sample adds its shares to the result's sums as it comes, so that only the result is held. The sums
/// are taken in another order than resizeByArea() takes them, which may round a sample a level apart. A picture that
/// is not reduced has its samples placed in the result as they came, where sums would take several times as much.
class PassReducer
{
public:
    /// None for a picture of no pixels, a result larger than it along either side, or a type of other samples.
    static std::optional<PassReducer> of(cv::Size size, int type, cv::Size reduced);

    /// Takes a row of a pass; false, and nothing more is taken, for one outside the picture or of another type.
    bool add(int y, int firstColumn, int columnStep, const cv::Mat& row);

    /// A sink that adds to this reducer, which must outlive it.
    PassSink sink()
    {
        return [this](int y, int firstColumn, int columnStep, const cv::Mat& row) {
            return add(y, firstColumn, columnStep, row);
        };
    }

    cv::Size size() const { return m_size; }
    /// The reduced picture from the sums so far, which are whole once every pass was added; empty after a failure.
    cv::Mat result() const;

private:
    PassReducer(cv::Size size, int type, cv::Size reduced);

    cv::Size m_size;
    int m_type;
    cv::Size m_reduced;
    /// The shares of the columns of one pass, by its sample.
    struct PassColumns {
        int firstColumn;
        int columnStep;
        std::vector<AreaShare> shares;
    };
    const std::vector<AreaShare>& columnsOf(int firstColumn, int columnStep);

    std::vector<AreaShare> m_columns;
    std::vector<PassColumns> m_passColumns;
    std::vector<AreaShare> m_rows;     ///< in the order of their source rows
    std::vector<std::size_t> m_rowsOf; ///< where the shares of each source row begin in m_rows
    std::vector<float> m_sums;         ///< of the result
    std::vector<float> m_line;
    cv::Mat m_copy; ///< the picture itself, where it keeps its size
    bool m_failed = false;
};

} // namespace imaging::detail
