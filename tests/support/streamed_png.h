/*
 * Builds a PNG in memory row by row: the caller's function fills one reused line buffer, zlib
 * deflates it, and the compressed bytes go out as IDAT chunks through a helper that frames a chunk
 * with its length and checksum. The pixels are thus never held whole, just the growing file.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <opencv2/core.hpp>

#include <functional>
#include <utility>
#include <vector>
#include <zlib.h>

namespace fixtures {

inline void appendPngChunk(QByteArray& file, const char* kind, const QByteArray& data)
{
    // Kind and data are joined first because the checksum covers both, while the length counts the
    // data alone: the empty IEND has length 0 but still a checksum of its four letters.
    QByteArray chunk = QByteArray(kind, 4) + data;
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    char crc[4];
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()))),
                          crc);
    file += QByteArray(length, 4) + chunk + QByteArray(crc, 4);
}

/// A PNG file of rows that `row` fills, each of `rowBytes`, unfiltered, deflated as they come, so that a picture of
/// gigabytes costs only its file; `extra` chunks go before the data.
inline QByteArray pngFile(cv::Size size, int depth, int colour, qsizetype rowBytes,
                          const std::function<void(int y, uchar* row)>& row,
                          const std::vector<std::pair<const char*, QByteArray>>& extra = {})
{
    QByteArray file("\x89PNG\r\n\x1a\n", 8), header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width), header.data());
    qToBigEndian<quint32>(quint32(size.height), header.data() + 4);
    header[8] = char(depth);
    header[9] = char(colour);
    appendPngChunk(file, "IHDR", header);
    for (const auto& [kind, data] : extra)
        appendPngChunk(file, kind, data);
    z_stream stream{};
    deflateInit(&stream, 6);
    // The first byte of `line` stays 0, the PNG filter type for none. The buffer is reused, so
    // `row` finds the previous row's bytes in it.
    QByteArray line(rowBytes + 1, '\0'), out(1 << 16, '\0'), data;
    // The extra pass at `size.height` feeds no input and ends the stream.
    for (int y = 0; y <= size.height; ++y) {
        if (y < size.height)
            row(y, reinterpret_cast<uchar*>(line.data() + 1));
        stream.next_in = reinterpret_cast<Bytef*>(line.data());
        stream.avail_in = y < size.height ? uInt(line.size()) : 0;
        // A full output buffer may hide more output, so deflate runs again until it leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, y < size.height ? Z_NO_FLUSH : Z_FINISH);
            data += out.left(out.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
        if (data.size() > (1 << 20) || y == size.height) {
            appendPngChunk(file, "IDAT", data);
            data.clear();
        }
    }
    deflateEnd(&stream);
    appendPngChunk(file, "IEND", {});
    return file;
}

} // namespace fixtures
