#include "imaging/codec/detail/tiff_writer.h"

#include "imaging/codec/detail/tiff_reader.h"
#include "imaging/core/parallel.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace imaging::detail {
namespace {

/// The file in memory that the library writes to. Room reserved ahead is not touched until it is written.
class MemoryFile
{
public:
    explicit MemoryFile(qsizetype expected) { m_bytes.reserve(expected); }

    TIFF* open() { return TIFFClientOpen("memory", "w", this, read, write, seek, close, size, map, unmap); }
    QByteArray take() { return std::move(m_bytes); }

private:
    static MemoryFile& of(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }

    static tmsize_t read(thandle_t handle, void* buffer, tmsize_t length)
    {
        MemoryFile& file = of(handle);
        const qsizetype count = std::clamp<qsizetype>(file.m_bytes.size() - file.m_position, 0, length);
        std::memcpy(buffer, file.m_bytes.constData() + file.m_position, count);
        file.m_position += count;
        return count;
    }

    static tmsize_t write(thandle_t handle, void* buffer, tmsize_t length)
    {
        MemoryFile& file = of(handle);
        if (const qsizetype missing = file.m_position + length - file.m_bytes.size(); missing > 0)
            file.m_bytes.append(missing, '\0');
        std::memcpy(file.m_bytes.data() + file.m_position, buffer, length);
        file.m_position += length;
        return length;
    }

    static toff_t seek(thandle_t handle, toff_t offset, int origin)
    {
        MemoryFile& file = of(handle);
        const qsizetype base = origin == SEEK_CUR ? file.m_position : origin == SEEK_END ? file.m_bytes.size() : 0;
        qsizetype position = 0;
        if (qAddOverflow(base, qsizetype(offset), &position) || position < 0)
            return toff_t(-1);
        file.m_position = position;
        return toff_t(position);
    }

    static int close(thandle_t) { return 0; }
    static toff_t size(thandle_t handle) { return toff_t(of(handle).m_bytes.size()); }
    static int map(thandle_t, void**, toff_t*) { return 0; }
    static void unmap(thandle_t, void*, toff_t) {}

    QByteArray m_bytes;
    qsizetype m_position = 0;
};

struct Closer {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

/// One row in the file's order, red first; 8-bit samples are widened when `Stored` is wider.
template <typename Sample, typename Stored>
void copyRow(const cv::Mat& pixels, int y, Stored* to)
{
    const Sample* from = pixels.ptr<Sample>(y);
    constexpr int kShift = sizeof(Stored) > sizeof(Sample) ? 8 : 0;
    for (int x = 0; x < pixels.cols; ++x, from += 3, to += 3)
        for (int channel = 0; channel < 3; ++channel)
            to[channel] = Stored(Stored(from[2 - channel]) << kShift);
}

template <typename Sample, typename Stored>
bool writeRows(TIFF* tiff, const cv::Mat& pixels)
{
    // Enough rows for every core, few enough to stay small beside the picture.
    constexpr int kBand = 256;
    const int rowLength = pixels.cols * 3;
    std::vector<Stored> band(size_t(std::min(kBand, pixels.rows)) * rowLength);
    for (int top = 0; top < pixels.rows; top += kBand) {
        const int count = std::min(kBand, pixels.rows - top);
        forEachRow(count, [&](int y) { copyRow<Sample>(pixels, top + y, band.data() + size_t(y) * rowLength); });
        for (int y = 0; y < count; ++y)
            if (TIFFWriteScanline(tiff, band.data() + size_t(y) * rowLength, uint32_t(top + y), 0) < 0)
                return false;
    }
    return true;
}

} // namespace

QByteArray encodeTiff(const cv::Mat& pixels, bool sixteenBit, const QByteArray& profile, unsigned dotsPerMetre)
{
    if (pixels.empty() || (pixels.type() != CV_8UC3 && pixels.type() != CV_16UC3) ||
        (!sixteenBit && pixels.depth() != CV_8U))
        return {};
    // An uncompressed file holds a little more than its pixels; room that is not written to costs nothing.
    constexpr qsizetype kHeaders = 1 << 20;
    const int bits = sixteenBit ? 16 : 8;
    MemoryFile file(qsizetype(pixels.total()) * 3 * (bits / 8) + kHeaders);
    silenceLibtiff();
    bool written = false;
    if (const std::unique_ptr<TIFF, Closer> tiff(file.open()); tiff) {
        TIFF* out = tiff.get();
        TIFFSetField(out, TIFFTAG_SUBFILETYPE, 0);
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, uint32_t(pixels.cols));
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, uint32_t(pixels.rows));
        TIFFSetField(out, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, bits);
        TIFFSetField(out, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(out, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(out, uint32_t(-1)));
        // As FreeImage states it: dots per inch, rounded.
        const double resolution = double(static_cast<unsigned long>(0.5 + 0.0254 * dotsPerMetre));
        TIFFSetField(out, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(out, TIFFTAG_XRESOLUTION, resolution);
        TIFFSetField(out, TIFFTAG_YRESOLUTION, resolution);
        if (!profile.isEmpty())
            TIFFSetField(out, TIFFTAG_ICCPROFILE, uint32_t(profile.size()), profile.constData());
        TIFFSetField(out, TIFFTAG_COMPRESSION, sixteenBit ? COMPRESSION_NONE : COMPRESSION_LZW);
        if (!sixteenBit)
            TIFFSetField(out, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        if (pixels.depth() == CV_16U)
            written = writeRows<ushort, ushort>(out, pixels);
        else
            written = sixteenBit ? writeRows<uchar, ushort>(out, pixels) : writeRows<uchar, uchar>(out, pixels);
        written = written && TIFFFlush(out);
    }
    return written ? file.take() : QByteArray();
}

} // namespace imaging::detail
