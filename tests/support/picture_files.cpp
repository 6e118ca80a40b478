/*
 * Builds picture files in memory, partly from scratch and partly by slipping a block into what Qt
 * has encoded. The TIFF, DNG and EXIF builders all describe their content as lists of entries and
 * hand them to one routine, which lays out the directories and works out the offsets. Sample data
 * goes straight after the eight-byte TIFF header, so builders can name its position before the
 * rest exists. The OpenEXR builder can also state false lengths, and the last list holds files
 * that are broken on purpose.
 */
#include "support/picture_files.h"

#include "imaging/core/qimage.h"

#include <QBuffer>
#include <zlib.h>

#include <algorithm>

namespace fixtures {
namespace {

using enum TiffEntry::Type;

constexpr int kExifPointer = 0x8769;
constexpr int kSubDirectories = 330;

QByteArray number(qint64 value, int width, bool bigEndian)
{
    QByteArray bytes;
    // The cast keeps one byte per step, so 258 in two bytes is 01 02 big-endian and 02 01
    // little-endian. Negative numbers come out in two's complement.
    for (int i = 0; i < width; ++i)
        bytes.append(char(value >> 8 * (bigEndian ? width - 1 - i : i)));
    return bytes;
}

/// Appends a directory after its long values, and answers where it starts.
qint64 appendDirectory(QByteArray& tiff, QList<TiffEntry> entries, bool bigEndian)
{
    // TIFF wants the tags of a directory in ascending order, so callers may append entries in any
    // order.
    std::ranges::sort(entries, {}, &TiffEntry::tag);
    QByteArray directory = number(entries.size(), 2, bigEndian);
    for (const TiffEntry& entry : entries) {
        const bool isRational = entry.type == Rational || entry.type == SignedRational;
        const int width = isRational || entry.type == Long ? 4 : entry.type == Short ? 2 : 1;
        QByteArray value;
        for (const qint64 each : entry.numbers)
            value += number(each, width, bigEndian);

        // A rational counts once for its two numbers. Up to four bytes sit in the entry itself,
        // padded on the right; anything longer is replaced by the offset where it is about to be
        // appended. Three shorts, 6 bytes, thus go outside, while one short stays inside.
        directory += number(entry.tag, 2, bigEndian) + number(entry.type, 2, bigEndian) +
                     number(entry.numbers.size() / (isRational ? 2 : 1), 4, bigEndian) +
                     (value.size() > 4 ? number(tiff.size(), 4, bigEndian) : value.leftJustified(4, '\0'));
        // Must follow the line that took tiff.size() as the offset. An odd length gets one zero
        // byte, so "Acme" with its final null takes 6 bytes and what follows keeps its word
        // alignment.
        if (value.size() > 4)
            tiff += value + QByteArray(value.size() % 2, '\0');
    }
    const qint64 start = tiff.size();
    // The closing zero says that no further directory follows in the chain.
    tiff += directory + number(0, 4, bigEndian);
    return start;
}

} // namespace

TiffEntry TiffEntry::text(int tag, const QByteArray& text)
{
    // The final null belongs to the value and is counted, so "Zoe" has a count of 4.
    return {tag, Text, QList<qint64>(text.begin(), text.end()) << 0};
}

QByteArray tiffStructure(QList<TiffEntry> main, const QList<TiffEntry>& exif, bool bigEndian, const QByteArray& data,
                         const QList<TiffEntry>& sub)
{
    // The offset of the main directory is zero for now, since it is known only once everything
    // before it has been laid out.
    QByteArray tiff = (bigEndian ? "MM" : "II") + number(42, 2, bigEndian) + number(0, 4, bigEndian) + data;
    // The other directories are written before the main one, because its entries must hold their
    // starting offsets.
    if (!sub.isEmpty())
        main.append({kSubDirectories, Long, {appendDirectory(tiff, sub, bigEndian)}});
    if (!exif.isEmpty())
        main.append({kExifPointer, Long, {appendDirectory(tiff, exif, bigEndian)}});
    const qint64 start = appendDirectory(tiff, main, bigEndian);
    // Replaces four bytes by four, so the offsets already written stay right.
    return tiff.replace(4, 4, number(start, 4, bigEndian));
}

QByteArray cameraExif(int orientation, bool bigEndian, QList<qint64> exposureTime)
{
    const QList<TiffEntry> main{TiffEntry::text(271, "Acme"),
                                TiffEntry::text(272, "Box 1"),
                                {274, Short, {orientation}},
                                TiffEntry::text(306, "2020:01:02 03:04:05"),
                                TiffEntry::text(315, "Zoe")};
    const QList<TiffEntry> exif{{33434, Rational, exposureTime},
                                {33437, Rational, {28, 10}},
                                {34855, Short, {200}},
                                {37386, Rational, {50, 1}}};
    // The length is given because the text would otherwise end at its first null. Offsets inside
    // count from the TIFF header, not from this prefix.
    return QByteArray("Exif\0\0", 6) + tiffStructure(main, exif, bigEndian);
}

QByteArray jpegFile(const cv::Mat& image, const QByteArray& exif)
{
    QBuffer buffer;
    imaging::toQImage(image).save(&buffer, "jpeg", 98);
    QByteArray file = buffer.data();
    // The block goes right behind the two-byte start marker. Its length counts its own two bytes,
    // so 100 bytes of EXIF state 102; the field's 16 bits limit EXIF to 65533 bytes.
    return exif.isEmpty() ? file : file.insert(2, "\xFF\xE1" + number(exif.size() + 2, 2, true) + exif);
}

QByteArray pngFile(const cv::Mat& image, const QByteArray& chunkType, const QByteArray& chunk)
{
    QBuffer buffer;
    imaging::toQImage(image).save(&buffer, "png");
    QByteArray file = buffer.data();
    if (chunkType.isEmpty())
        return file;
    // The checksum of a PNG chunk covers its type and content but not its length.
    const QByteArray content = chunkType + chunk;
    const auto checksum = crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size()));
    // The signature takes 8 bytes and the header chunk 25: length 4, type 4, content 13, checksum
    // 4.
    constexpr qsizetype kAfterHeader = 33;
    return file.insert(kAfterHeader, number(chunk.size(), 4, true) + content + number(qint64(checksum), 4, true));
}

