// Writes valid pictures of hundreds of megapixels in small files, a row at a time, to see what opening them costs:
//   bigpictures KIND WIDTH HEIGHT PATH
// KIND is grey8 (PNG, 8-bit grey), rgb16 (PNG, 16-bit colour), radiance (Radiance, run-length coded) or half (OpenEXR,
// half floats in deflated blocks).

#include "imaging/codec/radiance_writer.h"
#include "support/float_exr.h"
#include "support/streamed_png.h"

#include <QFile>
#include <QtEndian>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool writeRadiance(const QString& path, cv::Size size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray out = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + QByteArray::number(size.height) + " +X " +
                     QByteArray::number(size.width) + "\n";
    std::vector<std::uint8_t> component(size_t(size.width));
    for (int y = 0; y < size.height; ++y) {
        out += char(2);
        out += char(2);
        out += char(size.width >> 8);
        out += char(size.width & 0xff);
        for (int channel = 0; channel < 4; ++channel) {
            // Runs of 128 pixels, each a step of a slow ramp, under an exponent of 128 (samples of 0 to 1).
            for (int x = 0; x < size.width; ++x)
                component[size_t(x)] = channel == 3 ? 128 : std::uint8_t((x / 128 + y / 64 + channel * 40) % 256);
            imaging::RGBE_WriteBytes_RLE(out, component);
        }
        if (out.size() > (1 << 20) || y + 1 == size.height) {
            if (file.write(out) != out.size())
                return false;
            out.clear();
        }
    }
    return file.flush();
}

bool writePng(const QString& path, cv::Size size, bool sixteenBitColour)
{
    const int channels = sixteenBitColour ? 3 : 1, sampleBytes = sixteenBitColour ? 2 : 1;
    const QByteArray png = fixtures::pngFile(size, sixteenBitColour ? 16 : 8, sixteenBitColour ? 2 : 0,
                                             qsizetype(size.width) * channels * sampleBytes, [&](int y, uchar* row) {
                                                 for (int x = 0; x < size.width * channels; ++x) {
                                                     const int value = (x / 8 + y / 40) % 256;
                                                     if (sixteenBitColour)
                                                         qToBigEndian<quint16>(quint16(value * 257), row + 2 * x);
                                                     else
                                                         row[x] = uchar(value);
                                                 }
                                             });
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.flush();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fputs("usage: bigpictures grey8|rgb16|radiance|half WIDTH HEIGHT PATH\n", stderr);
        return 2;
    }
    const std::string kind = argv[1];
    const cv::Size size(std::stoi(argv[2]), std::stoi(argv[3]));
    const QString path = QString::fromLocal8Bit(argv[4]);
    bool written = false;
    if (kind == "grey8" || kind == "rgb16")
        written = writePng(path, size, kind == "rgb16");
    else if (kind == "radiance")
        written = writeRadiance(path, size);
    else if (kind == "half")
        written = fixtures::writeFloatExr(
            path, size, {size.width / 4, size.height / 4, size.width / 2, size.height / 3}, 0.25f, 4.0f, true);
    if (!written)
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
    return written ? 0 : 1;
}
