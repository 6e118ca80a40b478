#include "imaging/codec/detail/jpeg_reader.h"

#include "imaging/codec/detail/bitmap.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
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

bool holdsProfile(const jpeg_decompress_struct& info)
{
    constexpr char kTag[] = "ICC_PROFILE";
    for (const jpeg_marker_struct* marker = info.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 2 && marker->data_length >= sizeof(kTag) &&
            std::memcmp(marker->data, kTag, sizeof(kTag)) == 0)
            return true;
    return false;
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

std::optional<JpegPicture> decode(Decompressor& decompressor, const QByteArray& file, int longSide,
                                  const std::atomic<bool>* abort)
{
    jpeg_decompress_struct& info = decompressor.info;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.constData()), file.size());
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.num_components != 3 ||
        (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_RGB))
        return std::nullopt;

    JpegPicture picture;
    JOCTET* profile = nullptr;
    unsigned length = 0;
    if (jpeg_read_icc_profile(&info, &profile, &length)) {
        picture.profile = QByteArray(reinterpret_cast<const char*>(profile), int(length));
        std::free(profile);
    } else if (holdsProfile(info)) {
        return std::nullopt; // a damaged profile is the library's to judge
    }

    // What FreeImage's JPEG_FAST asks for.
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    info.out_color_space = JCS_EXT_BGR;
    info.scale_num = 1;
    info.scale_denom = reductionFor(info, longSide);
    jpeg_calc_output_dimensions(&info);
    const cv::Size size(int(info.output_width), int(info.output_height));
    if (!isPlausible(size))
        return std::nullopt;

    jpeg_start_decompress(&info);
    picture.pixels = allocatePicture(size, CV_8UC3);
    while (info.output_scanline < info.output_height) {
        if (abort && *abort) {
            jpeg_abort_decompress(&info);
            return JpegPicture();
        }
        JSAMPROW rows[16];
        const int count = std::min<int>(std::size(rows), int(info.output_height - info.output_scanline));
        for (int index = 0; index < count; ++index)
            rows[index] = picture.pixels.ptr(int(info.output_scanline) + index);
        jpeg_read_scanlines(&info, rows, JDIMENSION(count));
    }
    jpeg_finish_decompress(&info);
    return picture;
}

} // namespace

std::optional<JpegPicture> readJpeg(const QByteArray& file, int longSide, const std::atomic<bool>* abort)
{
    try {
        Decompressor decompressor;
        std::optional<JpegPicture> picture = decode(decompressor, file, longSide, abort);
        if (picture)
            for (const std::string& message : decompressor.messages)
                passOnMessage(FIF_JPEG, message.c_str());
        return picture;
    } catch (const DecoderError&) {
        return std::nullopt;
    }
}

} // namespace imaging::detail
