#include "imaging/codec/detail/png_writer.h"

#include "imaging/core/band_memory.h"
#include "imaging/core/parallel.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace imaging::detail {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kLevel = 6;           ///< zlib's default, which the encoder has always used
constexpr int kWindow = 1 << 15;    ///< the most that deflate looks back
constexpr int kBandBytes = 1 << 20; ///< filtered bytes in one band; fixed, so that the file is the same on any machine
constexpr int kBandsAtOnce = 8;

enum Filter : std::uint8_t { None, Sub, Up, Average, Paeth };

void putBigEndian(QByteArray& out, std::uint32_t value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

/// Puts a chunk into `out` whose data `putData` appends to it.
template <typename PutData>
void putChunkOf(QByteArray& out, const char (&type)[5], const PutData& putData)
{
    const qsizetype lengthAt = out.size();
    putBigEndian(out, 0);
    out.append(type, 4);
    putData(out);
    const auto length = std::uint32_t(out.size() - lengthAt - 8);
    for (int byte = 0; byte < 4; ++byte)
        out[lengthAt + byte] = char(length >> (24 - 8 * byte));
    const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + lengthAt + 4);
    putBigEndian(out, std::uint32_t(crc32(crc32(0, nullptr, 0), typed, uInt(out.size() - lengthAt - 4))));
}

void putChunk(QByteArray& out, const char (&type)[5], const QByteArray& data)
{
    putChunkOf(out, type, [&data](QByteArray& to) { to.append(data); });
}

/// Row `y` as the file stores it: red, green, blue, with 16-bit samples high byte first.
void storedRow(const cv::Mat& pixels, int y, std::uint8_t* out)
{
    if (pixels.depth() == CV_8U) {
        const auto* in = pixels.ptr<std::uint8_t>(y);
        for (int x = 0; x < pixels.cols; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        return;
    }
    const auto* in = pixels.ptr<std::uint16_t>(y);
    for (int x = 0; x < pixels.cols; ++x, in += 3, out += 6) {
        for (int channel = 0; channel < 3; ++channel) {
            const std::uint16_t sample = in[2 - channel];
            out[2 * channel] = std::uint8_t(sample >> 8);
            out[2 * channel + 1] = std::uint8_t(sample);
        }
    }
}

/// The row under one filter, and the sum of its bytes read as signed numbers without their signs. Loops of one kind
/// each, for the vectoriser.
template <Filter kind>
long filterBy(const std::uint8_t* row, const std::uint8_t* above, int length, int step, std::uint8_t* out)
{
    const auto predicted = [](int left, int up, int corner) {
        if constexpr (kind == Sub)
            return left;
        if constexpr (kind == Up)
            return up;
        if constexpr (kind == Average)
            return (left + up) >> 1;
        if constexpr (kind == Paeth) {
            const int toLeft = std::abs(up - corner), toAbove = std::abs(left - corner),
                      toCorner = std::abs(left + up - 2 * corner);
            return toLeft <= toAbove && toLeft <= toCorner ? left : toAbove <= toCorner ? up : corner;
        }
        return 0;
    };
    unsigned sum = 0;
    for (int i = 0; i < step; ++i) {
        out[i] = std::uint8_t(row[i] - predicted(0, above[i], 0));
        sum += std::min<std::uint8_t>(out[i], std::uint8_t(-out[i]));
    }
    for (int i = step; i < length; ++i) {
        out[i] = std::uint8_t(row[i] - predicted(row[i - step], above[i], above[i - step]));
        sum += std::min<std::uint8_t>(out[i], std::uint8_t(-out[i]));
    }
    return sum;
}

/// Filters one row by each filter in turn and keeps the one whose bytes add up to the least, as the usual encoder
/// does. `out` has room for the filter's byte and the row; `trial` for four rows.
void filterRow(const std::uint8_t* row, const std::uint8_t* above, int length, int step, std::uint8_t* out,
               std::vector<std::uint8_t>& trial)
{
    trial.resize(4 * std::size_t(length));
    std::uint8_t* const trials[] = {nullptr, trial.data(), trial.data() + length, trial.data() + 2 * length,
                                    trial.data() + 3 * length};
    const long sums[] = {filterBy<None>(row, above, length, step, out + 1),
                         filterBy<Sub>(row, above, length, step, trials[Sub]),
                         filterBy<Up>(row, above, length, step, trials[Up]),
                         filterBy<Average>(row, above, length, step, trials[Average]),
                         filterBy<Paeth>(row, above, length, step, trials[Paeth])};
    const auto best = Filter(std::ranges::min_element(sums) - std::begin(sums));
    out[0] = best;
    if (best != None)
        std::memcpy(out + 1, trials[best], std::size_t(length));
}

/// The input deflated so that it follows `window` in one stream, and ends it when `last`; none on failure.
std::optional<BandBytes> deflated(std::span<const std::uint8_t> input, std::span<const std::uint8_t> window, bool last,
                                  int strategy, int level = kLevel)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, strategy) != Z_OK)
        return std::nullopt;
    // Room for the worst case, left as it is where deflate writes nothing; what it wrote is then copied out.
    const std::size_t room = deflateBound(&stream, uLong(input.size())) + 16;
    BandBytes out(room);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = uInt(input.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(room);
    const bool ok = (window.empty() || deflateSetDictionary(&stream, window.data(), uInt(window.size())) == Z_OK) &&
                    deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) == (last ? Z_STREAM_END : Z_OK) &&
                    stream.avail_in == 0;
    const std::size_t written = stream.total_out;
    deflateEnd(&stream);
    if (!ok)
        return std::nullopt;
    out.shrink(written);
    return out;
}

