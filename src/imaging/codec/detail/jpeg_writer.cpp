#include "imaging/codec/detail/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace imaging::detail {
namespace {

/// Thrown out of the encoder on an error.
struct EncoderError {
};

[[noreturn]] void stop(j_common_ptr)
{
    throw EncoderError();
}

/// The encoder's state, released however the writing ends.
struct Compressor {
    Compressor()
    {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = stop;
        jpeg_create_compress(&info);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

} // namespace

QByteArray encodeJpeg(const cv::Mat& pixels, int quality, const QByteArray& profile, unsigned dotsPerMetre)
{
    if (pixels.empty() || pixels.type() != CV_8UC3)
        return {};
    try {
        Compressor compressor;
        jpeg_compress_struct& info = compressor.info;
        jpeg_mem_dest(&info, &compressor.buffer, &compressor.size);
        info.image_width = JDIMENSION(pixels.cols);
        info.image_height = JDIMENSION(pixels.rows);
        info.input_components = 3;
        info.in_color_space = JCS_EXT_BGR;
        jpeg_set_defaults(&info);
        // As FreeImage states it: dots per inch, rounded.
        info.density_unit = 1;
        info.X_density = info.Y_density = UINT16(0.5 + 0.0254 * dotsPerMetre);
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        if (!profile.isEmpty())
            jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(profile.constData()),
                                   unsigned(profile.size()));
        while (info.next_scanline < info.image_height) {
            JSAMPROW rows[16];
            const int count = std::min<int>(std::size(rows), int(info.image_height - info.next_scanline));
            for (int index = 0; index < count; ++index)
                rows[index] = const_cast<JSAMPROW>(pixels.ptr(int(info.next_scanline) + index));
            jpeg_write_scanlines(&info, rows, JDIMENSION(count));
        }
        jpeg_finish_compress(&info);
        return {reinterpret_cast<const char*>(compressor.buffer), qsizetype(compressor.size)};
    } catch (const EncoderError&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace imaging::detail
