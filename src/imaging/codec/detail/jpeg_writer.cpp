#include "imaging/codec/detail/jpeg_writer.h"

#include <array>
#include <cstdio>
#include <functional>
#include <future>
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

/// Takes the encoder's output straight into the file's bytes. The library's own memory destination would hold the
/// file twice when it is handed over, and again each time its buffer doubles.
struct Destination : jpeg_destination_mgr {
    Destination()
    {
        init_destination = [](j_compress_ptr info) { of(info).point(0); };
        empty_output_buffer = [](j_compress_ptr info) {
            Destination& destination = of(info);
            const qsizetype full = destination.bytes.size();
            // A large buffer is grown where it lies, without copying.
            destination.bytes.resize(2 * full);
            destination.point(full);
            return boolean(TRUE);
        };
        term_destination = [](j_compress_ptr info) {
            Destination& destination = of(info);
            destination.bytes.resize(destination.bytes.size() - qsizetype(destination.free_in_buffer));
        };
    }

    static Destination& of(j_compress_ptr info) { return *static_cast<Destination*>(info->dest); }

    void point(qsizetype used)
    {
        next_output_byte = reinterpret_cast<JOCTET*>(bytes.data()) + used;
        free_in_buffer = size_t(bytes.size() - used);
    }

    QByteArray bytes = QByteArray(4096, Qt::Uninitialized);
};

/// The encoder's state, released however the writing ends.
struct Compressor {
    Compressor()
    {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = stop;
        jpeg_create_compress(&info);
        info.dest = &destination;
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    Destination destination;
};

} // namespace

namespace {

/// Hands the encoder `count` rows from `top` on.
using RowSource = std::function<bool(int top, int count, JSAMPROW* rows)>;

QByteArray encode(cv::Size size, int quality, const QByteArray& profile, unsigned dotsPerMetre, const RowSource& source)
{
    try {
        Compressor compressor;
        // Room that is not written to costs nothing, whereas growing would copy the file. It rarely needs more.
        compressor.destination.bytes.reserve(qsizetype(size.area()) * 3);
        jpeg_compress_struct& info = compressor.info;
        info.image_width = JDIMENSION(size.width);
        info.image_height = JDIMENSION(size.height);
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
            if (!source(int(info.next_scanline), count, rows))
                return {};
            jpeg_write_scanlines(&info, rows, JDIMENSION(count));
        }
        jpeg_finish_compress(&info);
        return std::move(compressor.destination.bytes);
    } catch (const EncoderError&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace

QByteArray encodeJpeg(const cv::Mat& pixels, int quality, const QByteArray& profile, unsigned dotsPerMetre)
{
    if (pixels.empty() || pixels.type() != CV_8UC3)
        return {};
    return encode(pixels.size(), quality, profile, dotsPerMetre, [&pixels](int top, int count, JSAMPROW* rows) {
        for (int index = 0; index < count; ++index)
            rows[index] = const_cast<JSAMPROW>(pixels.ptr(top + index));
        return true;
    });
}

QByteArray encodeJpeg(const BandedPicture& picture, int quality, const QByteArray& profile, unsigned dotsPerMetre)
{
    if (picture.empty() || picture.type != CV_8UC3)
        return {};
    // Tall enough for every core to have rows of its own, small beside the picture. The next band is made on the other
    // cores while the encoder works through this one.
    constexpr int kBandRows = 256;
    const int height = picture.size.height;
    std::array<cv::Mat, 2> bands;
    int bandTop = 0;
    const auto makeNext = [&](int top) {
        cv::Mat& band = bands[size_t(top / kBandRows % 2)];
        band.create(std::min(kBandRows, height - top), picture.size.width, CV_8UC3);
        return std::async(std::launch::async, [&picture, &band, top] { return picture.make(top, band); });
    };
    // Declared after the bands, so that it is waited for before they go.
    std::future<bool> next = makeNext(0);
    return encode(picture.size, quality, profile, dotsPerMetre, [&](int top, int count, JSAMPROW* rows) {
        const cv::Mat* band = &bands[size_t(bandTop / kBandRows % 2)];
        if (top == 0 || top + count > bandTop + band->rows) {
            if (!next.get())
                return false;
            bandTop = top;
            band = &bands[size_t(bandTop / kBandRows % 2)];
            if (bandTop + band->rows < height)
                next = makeNext(bandTop + band->rows);
        }
        for (int index = 0; index < count; ++index)
            rows[index] = const_cast<JSAMPROW>(band->ptr(top - bandTop + index));
        return true;
    });
}

} // namespace imaging::detail