QByteArray tiffFile(const cv::Mat& image, const QList<TiffEntry>& entries)
{
    QByteArray samples;
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x)
            for (const int channel : {2, 1, 0})
                samples += char(image.at<cv::Vec3b>(y, x)[channel]);
    // The strip starts at 8, where tiffStructure puts the samples, and spans all rows.
    QList<TiffEntry> main{{256, Long, {image.cols}}, {257, Long, {image.rows}}, {258, Short, {8, 8, 8}},
                          {259, Short, {1}},         {262, Short, {2}},         {273, Long, {8}},
                          {277, Short, {3}},         {278, Long, {image.rows}}, {279, Long, {samples.size()}}};
    for (const TiffEntry& entry : entries) {
        // Keeps each tag single: a caller's entry takes the place of the builder's own, and of an
        // earlier one with the same tag.
        main.removeIf([&entry](const TiffEntry& own) { return own.tag == entry.tag; });
        main.append(entry);
    }
    return tiffStructure(main, {}, false, samples);
}

QByteArray dngFile(cv::Size size, int orientation, cv::Size previewSize, const QList<qint64>& asShotNeutral)
{
    // Red, green / green, blue. The sensor is half as sensitive to red as to the others, as its neutral says.
    QByteArray samples;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // Red sites read 6000 everywhere. Divided by the default neutral of 1/2 that is 12000,
            // equal to the other sites, hence grey; in the top left quarter the others drop to
            // 1000, hence red.
            const bool isRedSite = x % 2 == 0 && y % 2 == 0, seesRed = x < size.width / 2 && y < size.height / 2;
            samples += number(isRedSite ? 6000 : seesRed ? 1000 : 12000, 2, false);
        }
    }

    // Pairs of numerator and denominator, row by row: 3240 / 1000 is 3.24.
    const QList<qint64> xyzToSrgb{3240, 1000, -1537, 1000, -499, 1000, -969, 1000, 1876,
                                  1000, 42,   1000,  56,   1000, -204, 1000, 1057, 1000};
    QList<TiffEntry> sensor{{254, Long, {0}},
                            {256, Long, {size.width}},
                            {257, Long, {size.height}},
                            {258, Short, {16}},
                            {259, Short, {1}},
                            {262, Short, {32803}},
                            TiffEntry::text(271, "Acme"),
                            TiffEntry::text(272, "Box 1"),
                            {273, Long, {8}},
                            {274, Short, {orientation}},
                            {277, Short, {1}},
                            {278, Long, {size.height}},
                            {279, Long, {samples.size()}},
                            {33421, Short, {2, 2}},
                            {33422, Byte, {0, 1, 1, 2}},
                            {50706, Byte, {1, 4, 0, 0}},
                            {50717, Long, {65535}},
                            {50721, SignedRational, xyzToSrgb}};
    if (!asShotNeutral.isEmpty())
        sensor.append({50728, Rational, asShotNeutral});
    const QList<TiffEntry> exif{{33434, Rational, {1, 125}}};
    if (previewSize.empty())
        return tiffStructure(sensor, exif, false, samples);

    // The preview comes first, with the sensor's data in a directory of its own, as cameras write it.
    const QByteArray preview(previewSize.area() * 3, char(90));
    // The preview follows the sensor's samples, which stay at 8. For 96 x 64 pixels of two bytes
    // it starts at 8 + 12288 = 12296.
    const qint64 previewStart = 8 + samples.size();
    QList<TiffEntry> main{{254, Long, {1}},
                          {256, Long, {previewSize.width}},
                          {257, Long, {previewSize.height}},
                          {258, Short, {8, 8, 8}},
                          {259, Short, {1}},
                          {262, Short, {2}},
                          {273, Long, {previewStart}},
                          {277, Short, {3}},
                          {278, Long, {previewSize.height}},
                          {279, Long, {preview.size()}}};
    // Repeats the camera's name, the orientation and the colour entries in the main directory; the
    // neutral is copied only if the sensor has one.
    for (const TiffEntry& entry : sensor)
        if (QList{271, 272, 274, 50706, 50721, 50728}.contains(entry.tag))
            main.append(entry);
    return tiffStructure(main, exif, false, samples + preview, sensor);
}

