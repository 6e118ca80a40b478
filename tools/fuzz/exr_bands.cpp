// Our reading of OpenEXR files through the OpenEXR library once our check of their header lets them through, band by
// band, in blocks of scan lines or rows of tiles: as the decoder reads them, whole into a copy of the picture's size
// and reduced on the way.
#include "harness.h"

#include "band_reading.h"

#include "imaging/codec/detail/exr_reader.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <ImfTiledOutputFile.h>
#include <QFile>
#include <opencv2/core.hpp>

#include <cmath>
#include <optional>
#include <string>

namespace fuzz {
namespace {

struct Kind {
    std::vector<std::string> channels{"B", "G", "R"};
    Imf::Compression compression = Imf::ZIP_COMPRESSION;
    Imf::PixelType type = Imf::HALF;
    bool tiled = false;
    cv::Point origin;
};

/// An OpenEXR file of 6 by 5 pixels of `kind`, written by the library.
QByteArray exrOf(const Kind& kind)
{
    const cv::Size size(6, 5);
    const std::string path = QFile::encodeName(scratchFile("seed.exr", {})).toStdString();
    Imf::Header header(Imath::Box2i({0, 0}, {size.width - 1, size.height - 1}),
                       Imath::Box2i({kind.origin.x, kind.origin.y},
                                    {kind.origin.x + size.width - 1, kind.origin.y + size.height - 1}));
    header.compression() = kind.compression;
    std::vector<std::vector<float>> planes;
    std::vector<std::vector<half>> halves;
    Imf::FrameBuffer frame;
    for (std::size_t nth = 0; nth < kind.channels.size(); ++nth) {
        header.channels().insert(kind.channels[nth], Imf::Channel(kind.type));
        std::vector<float>& plane = planes.emplace_back(std::size_t(size.area()));
        std::vector<half>& halved = halves.emplace_back(std::size_t(size.area()));
        for (std::size_t at = 0; at < plane.size(); ++at) {
            plane[at] = std::sin(float(at * 3 + nth)) * 2;
            halved[at] = half(plane[at]);
        }
        const Imath::Box2i window = header.dataWindow();
        frame.insert(kind.channels[nth], kind.type == Imf::HALF ? Imf::Slice::Make(Imf::HALF, halved.data(), window)
                                                                : Imf::Slice::Make(Imf::FLOAT, plane.data(), window));
    }
    try {
        if (kind.tiled) {
            header.setTileDescription(Imf::TileDescription(4, 2));
            Imf::TiledOutputFile file(path.c_str(), header);
            file.setFrameBuffer(frame);
            file.writeTiles(0, file.numXTiles() - 1, 0, file.numYTiles() - 1);
        } else {
            Imf::OutputFile file(path.c_str(), header);
            file.setFrameBuffer(frame);
            file.writePixels(size.height);
        }
    } catch (...) {
        return {};
    }
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void fuzzOne(QByteArrayView input)
{
    // A copy of exactly the input's size, so that the sanitizer sees any step past its end.
    const QByteArray file(input.data(), input.size());
    readInBands(file, FIF_EXR, [&](const imaging::detail::SinkFor& sinkFor, int) {
        return imaging::detail::readExrInBands(file, sinkFor);
    });
}

std::vector<QByteArray> seeds()
{
    std::vector<QByteArray> seeds;
    for (const Kind& kind : std::initializer_list<Kind>{
             {},
             {.compression = Imf::NO_COMPRESSION, .type = Imf::FLOAT},
             {.compression = Imf::RLE_COMPRESSION},
             {.compression = Imf::ZIPS_COMPRESSION},
             {.compression = Imf::PIZ_COMPRESSION, .tiled = true, .origin = {-3, -4}},
             {.compression = Imf::PXR24_COMPRESSION, .type = Imf::FLOAT},
             {.compression = Imf::B44_COMPRESSION},
             {.compression = Imf::B44A_COMPRESSION, .tiled = true},
             {.compression = Imf::DWAA_COMPRESSION},
             {.compression = Imf::DWAB_COMPRESSION, .tiled = true},
             {.channels = {"Y"}},
             {.channels = {"A.depth", "Layer 1.Y"}, .tiled = true},
             {.channels = {"Layer 1.B", "Layer 1.G", "Layer 1.R", "Layer 2.B", "Layer 2.G", "Layer 2.R"}},
             {.channels = {"Z"}},
         })
        if (QByteArray file = exrOf(kind); !file.isEmpty())
            seeds.push_back(std::move(file));
    return seeds;
}

} // namespace fuzz
