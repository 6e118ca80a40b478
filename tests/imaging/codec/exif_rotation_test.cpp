/*
 * Resets the rotation in Exif blocks built in memory and compares the whole result, byte for byte,
 * with a block built upright from the start, so a stray change anywhere fails too. The helpers
 * build a block from directory entries and run the reset on a copy, which leaves the original for
 * comparison.
 */
#include "imaging/codec/exif_rotation.h"

#include "support/picture_files.h"

#include <gtest/gtest.h>

using namespace fixtures;
using enum TiffEntry::Type;

namespace {

constexpr int kOrientation = 274, kMakerNote = 0x927C, kGpsPointer = 0x8825;

QByteArray block(const QList<TiffEntry>& main, const QList<TiffEntry>& exif = {}, const QByteArray& data = {})
{
    // The explicit length keeps the two null bytes that end the prefix. Offsets inside the TIFF
    // structure count from after these six bytes.
    return QByteArray("Exif\0\0", 6) + tiffStructure(main, exif, false, data);
}

/// Works on a copy of exactly the block's size, so that a sanitizer sees any step outside it.
QByteArray reset(const QByteArray& original)
{
    std::vector<std::uint8_t> bytes(original.begin(), original.end());
    imaging::resetExifRotation(bytes);
    return {reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())};
}

TiffEntry turn(int orientation)
{
    return {kOrientation, Short, {orientation}};
}

} // namespace

TEST(ExifRotation, ChangesOnlyTheOrientation)
{
    EXPECT_EQ(reset(cameraExif(6, false)), cameraExif(1, false));
    EXPECT_EQ(reset(cameraExif(6, true)), cameraExif(1, true));
    EXPECT_EQ(reset(block({turn(6)}, {turn(8)})), block({turn(1)}, {turn(1)}));
    // Of several values only the first is reset; 7 and 8 stay.
    EXPECT_EQ(reset(block({{kOrientation, Short, {6, 7, 8}}})), block({{kOrientation, Short, {1, 7, 8}}}));
}

TEST(ExifRotation, LeavesUprightAndForeignBlocksAlone)
{
    // The main directory decides: while it is upright or has no orientation, the 8 in the Exif
    // directory stays. The last two blocks have a broken TIFF signature and a broken prefix.
    for (const QByteArray& each : {block({turn(1)}, {turn(8)}), block({TiffEntry::text(271, "Acme")}, {turn(8)}),
                                   cameraExif(6).replace(8, 1, "+"), cameraExif(6).replace(0, 1, "X")})
        EXPECT_EQ(reset(each), each);
}

TEST(ExifRotation, StopsAtAMakerNote)
{
    // A directory at offset 8, which the GPS pointer leads to after the Exif directory.
    const auto withGps = [](int orientation, int gpsOrientation, const TiffEntry& exifEntry) {
        return block({turn(orientation), {kGpsPointer, Long, {8}}}, {exifEntry},
                     tiffStructure({turn(gpsOrientation)}).mid(8));
    };
    const TiffEntry note{kMakerNote, Undefined, {1, 2, 3, 4, 5, 6}}, speed{34855, Short, {200}};
    EXPECT_EQ(reset(withGps(6, 3, speed)), withGps(1, 1, speed));
    // The main orientation is still reset, but the GPS directory, reached after the note, keeps
    // its 3.
    EXPECT_EQ(reset(withGps(6, 3, note)), withGps(1, 3, note));
}

TEST(ExifRotation, SurvivesLoopsCutsAndWildOffsets)
{
    const auto pointingAt = [](int orientation, qint64 offset) {
        return block({turn(orientation), {kGpsPointer, Long, {offset}}});
    };
    // Two entries take 2 + 2 * 12 + 4 = 30 bytes, so a directory at 8 ends at 38: the offsets are
    // the directory itself, the header, the last byte, the end and the 32-bit maximum.
    for (const qint64 offset : {8ll, 0ll, 37ll, 38ll, 0xFFFFFFFFll})
        EXPECT_EQ(reset(pointingAt(6, offset)), pointingAt(1, offset)) << offset;

    const QByteArray turned = cameraExif(6), upright = cameraExif(1);
    for (qsizetype length = 0; length < turned.size(); ++length) {
        const QByteArray result = reset(turned.left(length));
        // A cut block is either left as it was or fully reset, never half written.
        EXPECT_TRUE(result == turned.left(length) || result == upright.left(length)) << length;
    }
}
