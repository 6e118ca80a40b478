#include "imaging/codec/detail/exr_reader.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/exr_layout.h"

#include <Iex.h>
#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfInputFile.h>
#include <ImfThreading.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

namespace imaging::detail {
namespace {

/// The file in memory for the library, which reads it through this, from where it lies.
class MemoryStream final : public Imf::IStream
{
public:
    explicit MemoryStream(const QByteArray& file) : Imf::IStream("picture"), m_file(file) {}

    bool isMemoryMapped() const override { return true; }
    bool read(char to[], int count) override
    {
        std::memcpy(to, readMemoryMapped(count), std::size_t(count));
        return m_position < quint64(m_file.size());
    }
    char* readMemoryMapped(int count) override
    {
        if (count < 0 || m_position > quint64(m_file.size()) || quint64(count) > quint64(m_file.size()) - m_position)
            throw Iex::InputExc("The file ends before what is read of it.");
        // The library only reads through the pointer that it is given.
        char* at = const_cast<char*>(m_file.constData()) + m_position;
        m_position += quint64(count);
        return at;
    }
    uint64_t tellg() override { return m_position; }
    void seekg(uint64_t position) override { m_position = position; }

private:
    const QByteArray& m_file;
    quint64 m_position = 0;
};

/// The channels read as blue, green and red, the same one thrice for a luminance; none when none fit.
std::optional<std::array<std::string, 3>> chosenChannels(const Imf::ChannelList& channels)
{
    const auto has = [&](const std::string& name) {
        const Imf::Channel* channel = channels.findChannel(name);
        return channel && channel->xSampling == 1 && channel->ySampling == 1 && channel->type != Imf::UINT;
    };
    // Channels are listed by name, so that those of a layer follow one another; the plain ones are a layer of no name.
    std::vector<std::string> layers{""};
    for (auto channel = channels.begin(); channel != channels.end(); ++channel) {
        const std::string name = channel.name();
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0 && name.substr(0, dot + 1) != layers.back())
            layers.push_back(name.substr(0, dot + 1));
    }
    for (const std::string& layer : layers)
        if (has(layer + "R") && has(layer + "G") && has(layer + "B"))
            return std::array{layer + "B", layer + "G", layer + "R"};
    for (const std::string& layer : layers)
        if (has(layer + "Y"))
            return std::array{layer + "Y", layer + "Y", layer + "Y"};
    return std::nullopt;
}

/// The rows read at once: whole rows of tiles or blocks of scan lines, of some megabytes together.
int bandRowsOf(const Imf::Header& header, int width)
{
    constexpr qint64 kBandBytes = qint64(16) << 20;
    const qint64 block = header.hasTileDescription() ? std::min<qint64>(header.tileDescription().ySize, INT_MAX / 2)
                                                     : std::max(1, exrBlockRows(int(header.compression())));
    const qint64 rows = std::max<qint64>(1, kBandBytes / (qint64(width) * 3 * qint64(sizeof(float))));
    return int(std::max(block, rows / block * block));
}

/// The library decodes the blocks of a band on as many threads, in the helper that decodes the file.
void useThreads()
{
    static const bool started = [] {
        constexpr unsigned kMostThreads = 8;
        Imf::setGlobalThreadCount(int(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads)));
        return true;
    }();
    (void)started;
}

} // namespace

BandedRead readExrInBands(const QByteArray& file, const SinkFor& sinkFor)
{
    const cv::Size size = exrSize(CheckedBytes(file));
    if (size.empty())
        return BandedRead::Failed;
    try {
        useThreads();
        MemoryStream stream(file);
        Imf::InputFile input(stream, Imf::globalThreadCount());
        const Imf::Header& header = input.header();
        const std::optional<std::array<std::string, 3>> channels = chosenChannels(header.channels());
        if (!channels)
            return BandedRead::NotInBands;
        const Imath::Box2i window = header.dataWindow();
        const qint64 width = qint64(window.max.x) - window.min.x + 1, height = qint64(window.max.y) - window.min.y + 1;
        if (width != size.width || height != size.height || !isPlausible(size))
            return BandedRead::Failed;
        const bool isLuminance = (*channels)[0] == (*channels)[1];
        const BandSink sink = sinkFor(size, CV_32FC3);
        if (!sink)
            return BandedRead::Failed;
        const int bandRows = bandRowsOf(header, size.width);
        cv::Mat band;
        for (qint64 top = 0; top < height; top += bandRows) {
            const int rows = int(std::min<qint64>(bandRows, height - top));
            if (band.rows != rows)
                band.create(rows, size.width, CV_32FC3);
            const int first = int(window.min.y + top), last = first + rows - 1;
            const Imath::Box2i rowsWindow({window.min.x, first}, {window.max.x, last});
            // A luminance is read into the first channel, and copied to the others.
            Imf::FrameBuffer frame;
            for (int channel = 0; channel < (isLuminance ? 1 : 3); ++channel)
                frame.insert((*channels)[std::size_t(channel)],
                             Imf::Slice::Make(Imf::FLOAT, band.ptr<float>() + channel, rowsWindow, band.elemSize(),
                                              band.step[0]));
            input.setFrameBuffer(frame);
            input.readPixels(first, last);
            if (isLuminance)
                band.forEach<cv::Vec3f>([](cv::Vec3f& pixel, const int*) { pixel[1] = pixel[2] = pixel[0]; });
            if (!sink(int(top), band))
                return BandedRead::Failed;
        }
        return BandedRead::Read;
    } catch (...) { // damaged data, or out of memory
        return BandedRead::Failed;
    }
}

std::optional<cv::Mat> readExr(const QByteArray& file)
{
    cv::Mat pixels;
    const BandedRead read = readExrInBands(file, gatheredInto(pixels));
    if (read == BandedRead::NotInBands)
        return std::nullopt;
    return read == BandedRead::Read ? pixels : cv::Mat();
}

} // namespace imaging::detail
