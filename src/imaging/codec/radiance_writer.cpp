/*
 * Turns planar float radiance into the bytes of a Radiance picture and hands them to an atomic
 * file write. saveHdr() checks the matrices, then encodeRadiance() works through bands of rows in
 * parallel: samples are multiplied by luminance, clamped, packed into four bytes per pixel and
 * run-length coded. Coded scanlines differ in length, so they are collected by row number and
 * joined behind the text header once all are done.
 */
#include "imaging/codec/radiance_writer.h"

#include "imaging/core/parallel.h"
#include "imaging/core/radiance.h"
#include "platform/atomic_write.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace imaging {
namespace {

constexpr std::size_t kShortestRun = 4, kLongestRun = 127, kLongestDump = 128;
constexpr std::size_t kRunCode = 128;
constexpr int kNarrowestCoded = 8, kWidestCoded = 32767;

using Rgbe = std::array<std::uint8_t, 4>;

/// Brings a sample into the range that the format can hold; what is not a number becomes 0.
float encodable(float sample)
{
    // This equals 0.99609375 x 2^127, for which toRgbe() stores 255 with exponent byte 127 + 128 =
    // 255. From 2^128 upwards the exponent would no longer fit its byte; infinity is cut down to
    // this value as well.
    constexpr float kLargest = 0x1.fep126f;
    return sample > 0 ? std::min(sample, kLargest) : 0;
}

Rgbe toRgbe(float red, float green, float blue)
{
    const float largest = std::max({red, green, blue});
    if (largest <= 1e-32)
        return {};
    int exponent = 0;
    std::frexp(largest, &exponent);
    // Brings the largest component into 128..255, and the other two share its exponent. For 1.0,
    // frexp() gives 0.5 x 2^1, so the scale is 2^7 and the stored bytes are 128 and exponent 129.
    const double scale = std::ldexp(1.0, 8 - exponent);
    return {std::uint8_t(red * scale), std::uint8_t(green * scale), std::uint8_t(blue * scale),
            std::uint8_t(exponent + 128)};
}

QByteArray encodeScanline(std::span<const Rgbe> pixels, std::vector<std::uint8_t>& component)
{
    const int width = int(pixels.size());
    if (width < kNarrowestCoded || width > kWidestCoded)
        return {reinterpret_cast<const char*>(pixels.data()), qsizetype(pixels.size_bytes())};

    QByteArray line;
    // A coded scanline opens with 2, 2 and the width, high byte first: 1000 pixels give 2, 2, 3,
    // 232. The width limit of 32767 keeps the third byte below 128.
    line.append(2).append(2).append(char(width >> 8)).append(char(width & 0xFF));
    for (std::size_t index = 0; index < Rgbe().size(); ++index) {
        // Each component is coded as a row of its own, all reds first and all exponents last.
        // `component` must already be as long as the scanline.
        std::ranges::transform(pixels, component.begin(), [index](const Rgbe& pixel) { return pixel[index]; });
        RGBE_WriteBytes_RLE(line, component);
    }
    return line;
}

QByteArray encodeRadiance(const cv::Mat& planar, const cv::Mat& luminance)
{
    const cv::Mat blue = planeOf(planar, 0), green = planeOf(planar, 1), red = planeOf(planar, 2);
    std::vector<QByteArray> lines(planar.rows);
    forEachBand(planar.rows, [&](int begin, int end) {
        std::vector<Rgbe> pixels(planar.cols);
        std::vector<std::uint8_t> component(planar.cols);
        for (int y = begin; y < end; ++y) {
            for (int x = 0; x < planar.cols; ++x) {
                const auto radiance = [&](const cv::Mat& plane) {
                    return encodable(plane.at<float>(y, x) * luminance.at<float>(y, x));
                };
                pixels[x] = toRgbe(radiance(red), radiance(green), radiance(blue));
            }
            // Each row writes only its own slot, so the bands need no lock and the order survives.
            lines[y] = encodeScanline(pixels, component);
        }
    });

    QByteArray file = "#?RADIANCE\nGenerated with software from Vantrel, LLC\nFORMAT=32-bit_rle_rgbe\n\n";
    file += "-Y " + QByteArray::number(planar.rows) + " +X " + QByteArray::number(planar.cols) + '\n';
    for (const QByteArray& line : lines)
        file += line;
    return file;
}

} // namespace

bool saveHdr(const cv::Mat& planar, const QString& path, const cv::Mat& luminance, QString* error)
{
    if (planar.empty() || planar.type() != CV_32FC3 || !planar.isContinuous() || luminance.type() != CV_32FC1 ||
        luminance.size() != planar.size()) {
        if (error)
            *error = "The picture holds no merged radiance";
        return false;
    }
    return platform::writeFileAtomically(path, encodeRadiance(planar, luminance), error);
}

void RGBE_WriteBytes_RLE(QByteArray& out, std::span<const std::uint8_t> bytes)
{
    const auto runAt = [bytes](std::size_t start) {
        std::size_t length = 0;
        while (length < kLongestRun && start + length < bytes.size() && bytes[start + length] == bytes[start])
            ++length;
        return length;
    };
    const auto writeRun = [&](std::size_t start, std::size_t length) {
        // Runs span 2 to 127 bytes, so their codes are 130..255 and cannot be mistaken for a dump
        // length of 1..128.
        out.append(char(kRunCode + length)).append(char(bytes[start]));
    };

    for (std::size_t done = 0; done < bytes.size();) {
        std::size_t start = done, run = 0, previous = 0;
        do {
            start += run;
            previous = run;
            // Steps over short runs until a long one or the end, where runAt() answers 0.
            // `previous` keeps the length of the run just before `start`.
            run = runAt(start);
        } while (run < kShortestRun && start < bytes.size());

        // A short run is only worth its own code when nothing else precedes the long one.
        if (previous > 1 && previous == start - done) {
            // For 5 5 7 7 7 7 the stretch before the long run is one run of 2, written as 130, 5.
            // As a dump it would take three bytes.
            writeRun(done, previous);
            done = start;
        }
        while (done < start) {
            const std::size_t length = std::min(start - done, kLongestDump);
            out.append(char(length)).append(reinterpret_cast<const char*>(&bytes[done]), qsizetype(length));
            done += length;
        }
        if (run >= kShortestRun) {
            writeRun(start, run);
            done += run;
        }
    }
}

} // namespace imaging
