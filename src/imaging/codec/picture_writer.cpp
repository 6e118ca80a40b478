#include "imaging/codec/picture_writer.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/jpeg_bands.h"
#include "imaging/codec/detail/jpeg_writer.h"
#include "imaging/codec/detail/metadata.h"
#include "imaging/codec/detail/png_writer.h"
#include "imaging/codec/detail/tiff_stand_ins.h"
#include "imaging/codec/detail/tiff_writer.h"
#include "imaging/codec/picture_file.h"
#include "imaging/codec/samples.h"
#include "platform/atomic_write.h"
#include "platform/picture_formats.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <malloc.h>
#include <memory>

namespace imaging {
namespace {

/// The encoder of each format that is written here; the formats' rows say which endings choose it.
struct Encoder {
    PictureFormat format;
    FileFormat encoder;
};

constexpr Encoder kEncoders[] = {{PictureFormat::Tiff, FileFormat::Tiff},
                                 {PictureFormat::Png, FileFormat::Png},
                                 {PictureFormat::Bmp, FileFormat::Bmp},
                                 {PictureFormat::Jpeg, FileFormat::Jpeg}};

/// Whether a file of the format holds a picture of this size so that it can be read again: JPEG decoders read at most
/// so many rows and columns, and a BMP file, and a TIFF file of 16-bit samples, which are not compressed, count their
/// bytes in 32 bits.
bool canHold(FileFormat format, cv::Size size, bool sixteenBit)
{
    constexpr std::int64_t kLargestCounted = std::numeric_limits<std::uint32_t>::max();
    constexpr std::int64_t kRoom = 64 << 20; // for the header, the profile and the metadata
    const std::int64_t width = size.width, height = size.height;
    switch (format) {
    case FileFormat::Jpeg: return std::max(width, height) <= detail::kLargestJpegSide;
    case FileFormat::Bmp: return (width * 3 + 3) / 4 * 4 * height + kRoom <= kLargestCounted;
    case FileFormat::Tiff: return !sixteenBit || width * height * 6 + kRoom <= kLargestCounted;
    case FileFormat::Png: break;
    }
    return true;
}

/// Pixels ready for the encoder, and the profile that they are in.
struct Prepared {
    cv::Mat pixels; ///< 8-bit where a 16-bit file is to hold them times 256, which the encoder widens as it copies
    int depth = CV_8U;
    ColourSpace space = ColourSpace::Srgb;
    QByteArray profile = {};
};

cv::Mat withThreeChannels(const cv::Mat& image)
{
    if (image.channels() == 3)
        return image;
    cv::Mat result;
    cv::cvtColor(image, result, image.channels() == 1 ? cv::COLOR_GRAY2BGR : cv::COLOR_BGRA2BGR);
    return result;
}

cv::Mat withDepth(const cv::Mat& image, int depth)
{
    if (image.depth() == depth)
        return image;
    if (depth == CV_8U)
        return highBytes(image);
    cv::Mat result;
    image.convertTo(result, CV_16U, 256);
    return result;
}

Prepared prepare(const cv::Mat& image, FileFormat format, const SaveOptions& options)
{
    const bool deep = options.sixteenBit && (format == FileFormat::Tiff || format == FileFormat::Png);
    const int depth = deep ? CV_16U : CV_8U;
    const cv::Mat pixels = withThreeChannels(image);
    // Only the TIFF encoder widens on the way: the picture need not be held at twice its size as well.
    const auto sized = [&](const cv::Mat& picture) {
        return format == FileFormat::Tiff && picture.depth() == CV_8U ? picture : withDepth(picture, depth);
    };
    if (!options.colourSpace || format == FileFormat::Bmp)
        return {.pixels = sized(pixels), .depth = depth};

    const QByteArray srgb = readProfile(ColourSpace::Srgb);
    if (const ColourSpace space = *options.colourSpace;
        space == ColourSpace::AdobeRgb || space == ColourSpace::ProPhoto) {
        const QByteArray profile = readProfile(space);
        if (const cv::Mat converted = convertColours(pixels, srgb, profile, depth, options.intent); !converted.empty())
            return {.pixels = converted, .depth = depth, .space = space, .profile = profile};
    }
    return {.pixels = sized(pixels), .depth = depth, .profile = srgb};
}

/// The qualities of FreeImage's flags, which wrote the files before.
int jpegQuality(JpegQuality quality)
{
    switch (quality) {
    case JpegQuality::High: return 100;
    case JpegQuality::Low: return 50;
    case JpegQuality::Middle: break;
    }
    return 75;
}

std::optional<unsigned> dotsPerMetreOf(const SaveOptions& options)
{
    constexpr double kMetresPerInch = 0.0254;
    if (!options.dotsPerInch)
        return std::nullopt;
    return unsigned(std::lround(*options.dotsPerInch / kMetresPerInch));
}

detail::PngPacking pngPacking(const SaveOptions& options)
{
    return options.uncompressedPng ? detail::PngPacking::Stored
           : options.interlacedPng ? detail::PngPacking::Interlaced
                                   : detail::PngPacking::Deflated;
}

detail::TiffPacking tiffPacking(const SaveOptions& options)
{
    constexpr detail::TiffPacking kPackings[] = {detail::TiffPacking::Usual, detail::TiffPacking::PackBits,
                                                 detail::TiffPacking::Deflate};
    return kPackings[static_cast<int>(options.tiffStrips)];
}

QByteArray encodePixels(Prepared& prepared, FileFormat format, const SaveOptions& options)
{
    const std::optional<unsigned> dotsPerMetre = dotsPerMetreOf(options);
    // The library's PNG encoder works on one core, and took most of the time of a save.
    if (format == FileFormat::Png)
        return detail::encodePng(prepared.pixels, prepared.profile, dotsPerMetre, pngPacking(options));
    if (format == FileFormat::Jpeg)
        return detail::encodeJpeg(prepared.pixels, jpegQuality(options.quality), prepared.profile,
                                  dotsPerMetre.value_or(detail::kDefaultDotsPerMetre));
    if (format == FileFormat::Tiff)
        return detail::encodeTiff(prepared.pixels, prepared.depth == CV_16U, prepared.profile,
                                  dotsPerMetre.value_or(detail::kDefaultDotsPerMetre), tiffPacking(options));

    const detail::Bitmap bitmap = detail::toBitmap(prepared.pixels, prepared.depth);
    if (!bitmap)
        return {};
    if (!prepared.profile.isEmpty())
        FreeImage_CreateICCProfile(bitmap.get(), prepared.profile.data(), long(prepared.profile.size()));
    if (dotsPerMetre) {
        FreeImage_SetDotsPerMeterX(bitmap.get(), *dotsPerMetre);
        FreeImage_SetDotsPerMeterY(bitmap.get(), *dotsPerMetre);
    }

    return detail::encodeBitmap(bitmap.get(), FIF_BMP, BMP_DEFAULT);
}

/// Writes a file with the pixels that it leaves out: in the room that it has for them, or in place of stand-ins.
using PixelStream = std::function<bool(const char* bytes, qsizetype size, QIODevice& out)>;

/// An encoded file and the colour space of its pixels. Where the encoder left the pixels out, `stream` writes the file
/// with them as they are made.
struct Encoded {
    QByteArray file;
    ColourSpace space = ColourSpace::Srgb;
    PixelStream stream = {};
};

/// Gives the file of a format; it lets go of any copy it made of the pixels that `stream` does not need.
using PixelEncoder = std::function<Encoded(FileFormat format)>;
/// Writes a finished file out, through `stream` when it is given; it may change its bytes, but not their number.
using FileUser = std::function<bool(char* bytes, qsizetype size, const PixelStream& stream)>;

/// Hands `use` the file of the pixels, with the metadata of the photo copied in, and answers what it does. False
/// without a word to `use` when the pixels cannot be encoded.
bool encode(cv::Size size, FileFormat format, const SaveOptions& options, const PixelEncoder& encodePixels,
            const FileUser& use)
{
    // The photo whose metadata is copied is read while the pixels are encoded, which is done on one core. Its bytes
    // are let go at once, so as not to be held beside the new file.
    std::future<PhotoMetadata> reading;
    if (format != FileFormat::Bmp && !options.metadataSource.isEmpty()) {
        reading = std::async(std::launch::async, [path = options.metadataSource] {
            PhotoMetadata read = photoMetadataOf(path);
            // Once a block that size has been freed, the allocator serves the next from a thread's arena and keeps it
            // when it is freed; the file's bytes would then stay resident beside the new file.
            malloc_trim(0);
            return read;
        });
    }
    Encoded encoded = encodePixels(format);
    if (encoded.file.isEmpty())
        return false;
    const auto finishAndUse = [&](char* bytes, qsizetype size) { return use(bytes, size, encoded.stream); };
    if (!reading.valid())
        return finishAndUse(encoded.file.data(), encoded.file.size());

    const PhotoMetadata source = reading.get();
    const detail::Rendition rendition{
        .size = size, .upright = source.upright, .dotsPerInch = options.dotsPerInch, .colourSpace = encoded.space};
    if (format == FileFormat::Tiff) {
        // The library lays a TIFF file out anew, strips and all: it is given the file with stand-ins for its strips,
        // and the strips take their place as the file is written, so that they are never copied, nor made resident
        // where the file only has room for them.
        const std::optional<QByteArray> standIns = detail::withStandIns(encoded.file);
        const QByteArray laidOut = standIns ? source.metadata->addedTo(*standIns, rendition) : QByteArray();
        if (standIns && laidOut.isEmpty())
            return finishAndUse(encoded.file.data(), encoded.file.size());
        if (std::optional<QByteArray> head = detail::headWithStrips(laidOut, encoded.file)) {
            const auto writeFile = [&encoded](QIODevice& out) {
                if (encoded.stream)
                    return encoded.stream(encoded.file.constData(), encoded.file.size(), out);
                return out.write(encoded.file) == encoded.file.size();
            };
            return use(head->data(), head->size(), [&](const char* bytes, qsizetype length, QIODevice& out) {
                return detail::writeWithStrips(QByteArrayView(bytes, length), encoded.file, writeFile, out);
            });
        }
    }
    return source.metadata->handInto(std::move(encoded.file), rendition, finishAndUse);
}

/// Whether the pixels go into the file as they are, in sRGB, so that they need never be held whole.
bool takesPixelsAsTheyAre(FileFormat format, const SaveOptions& options)
{
    return (format == FileFormat::Jpeg || format == FileFormat::Tiff ||
            (format == FileFormat::Png && !options.sixteenBit)) &&
           (!options.colourSpace ||
            (*options.colourSpace != ColourSpace::AdobeRgb && *options.colourSpace != ColourSpace::ProPhoto));
}

bool write(cv::Size size, const QString& path, const SaveOptions& options, QString* error,
           const PixelEncoder& encodePixels)
{
    const auto fail = [error](const char* reason) {
        if (error)
            *error = reason;
        return false;
    };
    const std::optional<FileFormat> format = formatForPath(path);
    if (!format)
        return fail("Pictures cannot be written in this format");
    if (!canHold(*format, size, options.sixteenBit))
        return fail("The picture is too large for this format");

    bool isEncoded = false;
    const auto writeOut = [&](char* bytes, qsizetype size, const PixelStream& stream) {
        if (!stream) {
            isEncoded = true;
            return platform::writeFileAtomically(path, QByteArrayView(bytes, size), error);
        }
        // The file keeps a failed write, and says it; any other failure is one of the pixels.
        bool madePixels = true;
        const bool written = platform::writeFileAtomically(
            path,
            [&](QIODevice& file) {
                madePixels = stream(bytes, size, file) || platform::hasFailed(file);
                return madePixels;
            },
            error);
        isEncoded = madePixels;
        return written;
    };
    try {
        if (encode(size, *format, options, encodePixels, writeOut))
            return true;
    } catch (const std::exception&) { // out of memory
    }
    return isEncoded ? false : fail("The picture cannot be encoded");
}

} // namespace

std::optional<FileFormat> formatForPath(const QString& path)
{
    if (const PictureFormatRow* row = platform::writtenFormatOf(path))
        for (const Encoder& encoder : kEncoders)
            if (encoder.format == row->format)
                return encoder.encoder;
    return std::nullopt;
}

bool savePicture(const cv::Mat& image, const QString& path, const SaveOptions& options, QString* error)
{
    if (image.empty() || (image.depth() != CV_8U && image.depth() != CV_16U)) {
        if (error)
            *error = "There is no 8-bit or 16-bit picture to write";
        return false;
    }
    return write(image.size(), path, options, error, [&](FileFormat format) -> Encoded {
        Prepared prepared = prepare(image, format, options);
        // A 16-bit TIFF file is written as its rows are made, so as not to be held whole: it is laid out with room for
        // them that is never touched.
        if (format == FileFormat::Tiff && prepared.depth == CV_16U && options.tiffStrips == TiffStrips::Usual) {
            const unsigned dotsPerMetre = dotsPerMetreOf(options).value_or(detail::kDefaultDotsPerMetre);
            return {.file = detail::layOutTiff(prepared.pixels.size(), prepared.profile, dotsPerMetre),
                    .space = prepared.space,
                    .stream = [pixels = prepared.pixels](const char* bytes, qsizetype size, QIODevice& out) {
                        return detail::writeTiff(bytes, size, pixels, out);
                    }};
        }
        return {.file = encodePixels(prepared, format, options), .space = prepared.space};
    });
}

bool savePicture(const BandedPicture& picture, const QString& path, const SaveOptions& options, QString* error)
{
    const std::optional<FileFormat> format = formatForPath(path);
    if (!picture.empty() && format && canHold(*format, picture.size, options.sixteenBit) &&
        !takesPixelsAsTheyAre(*format, options))
        return savePicture(picture.whole(), path, options, error);
    if (picture.empty() || picture.type != CV_8UC3) {
        if (error)
            *error = "There is no 8-bit or 16-bit picture to write";
        return false;
    }
    return write(picture.size, path, options, error, [&](FileFormat format) -> Encoded {
        const QByteArray profile = options.colourSpace ? readProfile(ColourSpace::Srgb) : QByteArray();
        const unsigned dotsPerMetre = dotsPerMetreOf(options).value_or(detail::kDefaultDotsPerMetre);
        if (format == FileFormat::Jpeg)
            return {.file = detail::encodeJpeg(picture, jpegQuality(options.quality), profile, dotsPerMetre)};
        if (format == FileFormat::Png)
            return {.file = detail::encodePng(picture, profile, dotsPerMetreOf(options), pngPacking(options))};
        // As for a whole picture, a 16-bit file is written as its rows are made.
        if (options.sixteenBit && options.tiffStrips == TiffStrips::Usual) {
            return {.file = detail::layOutTiff(picture.size, profile, dotsPerMetre),
                    .stream = [&picture](const char* bytes, qsizetype size, QIODevice& out) {
                        return detail::writeTiff(bytes, size, picture, out);
                    }};
        }
        return {.file = detail::encodeTiff(picture, options.sixteenBit, profile, dotsPerMetre, tiffPacking(options))};
    });
}

} // namespace imaging
