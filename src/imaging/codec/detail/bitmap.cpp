#include "imaging/codec/detail/bitmap.h"

#include "imaging/codec/detail/helper_side.h"
#include "imaging/core/parallel.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>

namespace imaging::detail {
namespace {

/// A file in memory for the library to read or write. Its own memory streams copy a byte at a time.
class MemoryFile
{
public:
    explicit MemoryFile(QByteArray bytes, const std::atomic<bool>* abort = nullptr)
        : m_bytes(std::move(bytes)), m_abort(abort)
    {
    }

    FreeImageIO* io() { return &m_io; }
    const QByteArray& bytes() const { return m_bytes; }

private:
    static MemoryFile& of(fi_handle handle) { return *static_cast<MemoryFile*>(handle); }

    static unsigned read(void* buffer, unsigned size, unsigned count, fi_handle handle)
    {
        MemoryFile& file = of(handle);
        const qsizetype left = file.m_bytes.size() - file.m_position;
        if (left <= 0 || size == 0 || (file.m_abort && *file.m_abort))
            return 0;
        const auto length = qsizetype(std::min<quint64>(quint64(size) * count, left));
        std::memcpy(buffer, file.m_bytes.constData() + file.m_position, length);
        file.m_position += length;
        return unsigned(length / size);
    }

    static unsigned write(void* buffer, unsigned size, unsigned count, fi_handle handle)
    {
        MemoryFile& file = of(handle);
        const qsizetype length = qsizetype(size) * count;
        if (const qsizetype missing = file.m_position + length - file.m_bytes.size(); missing > 0)
            file.m_bytes.append(missing, '\0');
        std::copy_n(static_cast<const char*>(buffer), length, file.m_bytes.data() + file.m_position);
        file.m_position += length;
        return count;
    }

    static int seek(fi_handle handle, long offset, int origin)
    {
        MemoryFile& file = of(handle);
        const qsizetype base = origin == SEEK_CUR ? file.m_position : origin == SEEK_END ? file.m_bytes.size() : 0;
        qsizetype position = 0;
        if (qAddOverflow(base, qsizetype(offset), &position) || position < 0)
            return -1;
        file.m_position = position;
        return 0;
    }

    static long tell(fi_handle handle) { return long(of(handle).m_position); }

