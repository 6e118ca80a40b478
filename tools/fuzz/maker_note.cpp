// The finding of a photo's maker note, in any file, and the moving of the offsets of one copied elsewhere unchanged.
#include "harness.h"

#include "imaging/codec/detail/maker_note.h"

#include <QtEndian>

#include <algorithm>

namespace fuzz {

void fuzzOne(QByteArrayView input)
{
    using namespace imaging::detail;
    // A copy of exactly the input's size, so that the sanitizer sees any step past its end.
    std::vector<std::uint8_t> file(input.begin(), input.end());
    const std::optional<BytePlace> structure = exifStructureIn(file);
    if (!structure)
        return;
    const std::span tiff = std::span(file).subspan(structure->at, structure->size);
    const std::optional<BytePlace> note = makerNoteIn(tiff);
    if (!note)
        return;
    // As if the note had lain before, or after, where it lies now.
    const std::vector<std::uint8_t> original(tiff.begin() + std::ptrdiff_t(note->at),
                                             tiff.begin() + std::ptrdiff_t(note->at + note->size));
    for (const std::size_t from :
         {std::size_t(0), note->at / 2, note->at - std::min<std::size_t>(note->at, 16), note->at + 64})
        rebaseMakerNote(tiff, from, original);
}

namespace {

/// A little-endian TIFF structure whose Exif directory holds a maker note that begins with a maker's name and whose
/// directory gives its values by offsets from the structure's start, as it lies 16 bytes further on than it did.
QByteArray structureWithNote(bool footer)
{
    QByteArray bytes;
    const auto put = [&bytes](quint32 value, int width) {
        for (int i = 0; i < width; ++i)
            bytes.append(char(value >> (8 * i) & 0xff));
    };
    const auto entry = [&put](quint32 tag, quint32 type, quint32 count, quint32 value) {
        put(tag, 2);
        put(type, 2);
        put(count, 4);
        put(value, 4);
    };
    constexpr quint32 kExif = 26, kNote = 44, kNoteSize = 8 + 2 + 24 + 4 + 12 + 8, kWas = kNote - 16;
    bytes.append("II\x2a\0", 4);
    put(8, 4);
    put(1, 2);
    entry(0x8769, 4, 1, kExif);
    put(0, 4);
    put(1, 2);
    entry(0x927C, 7, kNoteSize, kNote);
    put(0, 4);
    bytes.append("SANYO\0\1\0", 8);
    put(2, 2);
    entry(0x0200, 4, 3, kWas + 38);
    entry(0x0201, 3, 1, 2);
    put(0, 4);
    for (const quint32 value : {7, 8, 9})
        put(value, 4);
    if (footer) {
        bytes.append("II\x2a\0", 4);
        put(kWas, 4);
    } else {
        put(0, 4);
        put(0, 4);
    }
    return bytes;
}

} // namespace

std::vector<QByteArray> seeds()
{
    QByteArray jpeg = QByteArray::fromHex("ffd8ffe1") + QByteArray(2, '\0') + QByteArray("Exif\0\0", 6) +
                      structureWithNote(false) + QByteArray::fromHex("ffd9");
    qToBigEndian(quint16(2 + 6 + structureWithNote(false).size()), jpeg.data() + 4);
    return {structureWithNote(false), structureWithNote(true), jpeg};
}

} // namespace fuzz
