#include "imaging/codec/detail/jpeg_reader.h"

#include "imaging/codec/colour_profile.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/header.h"
#include "imaging/codec/detail/jpeg_bands.h"
#include "imaging/core/band_memory.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace imaging::detail {
namespace {

/// Thrown out of the decoder on an error, as FreeImage does too.
struct DecoderError {
};

[[noreturn]] void stop(j_common_ptr)
{
    throw DecoderError();
}

/// The decoder's state, released however the reading ends.
struct Decompressor {
    Decompressor()
    {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = stop;
        errors.output_message = keep;
        info.client_data = this;
        jpeg_create_decompress(&info);
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    /// Warnings are passed on only once the picture is read: otherwise the library reads it again, and says them.
    static void keep(j_common_ptr common)
    {
        std::array<char, JMSG_LENGTH_MAX> text{};
        common->err->format_message(common, text.data());
        static_cast<Decompressor*>(common->client_data)->messages.emplace_back(text.data());
    }

    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::vector<std::string> messages;
};

constexpr char kProfileTag[] = "ICC_PROFILE";

/// The data of a segment of a profile, from its tag on.
struct ProfileSegment {
    const uchar* data;
    qint64 length;
};

/// The profile in its segments, joined in the order of their numbers as the decoder's own joining does, but into the
/// one copy; empty when there are none, and none when they are damaged.
std::optional<QByteArray> joinedProfile(const std::vector<ProfileSegment>& segments)
{
    constexpr qint64 kOverhead = sizeof(kProfileTag) + 2; // the tag, the segment's number and the count of segments
    std::array<const ProfileSegment*, 256> numbered{};
    int count = 0;
    qint64 total = 0;
    for (const ProfileSegment& segment : segments) {
        if (segment.length < kOverhead)
            return std::nullopt;
        const int number = segment.data[sizeof(kProfileTag)], of = segment.data[sizeof(kProfileTag) + 1];
        count = count == 0 ? of : count;
        if (of == 0 || of != count || number < 1 || number > count || numbered[std::size_t(number)])
            return std::nullopt;
        numbered[std::size_t(number)] = &segment;
        total += segment.length - kOverhead;
    }
    if (count == 0)
        return QByteArray();
    QByteArray profile;
    profile.reserve(qsizetype(total));
    for (int number = 1; number <= count; ++number) {
        const ProfileSegment* segment = numbered[std::size_t(number)];
        if (!segment)
            return std::nullopt;
        profile.append(reinterpret_cast<const char*>(segment->data) + kOverhead,
                       qsizetype(segment->length - kOverhead));
    }
    if (profile.isEmpty())
        return std::nullopt;
    return profile;
}

bool isProfileSegment(int code, const uchar* data, qint64 length)
{
    return code == JPEG_APP0 + 2 && length >= qint64(sizeof(kProfileTag)) &&
           std::memcmp(data, kProfileTag, sizeof(kProfileTag)) == 0;
}

/// The profile in the segments that the decoder saved.
std::optional<QByteArray> savedProfile(const jpeg_decompress_struct& info)
{
    std::vector<ProfileSegment> segments;
    for (const jpeg_marker_struct* marker = info.marker_list; marker; marker = marker->next)
        if (isProfileSegment(marker->marker, marker->data, marker->data_length))
            segments.push_back({marker->data, marker->data_length});
    return joinedProfile(segments);
}

/// The same reduction as the library chooses for a requested size.
unsigned reductionFor(const jpeg_decompress_struct& info, int longSide)
{
    const auto longer = std::max(info.image_width, info.image_height);
    for (const unsigned denominator : {8u, 4u, 2u})
        if (longSide > 0 && longer >= unsigned(longSide) * denominator)
            return denominator;
    return 1;
}

/// What FreeImage asks of the decoder: with JPEG_FAST, the fast decoding; with JPEG_ACCURATE, the decoder's defaults.
void askForOutput(jpeg_decompress_struct& info, JpegDecoding decoding, unsigned denominator)
{
    if (decoding == JpegDecoding::Fast) {
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    info.out_color_space = JCS_EXT_BGR;
    info.scale_num = 1;
    info.scale_denom = denominator;
    jpeg_calc_output_dimensions(&info);
}

/// Rows of blocks that a band must borrow from each neighbour to decode its edges as the whole picture does: the
/// interpolated upsampling of colours stored at less than the full height reads the rows next to each.
int contextRowsOf(const jpeg_decompress_struct& info)
{
    if (!info.do_fancy_upsampling)
        return 0;
    for (int component = 0; component < info.num_components; ++component)
        if (info.comp_info[component].v_samp_factor < info.max_v_samp_factor)
            return 1;
    return 0;
}

/// Reads the rows into `pixels`, whose first row is the picture's row `origin`, from `first` on, keeping those in
/// `kept`; the others are decoded into a scratch row and dropped. False when the reading was aborted.
bool readRows(jpeg_decompress_struct& info, cv::Mat& pixels, int first, cv::Range kept, const std::atomic<bool>* abort,
              int origin = 0)
{
    std::vector<JSAMPLE> scratch;
    if (kept.start > first || kept.end < first + int(info.output_height))
        scratch.resize(std::size_t(pixels.cols) * pixels.elemSize());
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        if (abort && *abort) {
            jpeg_abort_decompress(&info);
            return false;
        }
        JSAMPROW rows[16];
        const int count = std::min<int>(std::size(rows), int(info.output_height - info.output_scanline));
        for (int index = 0; index < count; ++index) {
            const int row = first + int(info.output_scanline) + index;
            rows[index] = row >= kept.start && row < kept.end ? pixels.ptr(row - origin) : scratch.data();
        }
        jpeg_read_scanlines(&info, rows, JDIMENSION(count));
    }
    jpeg_finish_decompress(&info);
    return true;
}

/// Decodes one band into its rows of `pixels`, whose first row is the picture's row `origin`, as the whole file would
/// be decoded with `colourSpace` and reduced by `denominator`; false unless that went without a word from the decoder.
bool decodeBand(const JpegBand& band, J_COLOR_SPACE colourSpace, int denominator, JpegDecoding decoding,
                cv::Mat& pixels, const std::atomic<bool>* abort, int origin = 0)
{
    const int decodedFirst = band.firstRow - band.rowsAbove;
    const auto reduced = [denominator](int row) { return (row + denominator - 1) / denominator; };
    try {
        Decompressor decompressor;
        jpeg_decompress_struct& info = decompressor.info;
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(band.file.constData()), band.file.size());
        if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.jpeg_color_space != colourSpace ||
            decodedFirst % denominator != 0 || band.firstRow % denominator != 0)
            return false;
        askForOutput(info, decoding, unsigned(denominator));
        const int first = decodedFirst / denominator;
        const int end = reduced(band.firstRow + band.rows + band.rowsBelow);
        const cv::Range kept(band.firstRow / denominator, reduced(band.firstRow + band.rows));
        if (int(info.output_width) != pixels.cols || first + int(info.output_height) != end || kept.start < origin ||
            kept.end - origin > pixels.rows || kept.start < first || kept.end > end)
            return false;
        return readRows(info, pixels, first, kept, abort, origin) && decompressor.messages.empty();
    } catch (const DecoderError&) {
        return false;
    }
}