    FreeImageIO m_io{read, write, seek, tell};
    QByteArray m_bytes;
    const std::atomic<bool>* m_abort;
    qsizetype m_position = 0;
};

cv::Size sizeOf(FIBITMAP* bitmap)
{
    return {int(FreeImage_GetWidth(bitmap)), int(FreeImage_GetHeight(bitmap))};
}

/// The library keeps the bottom row first.
uchar* scanLine(FIBITMAP* bitmap, int y)
{
    return FreeImage_GetScanLine(bitmap, int(FreeImage_GetHeight(bitmap)) - 1 - y);
}

/// Copies a row between a bitmap and a picture. The library has blue first only in its 8-bit pixels.
template <typename Sample, int kFromChannels, int kToChannels>
void copyRow(const uchar* fromBytes, uchar* toBytes, int width)
{
    const auto* from = reinterpret_cast<const Sample*>(fromBytes);
    auto* to = reinterpret_cast<Sample*>(toBytes);
    if constexpr (kFromChannels == kToChannels && (sizeof(Sample) == 1 || kFromChannels == 1)) {
        std::copy_n(from, width * kToChannels, to);
    } else {
        for (int x = 0; x < width; ++x, from += kFromChannels, to += kToChannels)
            for (int channel = 0; channel < kToChannels; ++channel)
                to[channel] = from[kFromChannels == 1 ? 0 : channel < 3 ? 2 - channel : channel];
    }
}

template <typename Sample, int kFromChannels, int kToChannels = kFromChannels>
cv::Mat copyOut(FIBITMAP* bitmap)
{
    cv::Mat image = allocatePicture(sizeOf(bitmap), CV_MAKETYPE(cv::DataType<Sample>::depth, kToChannels));
    forEachRow(image.rows, [&](int y) {
        copyRow<Sample, kFromChannels, kToChannels>(scanLine(bitmap, y), image.ptr(y), image.cols);
    });
    return image;
}

/// The rows are our own memory, because the library would first clear its own on one core.
template <typename Sample, typename Stored = Sample>
Bitmap copyIn(const cv::Mat& image, FREE_IMAGE_TYPE type)
{
    const int rowBytes = image.cols * 3 * int(sizeof(Stored)), pitch = int(cv::alignSize(rowBytes, 4));
    cv::Mat rows = allocatePicture({pitch, image.rows}, CV_8U);
    forEachRow(image.rows, [&](int y) {
        uchar* row = rows.ptr(image.rows - 1 - y);
        if constexpr (std::is_same_v<Sample, Stored>) {
            copyRow<Sample, 3, 3>(image.ptr(y), row, image.cols);
        } else {
            const Sample* from = image.ptr<Sample>(y);
            auto* to = reinterpret_cast<Stored*>(row);
            for (int x = 0; x < image.cols; ++x, from += 3, to += 3)
                for (int channel = 0; channel < 3; ++channel)
                    to[channel] = Stored(from[2 - channel] << 8);
        }
        std::fill(row + rowBytes, row + pitch, 0);
    });
    return {FreeImage_ConvertFromRawBitsEx(false, rows.data, type, image.cols, image.rows, pitch,
                                           24 * unsigned(sizeof(Stored)), 0, 0, 0),
            {rows}};
}

cv::Mat copyOutEightBits(FIBITMAP* bitmap)
{
    if (FreeImage_GetBPP(bitmap) == 24)
        return copyOut<uchar, 3>(bitmap);
    if (FreeImage_GetBPP(bitmap) == 32)
        return copyOut<uchar, 4>(bitmap);
    const Bitmap expanded(FreeImage_IsTransparent(bitmap) ? FreeImage_ConvertTo32Bits(bitmap)
                                                          : FreeImage_ConvertTo24Bits(bitmap));
    return expanded ? copyOutEightBits(expanded.get()) : cv::Mat();
}

Bitmap load(const QByteArray& file, FREE_IMAGE_FORMAT format, int flags, const std::atomic<bool>* abort)
{
    if (format == FIF_UNKNOWN || format == FIF_TIFF || !FreeImage_FIFSupportsReading(format))
        return nullptr;
    try {
        MemoryFile memory(file, abort);
        return Bitmap(FreeImage_LoadFromHandle(format, memory.io(), &memory, flags));
    } catch (...) { // the library lets the exceptions of its decoders out
        return nullptr;
    }
}

} // namespace

cv::Mat allocatePicture(cv::Size size, int type)
{
    constexpr int kHugePage = 2 << 20;
    cv::Mat image(size, type);
    if (uchar* start = cv::alignPtr(image.data, kHugePage); image.dataend - start >= kHugePage)
        madvise(start, (image.dataend - start) / kHugePage * kHugePage, MADV_HUGEPAGE);
    return image;
}

FREE_IMAGE_FORMAT identify(const QByteArray& file, const QString& path)
{
    try {
        MemoryFile memory(file);
        const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromHandle(memory.io(), &memory);
        return format != FIF_UNKNOWN ? format : FreeImage_GetFIFFromFilename(QFile::encodeName(path).constData());
    } catch (...) {
        return FIF_UNKNOWN;
    }
}

QByteArray withMetadataHidden(QByteArray jpeg)
{
    constexpr uchar kMarker = 0xFF, kFirstRestart = 0xD0, kEnd = 0xD9;
    constexpr uchar kJfif = 0xE0, kExifOrXmp = 0xE1, kIptc = 0xED, kUnused = 0xEF;

    // Segments may also stand between the scans, so this goes on to the end of the picture.
    for (qsizetype at = 0; (at = jpeg.indexOf(char(kMarker), at)) >= 0 && at + 3 < jpeg.size();) {
        const uchar code = jpeg.at(++at);
        if (code == kEnd)
            break;
        const bool startsSegment = code > 1 && code != kMarker && (code < kFirstRestart || code > kEnd);
        if (!startsSegment)
            continue;
        if (code == kExifOrXmp || code == kIptc || (code == kJfif && jpeg.mid(at + 3, 4) != "JFIF"))
            jpeg[at] = char(kUnused);
        at += 1 + std::max<int>(qFromBigEndian<quint16>(jpeg.constData() + at + 1), 2);
    }
    return jpeg;
}

bool isPlausible(cv::Size size)
{
    return helper::isPlausibleSize(size.width, size.height);
}

std::optional<cv::Size> librarySize(const QByteArray& file, FREE_IMAGE_FORMAT format)
{
    if (!FreeImage_FIFSupportsNoPixels(format))
        return std::nullopt;
    const Bitmap header = load(file, format, FIF_LOAD_NOPIXELS, nullptr);
    return header ? sizeOf(header.get()) : cv::Size();
}

Bitmap g_loadFDib(const QByteArray& file, FREE_IMAGE_FORMAT format, int flags, const std::atomic<bool>* abort)
{
    Bitmap bitmap = load(file, format, flags, abort);
    if (!bitmap || !FreeImage_HasPixels(bitmap.get()) || !isPlausible(sizeOf(bitmap.get())) || (abort && *abort))
        return nullptr;
    return bitmap;
}

cv::Mat g_FDib2Ipl(FIBITMAP* bitmap)
{
    switch (FreeImage_GetImageType(bitmap)) {
    case FIT_BITMAP: return copyOutEightBits(bitmap);
    case FIT_UINT16: return copyOut<ushort, 1>(bitmap);
    case FIT_RGB16: return copyOut<ushort, 3>(bitmap);
    case FIT_RGBA16: return copyOut<ushort, 4>(bitmap);
    case FIT_FLOAT: return copyOut<float, 1, 3>(bitmap);
    case FIT_RGBF: return copyOut<float, 3>(bitmap);
    case FIT_RGBAF: return copyOut<float, 4, 3>(bitmap);
    default: return {};
    }
}

Bitmap toBitmap(const cv::Mat& image, int depth)
{
    switch (image.type()) {
    case CV_8UC3: return depth == CV_16U ? copyIn<uchar, ushort>(image, FIT_RGB16) : copyIn<uchar>(image, FIT_BITMAP);
    case CV_16UC3: return copyIn<ushort>(image, FIT_RGB16);
    case CV_32FC3: return copyIn<float>(image, FIT_RGBF);
    default: return nullptr;
    }
}

QByteArray encodeBitmap(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags)
{
    // Room that is not written to costs nothing, whereas growing would copy the file again and again. An uncompressed
    // file holds a little more than its pixels.
    constexpr qsizetype kHeaders = 1 << 20;
    QByteArray room;
    room.reserve(qsizetype(FreeImage_GetPitch(bitmap)) * FreeImage_GetHeight(bitmap) + kHeaders);
    MemoryFile memory(std::move(room));
    return FreeImage_SaveToHandle(format, bitmap, memory.io(), &memory, flags) ? memory.bytes() : QByteArray();
}

} // namespace imaging::detail
