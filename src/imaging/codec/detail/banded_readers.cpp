#include "imaging/codec/detail/banded_readers.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/helper_side.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace imaging::detail {
namespace {

/// The file's bytes as libpng reads them; a read past the end is the library's "Read Error".
struct PngSource {
    const QByteArray* file;
    qsizetype at = 0;
};

void readPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (qsizetype(length) > source->file->size() - source->at)
        png_error(png, "Read Error");
    std::memcpy(data, source->file->constData() + source->at, length);
    source->at += qsizetype(length);
    // An interlaced picture hands over no band before its last pass: how far the file is read is the progress.
    helper::reportProgress(helper::kReadingStage, quint64(source->at));
}

[[noreturn]] void pngFailed(png_structp png, png_const_charp message)
{
    passOnMessage(FIF_PNG, message);
    png_longjmp(png, 1);
}

void pngWarned(png_structp, png_const_charp message)
{
    passOnMessage(FIF_PNG, message);
}

constexpr int kLeftToTheLibrary = -1;

/// The transformations that give the samples of the image library's decoding, and their type; kLeftToTheLibrary for
/// a layout that is left to it.
int configurePng(png_structp png, png_infop info, int flags)
{
    const int colour = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool appliesGamma = png_get_valid(png, info, PNG_INFO_gAMA) && !(flags & PNG_IGNOREGAMMA);
    int type = kLeftToTheLibrary;
    switch (colour) {
    case PNG_COLOR_TYPE_GRAY:
        // The library keeps fewer bits as indices of a grey palette, applying the gamma to those, and places a
        // transparent grey in its palette's table at the level of fewer bits.
        if (depth == 16 && !transparent) {
            type = CV_16UC1;
        } else if (depth == 16) {
            png_set_tRNS_to_alpha(png);
            png_set_gray_to_rgb(png);
            type = CV_16UC4;
        } else if (!transparent && (depth == 8 || depth == 1 || !appliesGamma)) {
            png_set_expand_gray_1_2_4_to_8(png);
            type = CV_8UC1;
        }
        break;
    case PNG_COLOR_TYPE_RGB:
        if (transparent)
            png_set_tRNS_to_alpha(png);
        type = CV_MAKETYPE(depth == 16 ? CV_16U : CV_8U, transparent ? 4 : 3);
        break;
    case PNG_COLOR_TYPE_PALETTE:
        png_set_palette_to_rgb(png);
        if (transparent)
            png_set_tRNS_to_alpha(png);
        type = transparent ? CV_8UC4 : CV_8UC3;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        png_set_gray_to_rgb(png);
        type = depth == 16 ? CV_16UC4 : CV_8UC4;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA: type = depth == 16 ? CV_16UC4 : CV_8UC4; break;
    default: break;
    }
    if (type == kLeftToTheLibrary)
        return type;
    if (CV_MAT_DEPTH(type) == CV_16U)
        png_set_swap(png);
    if (CV_MAT_CN(type) >= 3)
        png_set_bgr(png);
    double gamma = 0;
    if (appliesGamma && png_get_gAMA(png, info, &gamma)) {
        constexpr double kScreenGamma = 2.2;
        png_set_gamma(png, kScreenGamma, gamma);
    }
    png_read_update_info(png, info);
    return type;
}

/// The rows of the file into `sink`, a band of `band` at a time; false when libpng stopped at damage, or the sink
/// did. Only plain data lives here, for libpng leaves by a jump.
bool readPngRows(png_structp png, cv::Mat& band, int height, const BandSink& sink, bool& stopped)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int top = 0; top < height; top += band.rows) {
        const int rows = std::min(band.rows, height - top);
        for (int y = 0; y < rows; ++y)
            png_read_row(png, band.ptr(y), nullptr);
        if (!sink(top, band.rowRange(0, rows))) {
            stopped = true;
            return false;
        }
    }
    return true;
}

/// The rows of each pass of an interlaced file into `sink`; false when libpng stopped at damage, or the sink did.
bool readPngPasses(png_structp png, cv::Mat& row, cv::Size size, const PassSink& sink, bool& stopped)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    constexpr int kPasses = 7;
    for (int pass = 0; pass < kPasses; ++pass) {
        const auto columns = int(PNG_PASS_COLS(png_uint_32(size.width), pass)),
                   rows = int(PNG_PASS_ROWS(png_uint_32(size.height), pass));
        // libpng passes over the passes that hold no pixel.
        if (columns == 0 || rows == 0)
            continue;
        for (int y = 0; y < rows; ++y) {
            png_read_row(png, row.ptr(), nullptr);
            if (!sink(int(PNG_ROW_FROM_PASS_ROW(png_uint_32(y), pass)), int(PNG_PASS_START_COL(pass)),
                      1 << PNG_PASS_COL_SHIFT(pass), row.colRange(0, columns))) {
                stopped = true;
                return false;
            }
        }
    }
    return true;
}

/// The size and type of the file, with `png` set to read its rows; false for damage before them, or a layout left
/// to the library.
bool readPngHeader(png_structp png, png_infop info, int flags, cv::Size& size, int& type)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_benign_errors(png, 1);
    png_read_info(png, info);
    size = cv::Size(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
    type = configurePng(png, info, flags);
    return true;
}

} // namespace

int bandRowsFor(int width, int type)
{
    constexpr qint64 kBandBytes = 8 << 20;
    return int(std::max<qint64>(1, kBandBytes / std::max<qint64>(1, qint64(width) * CV_ELEM_SIZE(type))));
}

BandedRead readPngInBands(const QByteArray& file, int flags, const SinkFor& sinkFor, const PassSinkFor& passSinkFor)
{
    PngSource source{&file};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return BandedRead::NotInBands;
    }
    png_set_read_fn(png, &source, readPngBytes);
    cv::Size size;
    int type = kLeftToTheLibrary;
    BandedRead read = BandedRead::NotInBands;
    if (!readPngHeader(png, info, flags, size, type)) {
        read = BandedRead::Failed;
    } else if (type != kLeftToTheLibrary && isPlausible(size) &&
               png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        if (const PassSink sink = passSinkFor(size, type)) {
            cv::Mat row(1, size.width, type);
            bool stopped = false;
            read = readPngPasses(png, row, size, sink, stopped) ? BandedRead::Read : BandedRead::Failed;
        }
    } else if (type != kLeftToTheLibrary && isPlausible(size)) {
        if (const BandSink sink = sinkFor(size, type)) {
            cv::Mat band = allocatePicture({size.width, std::min(size.height, bandRowsFor(size.width, type))}, type);
            bool stopped = false;
            read = readPngRows(png, band, size.height, sink, stopped) ? BandedRead::Read : BandedRead::Failed;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return read;
}

} // namespace imaging::detail
