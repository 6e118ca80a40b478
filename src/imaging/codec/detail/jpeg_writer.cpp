#include "imaging/codec/detail/jpeg_writer.h"

#include "imaging/codec/detail/jpeg_bands.h"
#include "imaging/core/parallel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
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

/// Rows of a band that is encoded by itself: a multiple of the height of the encoder's units of coding, at most 16.
constexpr int kBandRows = 32;
constexpr int kEncodingThreads = 8;

std::optional<JpegBandCode> encodedBand(const cv::Mat& band, int top, int quality, const QByteArray& profile,
                                        unsigned dotsPerMetre)
{
    const QByteArray file = encode(band.size(), quality, top == 0 ? profile : QByteArray(), dotsPerMetre,
                                   [&band](int bandTop, int count, JSAMPROW* rows) {
                                       for (int index = 0; index < count; ++index)
                                           rows[index] = const_cast<JSAMPROW>(band.ptr(bandTop + index));
                                       return true;
                                   });
    return file.isEmpty() ? std::nullopt : JpegBandCode::read(file);
}

/// Encodes bands of the picture each by itself, on several cores, and joins them into its file as they come in order;
/// empty when `bandAt` cannot give a band, which it is asked for with the band's first row and its height.
QByteArray encodeInBands(cv::Size size, int quality, const QByteArray& profile, unsigned dotsPerMetre,
                         const std::function<bool(int top, int rows, cv::Mat& band)>& bandAt)
{
    JpegBandJoiner joiner(size.height);
    const bool joined =
        makeInOrder<JpegBandCode>((size.height + kBandRows - 1) / kBandRows, kEncodingThreads,
                                  [&](int index) -> std::optional<JpegBandCode> {
                                      const int top = index * kBandRows;
                                      cv::Mat band;
                                      if (!bandAt(top, std::min(kBandRows, size.height - top), band))
                                          return std::nullopt;
                                      return encodedBand(band, top, quality, profile, dotsPerMetre);
                                  },
                                  [&joiner](int, JpegBandCode code) { return joiner.add(std::move(code)); });
    return joined ? joiner.finish() : QByteArray();
}

} // namespace

// The encoder works on one core: bands of the picture are encoded by themselves on all of them, and joined.
QByteArray encodeJpeg(const cv::Mat& pixels, int quality, const QByteArray& profile, unsigned dotsPerMetre)
{
    if (pixels.empty() || pixels.type() != CV_8UC3)
        return {};
    if (pixels.rows > kBandRows) {
        QByteArray file =
            encodeInBands(pixels.size(), quality, profile, dotsPerMetre, [&pixels](int top, int rows, cv::Mat& band) {
                band = pixels.rowRange(top, top + rows);
                return true;
            });
        if (!file.isEmpty())
            return file;
    }
    return encode(pixels.size(), quality, profile, dotsPerMetre, [&pixels](int top, int count, JSAMPROW* rows) {
        for (int index = 0; index < count; ++index)
            rows[index] = const_cast<JSAMPROW>(pixels.ptr(top + index));
        return true;
    });
}

// Each thread makes a band, one at a time as the picture asks, and encodes it while the others make theirs: only a band
// for each thread is held beside the picture's coded data.
QByteArray encodeJpeg(const BandedPicture& picture, int quality, const QByteArray& profile, unsigned dotsPerMetre)
{
    if (picture.empty() || picture.type != CV_8UC3)
        return {};
    return encodeInBands(picture.size, quality, profile, dotsPerMetre, madeForThreads(picture));
}

} // namespace imaging::detail
