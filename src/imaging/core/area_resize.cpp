/*
 * Shrinks pictures by averaging, for each result sample, the source area it covers. sharesAlong()
 * works out the weights for each axis; rows are first summed across, then down. resizeByArea()
 * does this over a whole picture in parallel bands and passes the cases it does not cover to
 * OpenCV. AreaReduction spreads the same sums over successive add() calls, carrying the unfinished
 * result row from one to the next. Changing the order of the float sums or how a scale is computed
 * can change the last bit of results.
 */
#include "imaging/core/area_resize.h"

#include "imaging/core/parallel.h"

#include <opencv2/imgproc.hpp>

#include <cfloat>
#include <cmath>
#include <vector>

namespace imaging {
namespace {

/// What one source sample, or row, gives to one result sample, or row.
struct Share {
    // `from` and `to` already include the channel count when they run along a row, so they index
    // single values; down the picture they are plain row numbers.
    int from;
    int to;
    float weight;
};

double scaleOf(int source, int result)
{
    // The inverse of the inverse can round differently from source / result, and the cell edges in
    // sharesAlong() depend on the exact value.
    return 1. / (double(result) / source);
}

/// Whether the library's own method is kept, where ours would not give its result to the bit.
bool isLibraryCase(cv::Size source, cv::Size size, int depth)
{
    const double scaleX = scaleOf(source.width, size.width), scaleY = scaleOf(source.height, size.height);
    // 4000 x 3000 to 1000 x 750 has scales of 4 and 4 and counts as whole cells; to 1000 x 700 the
    // vertical scale is about 4.29, so it does not. Both axes must be whole.
    const bool wholeCells = std::abs(scaleX - cv::saturate_cast<int>(scaleX)) < DBL_EPSILON &&
                            std::abs(scaleY - cv::saturate_cast<int>(scaleY)) < DBL_EPSILON;
    const bool supported = depth == CV_8U || depth == CV_16U || depth == CV_16S || depth == CV_32F || depth == CV_64F;
    return source.empty() || size.empty() || size == source || scaleX < 1 || scaleY < 1 || wholeCells || !supported;
}

/// The shares along one axis, in the order of the result: each cell of `scale` samples takes the samples it covers
/// whole, and the covered part of those at its edges. Their sources never go back.
template <typename Share>
std::vector<Share> sharesAlong(int sourceLength, int resultLength, int channels, double scale)
{
    // Overlaps below a thousandth of a sample are dropped, so that rounding in `start` and `end`
    // does not produce stray shares.
    constexpr double kNegligible = 1e-3;
    std::vector<Share> shares;
    shares.reserve(std::size_t(sourceLength) * 2);
    for (int to = 0; to < resultLength; ++to) {
        // For 5 samples to 2 the scale is 2.5. Cell 0 takes samples 0 and 1 at 0.4 and half of
        // sample 2 at 0.2; cell 1 takes the other half at 0.2 and samples 3 and 4 at 0.4. A sample
        // on a cell edge thus appears twice, and each cell's weights add up to about 1.
        const double start = to * scale, end = start + scale;
        // The last cell can reach past the source through rounding, so it is measured only up to
        // the end.
        const double cell = std::min(scale, sourceLength - start);
        const int last = std::min(int(std::floor(end)), sourceLength - 1);
        const int first = std::min(int(std::ceil(start)), last);

        if (first - start > kNegligible)
            shares.push_back({(first - 1) * channels, to * channels, float((first - start) / cell)});
        for (int from = first; from < last; ++from)
            shares.push_back({from * channels, to * channels, float(1.0 / cell)});
        if (end - last > kNegligible)
            shares.push_back({last * channels, to * channels, float(std::min(std::min(end - last, 1.), cell) / cell)});
    }
    return shares;
}

// Needs no intermediate picture: each band holds one source row summed across in `line` and one
// result row being summed down in `total`. The channel count is a template argument so that the
// innermost loop has a fixed length.
template <typename Sample, typename Sum, int channels>
void reduce(const cv::Mat& source, cv::Mat& result, double scaleX, double scaleY)
{
    const int width = result.cols * channels;
    const std::vector<Share> columns = sharesAlong<Share>(source.cols, result.cols, channels, scaleX);
    const std::vector<Share> rows = sharesAlong<Share>(source.rows, result.rows, 1, scaleY);

    // Where the shares of each result row begin.
    std::vector<std::size_t> firstShare(result.rows + 1, rows.size());
    // Going backwards lets the earliest share of each row be stored last. For 5 rows to 2 this
    // gives 0, 3 and the closing 6, so the shares of rows begin..end lie between two entries.
    for (std::size_t index = rows.size(); index-- > 0;)
        firstShare[rows[index].to] = index;

    // A band writes only its own result rows. A source row that straddles two bands is read, and
    // summed across, by both.
    forEachBand(result.rows, [&](int begin, int end) {
        std::vector<Sum> line(width), total(width, Sum(0));
        const auto write = [&](int y) {
            auto* out = result.ptr<Sample>(y);
            for (int x = 0; x < width; ++x)
                out[x] = cv::saturate_cast<Sample>(total[x]);
        };

        // Each result row has at least one share, so this is `begin`. Its total starts at zero,
        // and the first share can simply be added.
        int row = rows[firstShare[begin]].to;
        for (std::size_t index = firstShare[begin]; index < firstShare[end]; ++index) {
            const Share& share = rows[index];
            const auto* in = source.ptr<Sample>(share.from);
            std::fill(line.begin(), line.end(), Sum(0));
            for (const Share& column : columns)
                for (int channel = 0; channel < channels; ++channel)
                    line[column.to + channel] += in[column.from + channel] * Sum(column.weight);

            const Sum weight = share.weight;
            if (share.to != row) {
                // Shares come in the order of the result, so a new target means that the previous
                // row is complete. The new total is assigned rather than added, which also clears
                // the old one.
                write(row);
                for (int x = 0; x < width; ++x)
                    total[x] = weight * line[x];
                row = share.to;
            } else {
                for (int x = 0; x < width; ++x)
                    total[x] += weight * line[x];
            }
        }
        // No later share announces the end of the band's last row, so it is written here.
        write(row);
    });
}

template <typename Sample, typename Sum>
void reduce(const cv::Mat& source, cv::Mat& result, double scaleX, double scaleY)
{
    switch (source.channels()) {
    case 1: return reduce<Sample, Sum, 1>(source, result, scaleX, scaleY);
    case 2: return reduce<Sample, Sum, 2>(source, result, scaleX, scaleY);
    case 3: return reduce<Sample, Sum, 3>(source, result, scaleX, scaleY);
    // Only 4 channels arrive here, since resizeByArea() leaves higher counts to the library.
    default: return reduce<Sample, Sum, 4>(source, result, scaleX, scaleY);
    }
}

} // namespace

void resizeByArea(const cv::Mat& source, cv::OutputArray result, cv::Size size)
{
    // The library's own choice of method, so that every other case stays its own.
    const double scaleX = scaleOf(source.cols, size.width), scaleY = scaleOf(source.rows, size.height);
    const int depth = source.depth();
    constexpr double kSamplesPerStripe = 1 << 16; // the library's
    // With 8 threads, a result of 1024 x 512 makes 8 stripes and goes to the library, while 160 x
    // 120 makes about 0.3 and is reduced here.
    const bool libraryUsesAllCores = size.area() / kSamplesPerStripe >= cv::getNumThreads();
    if (isLibraryCase(source.size(), size, depth) || source.channels() > 4 || libraryUsesAllCores) {
        cv::resize(source, result, size, 0, 0, cv::INTER_AREA);
        return;
    }

    // The result may be the source, or a window of a picture that it must be written into.
    const cv::Mat held = result.getMat();
    // Compares the address ranges, so two windows side by side in one picture can count as
    // overlapping too; that costs only an extra copy. An empty result has null bounds and never
    // overlaps.
    const bool overlaps = held.datastart < source.dataend && source.datastart < held.dataend;
    cv::Mat reduced;
    if (overlaps) {
        reduced.create(size, source.type());
    } else {
        // Keeps the existing memory when size and type already match, so a window is filled in
        // place.
        result.create(size, source.type());
        reduced = result.getMat();
    }
    switch (depth) {
    case CV_8U: reduce<uchar, float>(source, reduced, scaleX, scaleY); break;
    case CV_16U: reduce<ushort, float>(source, reduced, scaleX, scaleY); break;
    case CV_16S: reduce<short, float>(source, reduced, scaleX, scaleY); break;
    case CV_32F: reduce<float, float>(source, reduced, scaleX, scaleY); break;
    default: reduce<double, double>(source, reduced, scaleX, scaleY); break;
    }
    if (overlaps)
        reduced.copyTo(result);
}

std::vector<AreaShare> areaShares(int source, int result)
{
    return sharesAlong<AreaShare>(source, result, 1, scaleOf(source, result));
}

std::optional<AreaReduction> AreaReduction::of(cv::Size source, cv::Size result, int type)
{
    // Both factories answer with an empty optional and do not throw; this one adds the
    // bit-exactness test to the checks in reducing().
    if (isLibraryCase(source, result, CV_MAT_DEPTH(type)))
        return std::nullopt;
    return reducing(source, result, type);
}

std::optional<AreaReduction> AreaReduction::reducing(cv::Size source, cv::Size result, int type)
{
    const int depth = CV_MAT_DEPTH(type), channels = CV_MAT_CN(type);
    // Sums are held in float, so 64-bit samples are refused here although resizeByArea() takes
    // them; signed 16-bit ones are refused as well, as write() and add() have no case for them.
    if (source.empty() || result.empty() || result.width > source.width || result.height > source.height ||
        (depth != CV_8U && depth != CV_16U && depth != CV_32F) || channels < 1 || channels > 4)
        return std::nullopt;
    return AreaReduction(source, result, type);
}

AreaReduction::AreaReduction(cv::Size source, cv::Size result, int type)
    : m_columns(sharesAlong<Share>(source.width, result.width, CV_MAT_CN(type), scaleOf(source.width, result.width))),
      m_rows(sharesAlong<Share>(source.height, result.height, 1, scaleOf(source.height, result.height))),
      m_sourceRows(source.height), m_sourceWidth(source.width), m_type(type),
      m_total(std::size_t(result.width) * std::size_t(CV_MAT_CN(type)), 0.f), m_result(result, type)
{
}

void AreaReduction::write(int y)
{
    // The null pointers below carry only a type for the template lambda and are never read.
    // saturate_cast rounds and clamps for the integer types.
    const auto writeAs = [&]<typename Sample>(Sample*) {
        auto* out = m_result.ptr<Sample>(y);
        for (std::size_t x = 0; x < m_total.size(); ++x)
            out[x] = cv::saturate_cast<Sample>(m_total[x]);
    };
    switch (CV_MAT_DEPTH(m_type)) {
    case CV_8U: return writeAs(static_cast<uchar*>(nullptr));
    case CV_16U: return writeAs(static_cast<ushort*>(nullptr));
    default: return writeAs(static_cast<float*>(nullptr));
    }
}

template <typename Sample>
void AreaReduction::sumColumns(const cv::Mat& rows)
{
    const int width = int(m_total.size()), channels = CV_MAT_CN(m_type);
    forEachRow(rows.rows, [&](int y) {
        const auto* in = rows.ptr<Sample>(y);
        // Each row adds into its own stretch of m_lines, so rows can run in parallel. add() must
        // have zeroed the buffer first.
        float* line = m_lines.data() + std::size_t(y) * std::size_t(width);
        for (const Share& column : m_columns)
            for (int channel = 0; channel < channels; ++channel)
                line[column.to + channel] += float(in[column.from + channel]) * float(column.weight);
    });
}

// The same sums in the same order as reduce(), which starts each band of the result with a sum of zero, as a sum
// taken through all rows does.
void AreaReduction::add(const cv::Mat& rows)
{
    // Rows are identified only by how many came before, so bands must arrive in order and without
    // gaps. Rows beyond the source's height fail the assertion.
    CV_Assert(rows.type() == m_type && rows.cols == m_sourceWidth && m_next + rows.rows <= m_sourceRows);
    const int width = int(m_total.size());
    std::vector<float>& lines = m_lines;
    lines.assign(std::size_t(rows.rows) * std::size_t(width), 0.f);
    switch (CV_MAT_DEPTH(m_type)) {
    case CV_8U: sumColumns<uchar>(rows); break;
    case CV_16U: sumColumns<ushort>(rows); break;
    default: sumColumns<float>(rows); break;
    }
    for (int y = 0; y < rows.rows; ++y) {
        const float* line = lines.data() + std::size_t(y) * std::size_t(width);
        // The downward sums run in order on the calling thread. With 5 rows to 2, source row 2
        // serves the end of result row 0 and the start of row 1, both from the same line. m_share
        // survives the call: after a band of two rows, result row 0 stays unfinished and the next
        // band carries on with it.
        for (; m_share < m_rows.size() && m_rows[m_share].from == m_next + y; ++m_share) {
            const Share& share = m_rows[m_share];
            const float weight = share.weight;
            if (share.to != m_row) {
                write(m_row);
                for (int x = 0; x < width; ++x)
                    m_total[std::size_t(x)] = weight * line[x];
                m_row = share.to;
            } else {
                for (int x = 0; x < width; ++x)
                    m_total[std::size_t(x)] += weight * line[x];
            }
        }
    }
    m_next += rows.rows;
    // The last result row has no following share to trigger its write. From here on result() hands
    // out the picture.
    if (m_next == m_sourceRows)
        write(m_row);
}

} // namespace imaging
