// The reset of the orientation in an EXIF block, which works in place on the bytes of any photo.
#include "harness.h"

#include "imaging/codec/exif_rotation.h"

namespace fuzz {

void fuzzOne(QByteArrayView input)
{
    // A copy of exactly the input's size, so that the sanitizer sees any step past its end.
    std::vector<std::uint8_t> block(input.begin(), input.end());
    imaging::resetExifRotation(block);
    imaging::resetRotation(block);
}

namespace {

/// "Exif", a little- or big-endian TIFF header and a main directory with an Orientation of 6 and a link to an Exif
/// directory, which has an Orientation of its own and a maker note.
QByteArray exifBlock(bool bigEndian)
{
    QByteArray bytes("Exif\0\0", 6);
    const auto put = [&bytes, bigEndian](quint32 value, int width) {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (bigEndian ? width - 1 - i : i);
            bytes.append(char(value >> shift & 0xff));
        }
    };
    const auto entry = [&put](quint32 tag, quint32 type, quint32 count, quint32 value) {
        put(tag, 2);
        put(type, 2);
        put(count, 4);
        put(value, 4);
    };
    bytes.append(bigEndian ? QByteArray("MM\0\x2a", 4) : QByteArray("II\x2a\0", 4));
    put(8, 4);
    put(2, 2);
    entry(0x0112, 3, 1, bigEndian ? 6u << 16 : 6u);
    entry(0x8769, 4, 1, 38);
    put(0, 4);
    put(2, 2);
    entry(0x0112, 3, 1, bigEndian ? 3u << 16 : 3u);
    entry(0x927C, 7, 4, 0);
    put(0, 4);
    return bytes;
}

} // namespace

std::vector<QByteArray> seeds()
{
    return {exifBlock(false), exifBlock(true)};
}

} // namespace fuzz