/// Deflate's search for matches is slow, and on filtered photos mostly finds runs, which a search for runs alone finds
/// ten times as fast. Both are tried on the start of the input; where one wins clearly only that one deflates the
/// whole, and elsewhere the smaller result of both is kept.
std::optional<BandBytes> deflatedSmall(std::span<const std::uint8_t> input, std::span<const std::uint8_t> window,
                                       bool last)
{
    constexpr std::size_t kTrial = 1 << 16;
    const std::span<const std::uint8_t> start = input.first(std::min(kTrial, input.size()));
    const auto trialRuns = deflated(start, window, true, Z_RLE),
               trialMatches = deflated(start, window, true, Z_FILTERED);
    if (!trialRuns || !trialMatches)
        return std::nullopt;
    const std::size_t runSize = trialRuns->size(), matchSize = trialMatches->size();
    if (runSize + runSize / 100 < matchSize)
        return deflated(input, window, last, Z_RLE);
    if (matchSize + matchSize / 50 < runSize)
        return deflated(input, window, last, Z_FILTERED);
    auto runs = deflated(input, window, last, Z_RLE), matches = deflated(input, window, last, Z_FILTERED);
    if (!runs || !matches)
        return std::nullopt;
    return std::move(matches->size() < runs->size() ? matches : runs);
}

/// One band of rows, filtered and deflated so that it follows the bands before it in one stream.
struct Band {
    BandBytes deflated;
    uLong adler = 0;
    uLong length = 0;
    bool ok = false;
};

/// The rows before a band that are filtered again, to give deflate the window that it would have had.
int windowRows(int begin, std::size_t filtered)
{
    return std::min(begin, int((kWindow + filtered - 1) / filtered));
}