QByteArray exrAttribute(const QByteArray& name, const QByteArray& type, const QByteArray& value,
                        std::optional<quint32> claimedLength)
{
    // Only the stated length changes; the value is still written whole.
    return name + '\0' + type + '\0' + number(claimedLength.value_or(value.size()), 4, false) + value;
}

QByteArray exrFile(std::array<qint32, 4> window, const QByteArray& rest, const QByteArray& attributes)
{
    QByteArray box;
    for (const qint32 side : window)
        box += number(side, 4, false);
    const QByteArray channel = QByteArray("Y\0", 2) + number(2, 4, false) + QByteArray(4, '\0') + number(1, 4, false) +
                               number(1, 4, false) + QByteArray(1, '\0');
    // The zero byte after the attributes ends the header, so added attributes must come before it.
    return QByteArray::fromHex("762f310102000000") + exrAttribute("channels", "chlist", channel) +
           exrAttribute("compression", "compression", QByteArray(1, '\0')) + exrAttribute("dataWindow", "box2i", box) +
           exrAttribute("displayWindow", "box2i", box) + attributes + QByteArray(1, '\0') + rest;
}

QByteArray radianceFile()
{
    // The last byte is a shared exponent with a bias of 128: 0x80 / 256 * 2^(131 - 128) is 4. The
    // eight pixels are all alike.
    return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 4\n" + QByteArray("\x80\x40\x20\x83").repeated(8);
}

QList<NamedFile> junkRawFiles()
{
    QByteArray noise(4096, '\0');
    quint32 seed = 7;
    for (char& byte : noise) {
        // The unsigned product wraps, and the fixed seed gives the same noise in every run. The
        // top byte is used because the low bits of such a generator repeat soon.
        seed = seed * 1'103'515'245u + 12'345u;
        byte = char(seed >> 24);
    }
    // Sixty bytes keep the DNG's header and some samples, but its directory offset points past the
    // end. Contents with nulls inside need their length spelled out.
    return {{"empty.nef", {}},
            {"one-byte.arw", "x"},
            {"noise.cr2", noise},
            {"cut.dng", dngFile({96, 64}).left(60)},
            {"cut.orf", QByteArray("IIRO\x08\0\0\0", 8) + noise.left(120)},
            {"magic.raf", "FUJIFILMCCD-RAW 0201FF383501"},
            {"magic.rw2", QByteArray("IIU\0\x08\0\0\0", 8)},
            {"magic.crw", QByteArray("II\x1a\0\0\0HEAPCCDR", 14)},
            {"magic.pef", QByteArray("MM\0*\0\0\0\x08", 8)}};
}

} // namespace fixtures
