/*
 * Shrinks a picture to its final size while a reader is still handing over its rows, so that the
 * large picture need not be held whole. One class takes whole bands from top to bottom and leaves
 * the sums to AreaReduction; the other takes rows of interlaced passes and keeps float sums
 * itself. Both are made through of(), fed through add(), often by way of a sink that a reader
 * calls, and asked for result() at the end. Where the size stays the same, both fill a plain copy
 * instead. A refused add() marks the reducer failed for good, and result() is then empty.
 */
#include "imaging/codec/detail/band_reducer.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/helper_side.h"
#include "imaging/core/parallel.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace imaging::detail {
namespace {

/// The band with its samples as makeFinite() makes those of a copy: `rows` itself where none changes, the usual case,
/// else the samples so made in `finite`. A sample stays as it is where it is finite and not below zero, and not -0,
/// which its bits alone tell: below those of infinity with the sign clear; the largest of such samples is the largest
/// finite one that makeFinite() finds.
cv::Mat finiteBand(const cv::Mat& rows, cv::Mat& finite)
{
    constexpr quint32 kInfinity = 0x7f800000;
    const int count = rows.cols * rows.channels();
    std::vector<quint32> largestOfRow(std::size_t(rows.rows));
    // Rows are worked on in parallel, so each needs an element of its own: the packed bits of a
    // vector of bool would share bytes between rows.
    std::vector<char> changesOfRow(std::size_t(rows.rows));
    forEachRow(rows.rows, [&](int y) {
        const auto* samples = rows.ptr<quint32>(y);
        quint32 largest = 0, changes = 0;
        for (int x = 0; x < count; ++x) {
            const quint32 sample = samples[x];
            const bool stays = sample < kInfinity;
            // For floats that are not negative, the order of the bits as integers is the order of
            // the values, so an integer maximum finds the largest sample.
            largest = std::max(largest, stays ? sample : 0);
            changes |= quint32(!stays);
        }
        largestOfRow[std::size_t(y)] = largest;
        changesOfRow[std::size_t(y)] = char(changes);
    });
    if (std::ranges::none_of(changesOfRow, [](char changes) { return changes != 0; }))
        return rows;
    const float largest = std::bit_cast<float>(std::ranges::max(largestOfRow));
    // A band with no finite sample above zero has no largest one to offer, so its infinities
    // become 1.
    const float ceiling = largest > 0 ? largest : 1;
    finite.create(rows.size(), rows.type());
    forEachRow(rows.rows, [&](int y) {
        // NaN fails the comparison with zero and so becomes 0, as negative samples and -0 do;
        // infinity is cut to the ceiling.
        std::transform(rows.ptr<float>(y), rows.ptr<float>(y) + count, finite.ptr<float>(y),
                       [ceiling](float sample) { return sample > 0 ? std::min(sample, ceiling) : 0.f; });
    });
    // The result shares its memory with the buffer, which the next band overwrites, so it must be
    // used up before then.
    return finite;
}

} // namespace

cv::Size reducedFor(cv::Size size, int longSide)
{
    const int longer = std::max(size.width, size.height);
    if (longSide <= 0 || longer <= longSide)
        return size;
    // The product is taken in 64 bits, since two large sides overflow an int. For a long side of
    // 1500, 6000 x 4000 gives 4000 * 1500 / 6000 = 1000; for one of 1000, 10000 x 3 gives 0, which
    // is raised to 1.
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
    // The member is tested, not the parameter, which has been moved from and would still count as
    // holding a value.
    if (!m_reduction)
        m_copy = allocatePicture(reduced, type);
}

bool BandReducer::add(int firstRow, const cv::Mat& rows)
{
    // Comparing with the rows that are left avoids a sum that could overflow; m_next stays within
    // the height because of this check.
    if (m_failed || firstRow != m_next || rows.type() != m_type || rows.cols != m_size.width || rows.rows <= 0 ||
        rows.rows > m_size.height - m_next) {
        m_failed = true;
        return false;
    }
    // Samples are changed only on the way into sums, where one NaN or infinity would spoil every
    // result pixel it has a share in.
    const cv::Mat band = CV_MAT_DEPTH(m_type) == CV_32F && m_reduction ? finiteBand(rows, m_finite) : rows;
    if (m_reduction)
        m_reduction->add(band);
    else
        band.copyTo(m_copy.rowRange(firstRow, firstRow + band.rows));
    m_next += rows.rows;
    // Each band is progress for the editor that watches a helper decode a large picture.
    helper::reportProgress(helper::kBandStage, quint64(m_next));
    return true;
}

cv::Mat BandReducer::result() const
{
    if (!isComplete())
        return {};
    return m_reduction ? m_reduction->result() : m_copy;
}

std::optional<PassReducer> PassReducer::of(cv::Size size, int type, cv::Size reduced)
{
    const int depth = CV_MAT_DEPTH(type), channels = CV_MAT_CN(type);
    if (size.empty() || reduced.empty() || reduced.width > size.width || reduced.height > size.height ||
        (depth != CV_8U && depth != CV_16U) || channels < 1 || channels > 4)
        return std::nullopt;
    return PassReducer(size, type, reduced);
}

