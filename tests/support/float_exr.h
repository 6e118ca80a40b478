/*
 * Streams an OpenEXR file to disk one band of 16 rows at a time. The header goes first, then a
 * table of offsets that is only reserved, then the bands, each reordered, deflated and written
 * while its position is noted. Last, the writer goes back and fills in the table. Memory therefore
 * grows with the picture's width, and only by eight bytes a band with its height.
 */
#pragma once

#include <QFile>
#include <QFloat16>
#include <QString>
#include <QtEndian>
#include <opencv2/core.hpp>

#include <vector>
#include <zlib.h>

namespace fixtures {

/// Writes a valid OpenEXR scan-line file of float BGR samples (or of half floats), deflated, a band of rows at a time,
/// so that a picture of gigabytes costs the writer a few megabytes: `background` but for `bright` inside `block`.
inline bool writeFloatExr(const QString& path, cv::Size size, cv::Rect block, float background = 0.25f,
                          float bright = 4.0f, bool halves = false)
{
    // The ZIP coding of OpenEXR packs 16 rows to a chunk, so kRows and kZip must change together.
    constexpr int kRows = 16, kZip = 3, kHalf = 1, kFloat = 2;
    const int sampleSize = halves ? 2 : 4;
    const auto number = [](QByteArray& to, auto value, int bytes) {
        for (int index = 0; index < bytes; ++index)
            to.append(char((quint64(value) >> (8 * index)) & 0xff));
    };
    const auto attribute = [](QByteArray& to, const char* name, const char* type, const QByteArray& value) {
        to += QByteArray(name) + '\0' + type + '\0';
        for (int index = 0; index < 4; ++index)
            to.append(char((value.size() >> (8 * index)) & 0xff));
        to += value;
    };
    QByteArray channels, window, header = QByteArray::fromHex("762f310102000000");
    for (const char* name : {"B", "G", "R"}) {
        channels += QByteArray(name) + '\0';
        number(channels, halves ? kHalf : kFloat, 4);
        number(channels, 0, 4);
        number(channels, 1, 4);
        number(channels, 1, 4);
    }
    channels += '\0';
    // The window's corners are inclusive: a width of 100 ends at 99.
    for (const int side : {0, 0, size.width - 1, size.height - 1})
        number(window, side, 4);
    QByteArray aspect, centre, width;
    number(aspect, 0x3f800000, 4);
    number(centre, 0, 8);
    number(width, 0x3f800000, 4);
    attribute(header, "channels", "chlist", channels);
    attribute(header, "compression", "compression", QByteArray(1, char(kZip)));
    attribute(header, "dataWindow", "box2i", window);
    attribute(header, "displayWindow", "box2i", window);
    attribute(header, "lineOrder", "lineOrder", QByteArray(1, '\0'));
    attribute(header, "pixelAspectRatio", "float", aspect);
    attribute(header, "screenWindowCenter", "v2f", centre);
    attribute(header, "screenWindowWidth", "float", width);
    header += '\0';

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Rounds up, so 20 rows make 2 chunks, the last with 4 rows.
    const int chunks = (size.height + kRows - 1) / kRows;
    QByteArray table;
    // Offsets count from the start of the file, so the first chunk lies behind the header and
    // eight bytes for each chunk.
    qint64 at = header.size() + qint64(chunks) * 8;
    file.write(header);
    file.write(QByteArray(chunks * 8, '\0'));

    std::vector<uchar> raw, ordered, packed;
    for (int top = 0; top < size.height; top += kRows) {
        const int rows = std::min(kRows, size.height - top);
        raw.assign(std::size_t(rows) * size.width * 3 * sampleSize, 0);
        uchar* sample = raw.data();
        // Each row holds its whole B run, then G, then R, the order in which the header lists the
        // channels.
        for (int y = top; y < top + rows; ++y)
            for (int channel = 0; channel < 3; ++channel)
                for (int x = 0; x < size.width; ++x, sample += sampleSize) {
                    const float value = block.contains({x, y}) ? bright : background;
                    if (halves)
                        qToLittleEndian(qfloat16(value), sample);
                    else
                        qToLittleEndian(value, sample);
                }
        // The coding's own order: the even bytes, then the odd ones, each as its difference from the one before.
        ordered.resize(raw.size());
        // With 6 bytes, half is 3: bytes 0, 2, 4 go to places 0, 1, 2 and bytes 1, 3, 5 to places
        // 3, 4, 5.
        const std::size_t half = (raw.size() + 1) / 2;
        for (std::size_t index = 0; index < raw.size(); ++index)
            ordered[index % 2 ? half + index / 2 : index / 2] = raw[index];
        // Runs backwards because each step needs its predecessor unchanged. The bytes 10, 12
        // become 10, 130.
        for (std::size_t index = ordered.size() - 1; index > 0; --index)
            ordered[index] = uchar(int(ordered[index]) - int(ordered[index - 1]) + 128);
        // Holds the room available before the call and the packed size after it, which the chunk
        // then states.
        uLongf length = compressBound(uLong(ordered.size()));
        packed.resize(length);
        if (compress2(packed.data(), &length, ordered.data(), uLong(ordered.size()), Z_BEST_SPEED) != Z_OK)
            return false;
        QByteArray chunk;
        number(chunk, top, 4);
        number(chunk, length, 4);
        chunk.append(reinterpret_cast<const char*>(packed.data()), qsizetype(length));
        // The offset must be noted before it moves on to the next chunk.
        number(table, at, 8);
        at += chunk.size();
        file.write(chunk);
    }
    // Overwrites the reserved zeros; the table has the same eight bytes per chunk, so no chunk is
    // touched.
    return file.seek(header.size()) && file.write(table) == table.size() && file.flush();
}

} // namespace fixtures
