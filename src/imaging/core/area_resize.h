#pragma once

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace imaging {

/// `cv::resize` with `cv::INTER_AREA`, to the bit, but on all cores also where the result has few rows: the
/// library cuts its work by the size of the result, so a 24-megapixel photo shrunk to a thumbnail ran on three.
void resizeByArea(const cv::Mat& source, cv::OutputArray result, cv::Size size);

/// What one source sample, or row, gives to one result sample, or row, when resizeByArea() reduces by area.
struct AreaShare {
    int from;
    int to;
    float weight;
};

/// The shares of reducing `source` samples along one side to `result`, in the order of the result.
std::vector<AreaShare> areaShares(int source, int result);

/// resizeByArea() of a picture of 8-bit, 16-bit or float samples in 1 to 4 channels that is handed over a band of rows
/// at a time, from the top down, to the same result, without the picture ever being held whole.
class AreaReduction
{
public:
    /// None where resizeByArea() would not reduce by cells of a fraction of a sample, which it takes from the library.
    static std::optional<AreaReduction> of(cv::Size source, cv::Size result, int type = CV_8UC3);

    /// Any reduction, also by whole cells, where the library's own method gives the same within a level of rounding;
    /// none for a result larger than the source along either side, or a type of other samples.
    static std::optional<AreaReduction> reducing(cv::Size source, cv::Size result, int type);

    /// Takes the next rows, of the source's width and type.
    void add(const cv::Mat& rows);
    /// The result once every row was added; empty before.
    cv::Mat result() const { return m_next == m_sourceRows ? m_result : cv::Mat(); }

private:
    struct Share {
        int from;
        int to;
        float weight;
    };
    AreaReduction(cv::Size source, cv::Size result, int type);
    void write(int y);
    template <typename Sample>
    void sumColumns(const cv::Mat& rows);

    std::vector<Share> m_columns;
    std::vector<Share> m_rows;
    std::size_t m_share = 0;
    int m_row = 0; ///< of the result, being summed
    int m_next = 0;
    int m_sourceRows;
    int m_sourceWidth;
    int m_type;
    std::vector<float> m_total;
    std::vector<float> m_lines; ///< of the rows being added
    cv::Mat m_result;
};

} // namespace imaging