/// Decodes a large picture in bands on all cores, to the same pixels; false when it cannot be cut into them.
bool decodeInBands(const jpeg_decompress_struct& info, const QByteArray& file, JpegDecoding decoding, int count,
                   const std::atomic<bool>* abort, JpegPicture& picture)
{
    // Below that, cutting takes about as long as it spares.
    constexpr qsizetype kSmallestFile = 1 << 20;
    constexpr int kMostBands = 32;
    if (count <= 0)
        count = file.size() < kSmallestFile ? 1 : std::min(cv::getNumThreads(), kMostBands);
    if (count < 2)
        return false;
    std::optional<std::vector<JpegBand>> bands = cutIntoBands(info, file, count, contextRowsOf(info), abort);
    if (!bands)
        return false;

    cv::Mat pixels = allocatePicture(cv::Size(int(info.output_width), int(info.output_height)), CV_8UC3);
    std::atomic<bool> failed = false;
    cv::parallel_for_(
        cv::Range(0, int(bands->size())),
        [&](const cv::Range& range) {
            for (int index = range.start; index < range.end && !failed; ++index) {
                if (!decodeBand((*bands)[index], info.jpeg_color_space, int(info.scale_denom), decoding, pixels, abort))
                    failed = true;
                // Each band's file is as large as its part of the whole.
                (*bands)[index].file = QByteArray();
            }
        },
        double(bands->size()));
    if (failed || (bands->back().firstRow + bands->back().rows + int(info.scale_denom) - 1) / int(info.scale_denom) !=
                      pixels.rows)
        return false;
    picture.pixels = std::move(pixels);
    picture.bands = count;
    return true;
}