PassReducer::PassReducer(cv::Size size, int type, cv::Size reduced) : m_size(size), m_type(type), m_reduced(reduced)
{
    if (reduced == size) {
        m_copy = allocatePicture(size, type);
        return;
    }
    m_columns = areaShares(size.width, reduced.width);
    m_rows = areaShares(size.height, reduced.height);
    m_sums.assign(std::size_t(reduced.area()) * std::size_t(CV_MAT_CN(type)), 0.f);
    m_line.resize(std::size_t(reduced.width) * std::size_t(CV_MAT_CN(type)));
    // Sorting by source row puts the shares of one row side by side, so that two neighbouring
    // entries of m_rowsOf bound them.
    std::ranges::stable_sort(m_rows, {}, &AreaShare::from);
    m_rowsOf.assign(std::size_t(size.height) + 1, m_rows.size());
    // Going backwards leaves the first index of each row in place. Shares from rows 0, 1, 1, 2 of
    // a picture three rows high give 0, 1, 3, 4: row 1 owns indices 1 and 2, and the last entry is
    // the end.
    for (std::size_t index = m_rows.size(); index-- > 0;)
        m_rowsOf[std::size_t(m_rows[index].from)] = index;
    // A row without shares takes the start of the row after it, which makes its range empty.
    for (int y = size.height; y-- > 0;)
        m_rowsOf[std::size_t(y)] = std::min(m_rowsOf[std::size_t(y)], m_rowsOf[std::size_t(y) + 1]);
}

bool PassReducer::add(int y, int firstColumn, int columnStep, const cv::Mat& row)
{
    if (m_failed || y < 0 || y >= m_size.height || firstColumn < 0 || columnStep <= 0 || row.type() != m_type ||
        row.rows != 1 || qint64(firstColumn) + qint64(row.cols - 1) * columnStep >= m_size.width) {
        m_failed = true;
        return false;
    }
    if (!m_copy.empty()) {
        const std::size_t pixel = m_copy.elemSize();
        uchar* to = m_copy.ptr(y) + std::size_t(firstColumn) * pixel;
        const uchar* from = row.ptr();
        // Samples of a pass lie side by side in the row but columnStep pixels apart in the
        // picture: at a step of 8, a pixel of 3 bytes moves the target on by 24.
        for (int x = 0; x < row.cols; ++x, from += pixel, to += std::size_t(columnStep) * pixel)
            std::memcpy(to, from, pixel);
        return true;
    }
    const int channels = CV_MAT_CN(m_type);
    std::ranges::fill(m_line, 0.f);
    const std::vector<AreaShare>& columns = columnsOf(firstColumn, columnStep);
    const auto sumColumns = [&]<typename Sample>(const Sample* in) {
        for (const AreaShare& column : columns) {
            // Here column.from counts samples of the pass row, not picture columns. Stopping at
            // the first one past the row relies on the shares being in ascending order.
            if (column.from >= row.cols)
                break;
            const Sample* sample = in + std::size_t(column.from) * std::size_t(channels);
            for (int channel = 0; channel < channels; ++channel)
                m_line[std::size_t(column.to * channels + channel)] += float(sample[channel]) * column.weight;
        }
    };
    if (CV_MAT_DEPTH(m_type) == CV_8U)
        sumColumns(row.ptr<uchar>());
    else
        sumColumns(row.ptr<ushort>());
    const std::size_t width = m_line.size();
    // The row, already reduced in width, is added by weight to each result row that it overlaps,
    // which may be more than one.
    for (std::size_t index = m_rowsOf[std::size_t(y)]; index < m_rowsOf[std::size_t(y) + 1]; ++index) {
        float* sums = m_sums.data() + std::size_t(m_rows[index].to) * width;
        for (std::size_t x = 0; x < width; ++x)
            sums[x] += m_rows[index].weight * m_line[x];
    }
    return true;
}

// Picks from m_columns the shares that a pass touches and keeps them for its later rows. The
// reference lasts until a call with a new layout, which may move the vector's elements.
const std::vector<AreaShare>& PassReducer::columnsOf(int firstColumn, int columnStep)
{
    for (const PassColumns& pass : m_passColumns)
        if (pass.firstColumn == firstColumn && pass.columnStep == columnStep)
            return pass.shares;
    PassColumns pass{firstColumn, columnStep, {}};
    for (const AreaShare& column : m_columns) {
        const int offset = column.from - firstColumn;
        // With first column 4 and step 8, picture column 20 has offset 16 and is sample 2, while
        // column 5 is skipped. The sign is tested too, because a negative multiple of the step
        // also leaves no remainder.
        if (offset >= 0 && offset % columnStep == 0)
            pass.shares.push_back({offset / columnStep, column.to, column.weight});
    }
    m_passColumns.push_back(std::move(pass));
    return m_passColumns.back().shares;
}

cv::Mat PassReducer::result() const
{
    if (m_failed)
        return {};
    if (!m_copy.empty())
        return m_copy;
    cv::Mat result(m_reduced, m_type);
    const std::size_t width = m_line.size();
    for (int y = 0; y < m_reduced.height; ++y) {
        const float* sums = m_sums.data() + std::size_t(y) * width;
        // The cast rounds to the nearest level and clamps, so a sum that rounding carried to 255.6
        // gives 255 instead of wrapping to 0.
        if (CV_MAT_DEPTH(m_type) == CV_8U)
            std::transform(sums, sums + width, result.ptr<uchar>(y),
                           [](float sum) { return cv::saturate_cast<uchar>(sum); });
        else
            std::transform(sums, sums + width, result.ptr<ushort>(y),
                           [](float sum) { return cv::saturate_cast<ushort>(sum); });
    }
    return result;
}

} // namespace imaging::detail