/// Filters and deflates rows `begin` to `end` of the picture. `rows` holds the picture's rows from `stored` on, which
/// are those of the band, the window's before it and the one above that, where the picture has them.
Band encodeBand(const cv::Mat& rows, int stored, int begin, int end, bool last, PngPacking packing)
{
    const int step = rows.depth() == CV_8U ? 3 : 6;
    const int length = rows.cols * step;
    const int filtered = length + 1;
    const int first = begin - windowRows(begin, std::size_t(filtered));

    const auto bytes = static_cast<std::size_t>(length);
    std::vector<std::uint8_t> above(bytes, 0), row(bytes), trial;
    BandBytes data(std::size_t(end - first) * std::size_t(filtered));
    if (first > 0)
        storedRow(rows, first - 1 - stored, above.data());
    for (int y = first; y < end; ++y) {
        storedRow(rows, y - stored, row.data());
        std::uint8_t* out = data.data() + std::size_t(y - first) * filtered;
        if (packing == PngPacking::Stored) {
            out[0] = None;
            std::memcpy(out + 1, row.data(), bytes);
        } else {
            filterRow(row.data(), above.data(), length, step, out, trial);
        }
        std::swap(row, above);
    }

    Band band;
    const std::size_t skipped = std::size_t(begin - first) * filtered;
    band.length = uLong(data.size() - skipped);
    band.adler = adler32(adler32(0, nullptr, 0), data.data() + skipped, uInt(band.length));

    const std::span<const std::uint8_t> window(data.data() + skipped - std::min<std::size_t>(skipped, kWindow),
                                               data.data() + skipped);
    const std::span<const std::uint8_t> input(data.data() + skipped, band.length);
    std::optional<BandBytes> packed = packing == PngPacking::Stored
                                          ? deflated(input, window, last, Z_DEFAULT_STRATEGY, Z_NO_COMPRESSION)
                                          : deflatedSmall(input, window, last);
    if (!packed)
        return band;
    band.deflated = std::move(*packed);
    band.ok = true;
    return band;
}

QByteArray compressedProfile(const QByteArray& profile)
{
    std::vector<Bytef> packed(compressBound(uLong(profile.size())));
    uLongf size = uLongf(packed.size());
    if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(profile.constData()), uLong(profile.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    return QByteArray("Embedded Profile\0\0", 18) +
           QByteArray(reinterpret_cast<const char*>(packed.data()), qsizetype(size));
}

/// The zlib stream of the seven passes of an interlaced file, each filtered row by row as a picture of its own.
std::optional<QByteArray> interlaced(const cv::Mat& pixels)
{
    struct Pass {
        int left, top, across, down;
    };
    constexpr Pass kPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const int step = pixels.depth() == CV_8U ? 3 : 6;
    std::vector<std::uint8_t> whole(std::size_t(pixels.cols) * step), row, above, trial;
    std::vector<std::uint8_t> data;
    for (const Pass& pass : kPasses) {
        const int columns = (pixels.cols - pass.left + pass.across - 1) / pass.across;
        if (columns <= 0 || pass.top >= pixels.rows)
            continue;
        const int length = columns * step;
        row.assign(std::size_t(length), 0);
        above.assign(std::size_t(length), 0);
        for (int y = pass.top; y < pixels.rows; y += pass.down) {
            storedRow(pixels, y, whole.data());
            for (int column = 0; column < columns; ++column)
                std::memcpy(row.data() + std::size_t(column) * step,
                            whole.data() + std::size_t(pass.left + column * pass.across) * step, std::size_t(step));
            const std::size_t at = data.size();
            data.resize(at + std::size_t(length) + 1);
            filterRow(row.data(), above.data(), length, step, data.data() + at, trial);
            std::swap(row, above);
        }
    }
    uLongf size = compressBound(uLong(data.size()));
    QByteArray stream(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, data.data(), uLong(data.size()), kLevel) != Z_OK)
        return std::nullopt;
    stream.truncate(qsizetype(size));
    return stream;
}