/// The segments of a profile before the first scan, where they lie in the file, and the bytes that they take with
/// their lengths, whose count the walk stops at once it exceeds `most`. Stray bytes between the segments are passed
/// over, as the decoder passes over them.
std::vector<ProfileSegment> profileSegments(const QByteArray& file, qint64 most, qint64& total)
{
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    std::vector<ProfileSegment> segments;
    total = 0;
    for (qint64 at = 2; (at = nextJpegMarker(bytes, file.size(), at)) >= 0 && at + 4 <= file.size() && total <= most;) {
        const uchar code = bytes[at + 1];
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            at += 2;
            continue;
        }
        if (code == 0xDA || code == 0xD9)
            break;
        const qint64 length = bytes[at + 2] << 8 | bytes[at + 3];
        const qint64 data = std::min<qint64>(length - 2, file.size() - at - 4);
        if (data >= 0 && isProfileSegment(code, bytes + at + 4, data)) {
            total += length;
            segments.push_back({bytes + at + 4, data});
        }
        at += 2 + std::max<qint64>(length, 2);
    }
    return segments;
}

/// Reads the header of a colour picture that this reads, and its profile, into `info`. The segments of a profile
/// longer than any real one are not kept, and the picture is read as sRGB. The profile is joined from where its
/// segments lie in the file, and only when that fails from what the decoder finds, which then keeps a copy of them.
bool readHeader(jpeg_decompress_struct& info, const QByteArray& file, QByteArray& profile)
{
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.constData()), file.size());
    qint64 total = 0;
    const std::vector<ProfileSegment> segments = profileSegments(file, kLargestProfile, total);
    const bool isLongest = total > kLargestProfile;
    std::optional<QByteArray> inFile = segments.empty() || isLongest ? std::nullopt : joinedProfile(segments);
    if (isLongest)
        qInfo("The colour profile of a picture is too large; its colours are taken as sRGB");
    else if (!inFile)
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.num_components != 3 ||
        (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_RGB))
        return false;
    std::optional<QByteArray> saved = inFile ? std::move(inFile) : savedProfile(info);
    if (!saved)
        return false; // a damaged profile is the library's to judge
    profile = std::move(*saved);
    return true;
}

std::optional<JpegPicture> decode(Decompressor& decompressor, const QByteArray& file, int longSide,
                                  JpegDecoding decoding, const std::atomic<bool>* abort, int bands)
{
    jpeg_decompress_struct& info = decompressor.info;
    JpegPicture picture;
    if (!readHeader(info, file, picture.profile))
        return std::nullopt;
    askForOutput(info, decoding, reductionFor(info, longSide));
    const cv::Size size(int(info.output_width), int(info.output_height));
    if (!isPlausible(size))
        return std::nullopt;

    if (decodeInBands(info, file, decoding, bands, abort, picture))
        return picture;
    if (abort && *abort)
        return JpegPicture();
    picture.pixels = allocatePicture(size, CV_8UC3);
    if (!readRows(info, picture.pixels, 0, cv::Range(0, size.height), abort))
        return JpegPicture();
    return picture;
}

/// The bytes of a file for the decoder, which records when it asks for more than the file holds and is then given
/// the end of the picture.
struct MeasuredSource {
    jpeg_source_mgr manager{};
    bool ranOut = false;

    explicit MeasuredSource(const QByteArray& file)
    {
        manager.next_input_byte = reinterpret_cast<const JOCTET*>(file.constData());
        manager.bytes_in_buffer = std::size_t(file.size());
        manager.init_source = [](j_decompress_ptr) {};
        manager.fill_input_buffer = [](j_decompress_ptr info) -> boolean {
            static const JOCTET kEnd[] = {0xFF, JPEG_EOI};
            reinterpret_cast<MeasuredSource*>(info->src)->ranOut = true;
            info->src->next_input_byte = kEnd;
            info->src->bytes_in_buffer = sizeof(kEnd);
            return TRUE;
        };
        manager.skip_input_data = [](j_decompress_ptr info, long count) {
            if (count <= 0)
                return;
            if (std::size_t(count) > info->src->bytes_in_buffer) {
                info->src->fill_input_buffer(info);
                return;
            }
            info->src->next_input_byte += count;
            info->src->bytes_in_buffer -= std::size_t(count);
        };
        manager.resync_to_restart = jpeg_resync_to_restart;
        manager.term_source = [](j_decompress_ptr) {};
    }
};

} // namespace

