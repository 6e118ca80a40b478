/*
 * Checks the Radiance writer at two levels: the run coder alone, against bytes spelled out, and
 * whole files. For the latter savedBody saves a two-row picture and strips the checked header,
 * leaving bytes to compare or count. Its scratch file stays behind, and the read-back test loads
 * it.
 */
#include "imaging/codec/radiance_writer.h"

#include "imaging/codec/picture_file.h"
#include "imaging/core/radiance.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>

using namespace fixtures;
using namespace imaging;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes encoded(const Bytes& bytes)
{
    QByteArray out;
    RGBE_WriteBytes_RLE(out, bytes);
    return {out.begin(), out.end()};
}

/// Saves two rows of one colour under one luminance, and answers what follows the header.
Bytes savedBody(int width, cv::Vec3f rgb, float luminance)
{
    const cv::Mat planar(2, width, CV_32FC3);
    // Planes lie blue first but rgb is red first, so plane 0 takes rgb[2].
    for (int plane = 0; plane < 3; ++plane)
        planeOf(planar, plane) = rgb[2 - plane];
    EXPECT_TRUE(saveHdr(planar, scratchPath("a.hdr"), cv::Mat(2, width, CV_32F, cv::Scalar(luminance))));

    const QByteArray header =
        "#?RADIANCE\nGenerated with software from Vantrel, LLC\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X " +
        QByteArray::number(width) + '\n';
    const QByteArray file = readFile(scratchPath("a.hdr"));
    EXPECT_EQ(file.left(header.size()), header);
    return {file.begin() + header.size(), file.end()};
}

} // namespace

TEST(RadianceWriter, CodesRunsAndDumps)
{
    // A count above 128 is a run of count - 128, so 133, 4 is five 4s; a lower one precedes bytes
    // as they stand.
    EXPECT_EQ(encoded({4, 4, 4, 4, 4, 6, 6, 6, 6, 6, 6, 2}), (Bytes{133, 4, 134, 6, 1, 2}));
    // A run holds 127 at most: 300 = 127 + 127 + 46, and the last count is 128 + 46 = 174.
    EXPECT_EQ(encoded(Bytes(300, 7)), (Bytes{255, 7, 255, 7, 174, 7}));
    EXPECT_EQ(encoded({1, 1, 2, 2, 2, 2, 2, 2}), (Bytes{130, 1, 134, 2}));
    EXPECT_EQ(encoded({9, 9, 9, 1, 2, 3, 3, 3}), (Bytes{8, 9, 9, 9, 1, 2, 3, 3, 3}));

    Bytes distinct(200);
    std::iota(distinct.begin(), distinct.end(), 0);
    Bytes dumps = distinct;
    // The later count goes in first, since inserting at the front would shift offset 128.
    dumps.insert(dumps.begin() + 128, 72);
    dumps.insert(dumps.begin(), 128);
    EXPECT_EQ(encoded(distinct), dumps);
}

TEST(RadianceWriter, EncodesPixelsAndClampsWhatTheFormatCannotHold)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const auto pixel = [](cv::Vec3f rgb, float luminance) {
        const Bytes body = savedBody(1, rgb, luminance);
        return Bytes(body.begin(), body.begin() + 4);
    };
    // Colour times luminance gives 1, 0.5, 0.25. As 1 is 0.5 * 2^1, the shared exponent is 128 + 1
    // and red is 0.5 * 256 = 128.
    EXPECT_EQ(pixel({2, 1, 0.5}, 0.5), (Bytes{128, 64, 32, 129}));
    EXPECT_EQ(pixel({0.3f, 0, 0}, 1), (Bytes{153, 0, 0, 127}));
    EXPECT_EQ(pixel({1e-33f, 0, 0}, 1), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(pixel({-5, 1, std::numeric_limits<float>::quiet_NaN()}, 1), (Bytes{0, 128, 0, 129}));
    EXPECT_EQ(pixel({kInfinity, 1, 1}, 1), (Bytes{255, 0, 0, 255}));
}

TEST(RadianceWriter, FlatAndCodedScanlinesReadBackExactly)
{
    for (const auto& [width, bytesPerRow] : {std::pair{7, 28u}, {8, 12u}, {300, 28u}}) {
        // Seven pixels are stored flat, 7 * 4 = 28 bytes. From 8 on, a 4-byte marker precedes four
        // channels of runs: 4 + 4 * 2 = 12, and at 300, with three runs each, 4 + 4 * 6 = 28.
        EXPECT_EQ(savedBody(width, {1, 0.5, 0.25}, 1).size(), 2 * bytesPerRow);
        const cv::Mat expected(2, width, CV_32FC3, cv::Scalar(0.25, 0.5, 1));
        EXPECT_EQ(maxDifference(PictureFile(scratchPath("a.hdr")).load().pixels, expected), 0) << width;
    }
}

TEST(RadianceWriter, RefusesAPictureWithoutRadiance)
{
    const QString path = writeFile("a.hdr", "precious");
    const cv::Mat luminance = cv::Mat::ones(2, 2, CV_32F), planar = cv::Mat::zeros(2, 2, CV_32FC3);
    EXPECT_FALSE(saveHdr(testPhoto({2, 2}), path, luminance));
    EXPECT_FALSE(saveHdr(planar, path, {}));
    EXPECT_FALSE(saveHdr(planar, path, luminance.row(0)));
    EXPECT_FALSE(saveHdr(planar, path + "/b.hdr", luminance));
    EXPECT_EQ(readFile(path), "precious");
}
