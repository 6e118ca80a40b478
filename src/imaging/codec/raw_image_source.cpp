/*
 * Develops a RAW picture once, keeps it as linear 16-bit BGR, and serves regions of it in a chosen
 * output colour space. load() must succeed before pixels can be read; setColorParam() only swaps
 * the matrix, so it can be called at any time between reads without developing again. getImage()
 * gives linear planes, while encodedImage() goes through the same matrix and then a lookup table.
 * The abort flag is polled between the stages of loading and while encoding, but not in
 * getImage().
 */
#include "imaging/codec/raw_image_source.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/picture_file.h"
#include "imaging/core/parallel.h"

#include <algorithm>
#include <cmath>

namespace imaging {
namespace {

/// Demosaicing has too few neighbours this close to the edge.
constexpr int kBorder = 4;
constexpr int kLevels = 65536;

struct OutputSpace {
    const char* name;
    float fromSrgb[9];
};

// Row-major matrices over linear red, green and blue. Each row sums to 1, so equal components stay
// equal and greys remain neutral; no coefficient is negative, so no result falls below 0.
constexpr OutputSpace kOutputSpaces[] = {
    {"AdobeRGB", {0.7151f, 0.2849f, 0, 0, 1, 0, 0, 0.0412f, 0.9588f}},
    {"Prophoto", {0.5293f, 0.3301f, 0.1406f, 0.0984f, 0.8734f, 0.0282f, 0.0169f, 0.1177f, 0.8654f}},
    {"WideGamut", {0.5931f, 0.4047f, 0.0022f, 0.0954f, 0.8432f, 0.0614f, 0.0116f, 0.0691f, 0.9193f}},
};

} // namespace

RawImageSource::Status RawImageSource::load(const QString& path, const Progress& progress)
{
    return load(PictureFile(path, m_abort), progress);
}

RawImageSource::Status RawImageSource::load(const PictureFile& file, const Progress& progress)
{
    const auto report = [&progress](std::initializer_list<int> percentages) {
        if (progress)
            std::ranges::for_each(percentages, progress);
    };

    // Dropped before any check, so that a load that fails or is aborted leaves a size of 0 x 0 and
    // not the previous picture.
    m_developed.release();
    report({10});
    if (aborted())
        return Status::Aborted;
    if (!file.isOpen())
        return Status::CannotOpen;
    if (!file.isRaw())
        return Status::Unsupported;

    // The library develops in one call, so the stages can only be reported around it.
    report({30, 35, 40});
    const cv::Mat developed = aborted() ? cv::Mat() : file.load().pixels;
    // The flag may have been set while the library was working, so it is asked again before the
    // result is judged.
    if (aborted())
        return Status::Aborted;
    if (developed.type() != CV_16UC3 || std::min(developed.cols, developed.rows) <= 2 * kBorder)
        return Status::Unsupported;
    // A view without a copy: 6000 columns become 5992, starting at the fifth. Its rows keep the
    // stride of the full picture, so pixels have to be reached through row pointers.
    m_developed = developed({kBorder, developed.rows - kBorder}, {kBorder, developed.cols - kBorder});
    report({60, 70, 80});
    return Status::Loaded;
}

void RawImageSource::getFullSize(int& width, int& height, int) const
{
    width = m_developed.cols;
    height = m_developed.rows;
}

void RawImageSource::setColorParam(const QString& colourSpace, int)
{
    // Starting from the identity makes "sRGB", and also a name that is not in the table, mean no
    // conversion, whatever was chosen before.
    m_toOutput = cv::Matx33f::eye();
    for (const OutputSpace& space : kOutputSpaces)
        if (colourSpace == space.name)
            m_toOutput = cv::Matx33f(space.fromSrgb);
}

cv::Vec3w RawImageSource::toOutput(const cv::Vec3w& bgr) const
{
    // Swaps BGR to RGB for the matrix. The conversion back to 16 bits rounds and saturates, which
    // catches sums slightly above 65535.
    return m_toOutput * cv::Vec3f(bgr[2], bgr[1], bgr[0]);
}

void RawImageSource::getImage(int, const Image16& image, const PreviewProps& region) const
{
    // The division drops a remainder: 101 columns with a skip of 2 give 50 pixels, read from
    // columns 0 to 98, so the last read stays inside the region.
    CV_Assert(region.skip > 0 && image.width == region.width / region.skip &&
              image.height == region.height / region.skip);
    const cv::Mat source = m_developed(cv::Rect(region.x, region.y, region.width, region.height));
    forEachRow(image.height, [&](int y) {
        const auto* row = source.ptr<cv::Vec3w>(y * region.skip);
        for (int x = 0; x < image.width; ++x) {
            const cv::Vec3w rgb = toOutput(row[x * region.skip]);
            image.red[y][x] = rgb[0];
            image.green[y][x] = rgb[1];
            image.blue[y][x] = rgb[2];
        }
    });
}

double RawImageSource::getGamma(double)
{
    m_gammaTable.resize(kLevels);
    for (int level = 0; level < kLevels && !aborted(); ++level) {
        // Dividing by 65536 keeps the input below 1, so the encoded value times 65536 still fits
        // 16 bits. Level 32768 is 0.5 and becomes about 0.73536, which encodedImage() stores as
        // 48192.
        const double linear = double(level) / kLevels;
        m_gammaTable[level] = float(linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055);
    }
    return 2.0;
}

cv::Mat RawImageSource::encodedImage(const PreviewProps& region)
{
    const cv::Size size(region.width / region.skip, region.height / region.skip);
    if (size.empty() || m_developed.empty() || aborted())
        return {};
    getGamma(0);
    std::vector<std::uint16_t> encoded(kLevels);
    for (int level = 0; level < kLevels; ++level)
        encoded[level] = std::uint16_t(m_gammaTable[level] * kLevels);

    // What getImage() gives, encoded as it is made, in one pass.
    cv::Mat result = detail::allocatePicture(size, CV_16UC3);
    const cv::Mat source = m_developed(cv::Rect(region.x, region.y, region.width, region.height));
    forEachBand(size.height, [&](int begin, int end) {
        for (int y = begin; y < end && !aborted(); ++y) {
            const auto* from = source.ptr<cv::Vec3w>(y * region.skip);
            auto* to = result.ptr<cv::Vec3w>(y);
            for (int x = 0; x < size.width; ++x) {
                const cv::Vec3w rgb = toOutput(from[x * region.skip]);
                // The matrix works on linear light, so the curve comes after it. Here the order
                // returns to BGR.
                to[x] = {encoded[rgb[2]], encoded[rgb[1]], encoded[rgb[0]]};
            }
        }
    });
    // An abort can leave the table or some rows unfilled, so the whole picture is discarded.
    return aborted() ? cv::Mat() : result;
}

} // namespace imaging