bool reachesItsRows(const QByteArray& file)
{
    static_assert(offsetof(MeasuredSource, manager) == 0);
    constexpr JDIMENSION kLeastShare = 16;
    try {
        Decompressor decompressor;
        jpeg_decompress_struct& info = decompressor.info;
        MeasuredSource source(file);
        info.src = &source.manager;
        if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !info.arith_code)
            return true;
        // The data of a valid file may well reach a marker long before its last row: its coder leaves out the zeros
        // that would end it, which the decoder supplies from there on. Only a file without the rest of its bytes
        // is cut short.
        if (jpeg_has_multiple_scans(&info)) {
            // No row comes out before the last scan, so only the reach of the first is measured, in blocks as they
            // are read; its data ending early leaves too little for the later scans to refine.
            info.buffered_image = TRUE;
            jpeg_start_decompress(&info);
            const JDIMENSION least = (info.total_iMCU_rows + kLeastShare - 1) / kLeastShare;
            while (true) {
                const int state = jpeg_consume_input(&info);
                if (state == JPEG_SUSPENDED || state == JPEG_REACHED_EOI)
                    return true;
                if (state != JPEG_ROW_COMPLETED && state != JPEG_SCAN_COMPLETED)
                    continue;
                if (source.ranOut || info.input_iMCU_row >= least)
                    return info.input_iMCU_row >= least;
            }
        }
        // Every coded bit is still decoded at an eighth of the size, of which only the mean of each block is turned
        // into pixels.
        info.scale_num = 1;
        info.scale_denom = 8;
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
        jpeg_start_decompress(&info);
        std::vector<JSAMPLE> row(std::size_t(info.output_width) * std::size_t(info.output_components));
        const JDIMENSION least = (info.output_height + kLeastShare - 1) / kLeastShare;
        while (info.output_scanline < least) {
            JSAMPROW rows[] = {row.data()};
            jpeg_read_scanlines(&info, rows, 1);
            if (source.ranOut)
                return info.output_scanline >= least;
        }
        return true;
    } catch (const DecoderError&) {
        return true; // the decoder's to refuse
    }
}

std::optional<JpegPicture> readJpeg(const QByteArray& file, int longSide, JpegDecoding decoding,
                                    const std::atomic<bool>* abort, int bands)
{
    try {
        Decompressor decompressor;
        std::optional<JpegPicture> picture = decode(decompressor, file, longSide, decoding, abort, bands);
        if (picture)
            for (const std::string& message : decompressor.messages)
                passOnMessage(FIF_JPEG, message.c_str());
        return picture;
    } catch (const DecoderError&) {
        return std::nullopt;
    }
}

std::optional<JpegBandFiles> cutJpeg(const QByteArray& file, int bandRows, const std::atomic<bool>* abort,
                                     const std::function<void()>& afterReading)
{
    try {
        Decompressor decompressor;
        jpeg_decompress_struct& info = decompressor.info;
        JpegBandFiles files;
        if (!readHeader(info, file, files.profile))
            return std::nullopt;
        askForOutput(info, JpegDecoding::Accurate, 1);
        files.size = cv::Size(int(info.output_width), int(info.output_height));
        files.colourSpace = info.jpeg_color_space;
        // Parts of fewer than two rows of units each are not cut.
        const int unitRows =
            int(info.output_height + DCTSIZE * info.max_v_samp_factor - 1) / (DCTSIZE * info.max_v_samp_factor);
        const int count = std::min(files.size.height / std::max(bandRows, 1), unitRows / 2);
        if (!isPlausible(files.size) || count < 2)
            return std::nullopt;
        std::optional<std::vector<JpegBand>> bands =
            cutIntoBands(info, file, count, contextRowsOf(info), abort, afterReading);
        if (!bands)
            return std::nullopt;
        // What the decoder said of the header, such as of stray bytes that it passed over, holds for the bands too,
        // whose files it decodes without them.
        for (const std::string& message : decompressor.messages)
            passOnMessage(FIF_JPEG, message.c_str());
        files.bands = std::move(*bands);
        return files;
    } catch (const DecoderError&) {
        return std::nullopt;
    }
}

cv::Mat decodeJpegBand(const JpegBandFiles& files, int index, cv::Mat buffer)
{
    const JpegBand& band = files.bands[std::size_t(index)];
    cv::Mat rows;
    if (buffer.type() == CV_8UC3 && buffer.cols == files.size.width && buffer.rows >= band.rows) {
        rows = buffer.rowRange(0, band.rows);
        rows.setTo(cv::Scalar::all(0)); // as a new band is
    } else {
        createBand(rows, band.rows, files.size.width, CV_8UC3);
    }
    return decodeBand(band, files.colourSpace, 1, JpegDecoding::Accurate, rows, nullptr, band.firstRow) ? rows
                                                                                                        : cv::Mat();
}

} // namespace imaging::detail