/// The file of a picture of that size and sample depth, whose rows from `top` on `rowsAt` puts into a picture of
/// their own, or empty when it cannot.
QByteArray encode(cv::Size size, int sampleDepth, const QByteArray& profile, std::optional<unsigned> dotsPerMetre,
                  PngPacking packing, const std::function<bool(int top, int count, cv::Mat& rows)>& rowsAt)
{
    const int depth = sampleDepth == CV_8U ? 8 : 16;
    const std::size_t filtered = std::size_t(size.width) * (depth / 8 * 3) + 1;
    const int rowsPerBand = int(std::clamp<std::size_t>(kBandBytes / filtered, 1, std::size_t(size.height)));

    QByteArray header;
    putBigEndian(header, std::uint32_t(size.width));
    putBigEndian(header, std::uint32_t(size.height));
    // Truecolour, deflate, the only filter method, and no interlace or the one there is.
    header.append(char(depth)).append(char(2)).append(2, '\0').append(char(packing == PngPacking::Interlaced));

    QByteArray file;
    file.append(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
    putChunk(file, "IHDR", header);
    if (!profile.isEmpty()) {
        const QByteArray packed = compressedProfile(profile);
        if (packed.isEmpty())
            return {};
        putChunk(file, "iCCP", packed);
    }
    QByteArray resolution;
    putBigEndian(resolution, dotsPerMetre.value_or(kDefaultDotsPerMetre));
    putBigEndian(resolution, dotsPerMetre.value_or(kDefaultDotsPerMetre));
    resolution.append(char(1)); // per metre
    putChunk(file, "pHYs", resolution);

    if (packing == PngPacking::Interlaced) {
        cv::Mat rows;
        const std::optional<QByteArray> passes = rowsAt(0, size.height, rows) ? interlaced(rows) : std::nullopt;
        if (!passes)
            return {};
        putChunk(file, "IDAT", *passes);
        putChunk(file, "IEND", {});
        return file;
    }

    // Each band goes into the file, and is let go, once those before it have. The stream's header and check sum
    // travel in the first and last bands' chunks. A band in the works holds some megabytes.
    const int bandCount = (size.height + rowsPerBand - 1) / rowsPerBand;
    uLong adler = adler32(0, nullptr, 0);
    const bool joined = makeInOrder<Band>(
        bandCount, kBandsAtOnce,
        [&](int index) -> std::optional<Band> {
            const int firstRow = index * rowsPerBand, endRow = std::min(size.height, firstRow + rowsPerBand);
            const int stored = std::max(0, firstRow - windowRows(firstRow, filtered) - 1);
            cv::Mat rows;
            if (!rowsAt(stored, endRow - stored, rows))
                return std::nullopt;
            Band band = encodeBand(rows, stored, firstRow, endRow, index == bandCount - 1, packing);
            return band.ok ? std::optional(std::move(band)) : std::nullopt;
        },
        [&](int index, const Band& band) {
            adler = adler32_combine(adler, band.adler, z_off_t(band.length));
            putChunkOf(file, "IDAT", [&](QByteArray& data) {
                // A 32 KiB window, and the level: the default or none.
                if (index == 0)
                    data.append(char(0x78)).append(char(packing == PngPacking::Stored ? 0x01 : 0x9c));
                data.append(reinterpret_cast<const char*>(band.deflated.data()), qsizetype(band.deflated.size()));
                if (index + 1 == bandCount)
                    putBigEndian(data, std::uint32_t(adler));
            });
            return true;
        });
    if (!joined)
        return {};
    putChunk(file, "IEND", {});
    return file;
}

} // namespace

QByteArray encodePng(const cv::Mat& pixels, const QByteArray& profile, std::optional<unsigned> dotsPerMetre,
                     PngPacking packing)
{
    if (pixels.empty() || pixels.channels() != 3 || (pixels.depth() != CV_8U && pixels.depth() != CV_16U))
        return {};
    return encode(pixels.size(), pixels.depth(), profile, dotsPerMetre, packing,
                  [&pixels](int top, int count, cv::Mat& rows) {
                      rows = pixels.rowRange(top, top + count);
                      return true;
                  });
}

QByteArray encodePng(const BandedPicture& picture, const QByteArray& profile, std::optional<unsigned> dotsPerMetre,
                     PngPacking packing)
{
    if (picture.empty() || picture.type != CV_8UC3)
        return {};
    return encode(picture.size, CV_8U, profile, dotsPerMetre, packing, madeForThreads(picture));
}

QByteArray pngChunk(const char (&type)[5], const QByteArray& data)
{
    QByteArray chunk;
    putChunk(chunk, type, data);
    return chunk;
}

} // namespace imaging::detail
