#include "imaging/codec/colour_profile.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/tiff_stand_ins.h"
#include "imaging/codec/detail/tiff_writer.h"
#include "support/fixtures.h"
#include "support/picture_files.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace imaging::detail;

TEST(TiffWriter, WritesTheLibrarysFileByteForByte)
{
    struct Case {
        cv::Size size;
        int type;
        bool sixteenBit;
        unsigned dotsPerMetre;
    };
    const QByteArray profile = imaging::readProfile(imaging::ColourSpace::ProPhoto);
    // Odd widths leave rows that are no multiple of four bytes; 300 rows are more than one band of conversion.
    for (const Case& each : {Case{{301, 300}, CV_8UC3, false, 11811}, Case{{37, 21}, CV_8UC3, true, 2835},
                             Case{{64, 300}, CV_16UC3, true, 3937}, Case{{5, 3}, CV_16UC3, false, 11811}}) {
        for (const bool withProfile : {false, true}) {
            cv::Mat photo = fixtures::testPhoto(each.size);
            // Adding 3 makes the two bytes of a sample differ, as 1 becomes 260, or 0x0104, so
            // swapped or repeated bytes would show. Values past 65535 saturate.
            if (each.type == CV_16UC3)
                photo.convertTo(photo, CV_16U, 257, 3);
            // encodeTiff() refuses 16-bit pixels for an 8-bit file, so they are reduced first. The
            // added 3 is lost in rounding: 260 / 257 is about 1.01 and gives 1 again.
            if (!each.sixteenBit && photo.depth() == CV_16U)
                photo.convertTo(photo, CV_8U, 1 / 257.0);
            const Bitmap bitmap = toBitmap(photo, each.sixteenBit ? CV_16U : CV_8U);
            FreeImage_SetDotsPerMeterX(bitmap.get(), each.dotsPerMetre);
            FreeImage_SetDotsPerMeterY(bitmap.get(), each.dotsPerMetre);
            // The cast is needed only because the library's function takes a pointer to non-const
            // data.
            if (withProfile)
                FreeImage_CreateICCProfile(bitmap.get(), const_cast<char*>(profile.data()), long(profile.size()));
            // The reference is uncompressed at sixteen bits and has the library's default
            // compression at eight, so encodeTiff() has to choose the same way.
            const QByteArray library = encodeBitmap(bitmap.get(), FIF_TIFF, each.sixteenBit ? TIFF_NONE : TIFF_DEFAULT);
            ASSERT_FALSE(library.isEmpty());
            EXPECT_EQ(encodeTiff(photo, each.sixteenBit, withProfile ? profile : QByteArray(), each.dotsPerMetre),
                      library)
                << each.size << " sixteen bits " << each.sixteenBit << " profile " << withProfile;
        }
    }
    // Sixteen-bit pixels for an 8-bit file, and pixels of four channels, are refused with an empty
    // array.
    EXPECT_TRUE(encodeTiff(cv::Mat::zeros(4, 4, CV_16UC3), false, {}, 2835).isEmpty());
    EXPECT_TRUE(encodeTiff(cv::Mat::zeros(4, 4, CV_8UC4), true, {}, 2835).isEmpty());
}

TEST(TiffWriter, PixelsWrittenIntoALayoutGiveTheSameFile)
{
    const QByteArray profile = imaging::readProfile(imaging::ColourSpace::AdobeRgb);
    // One row to a strip, several rows to one, and a last strip that is short.
    for (const cv::Size size : {cv::Size(3000, 5), cv::Size(37, 21), cv::Size(1, 1)}) {
        cv::Mat photo = fixtures::testPhoto(size), deep;
        photo.convertTo(deep, CV_16U, 257, 3);
        // The layout is for sixteen bits whatever the depth of the pixels, so 8-bit ones must be
        // widened exactly as encodeTiff() widens them.
        for (const cv::Mat& pixels : {photo, deep}) {
            const QByteArray layout = layOutTiff(size, profile, 11811);
            QBuffer file;
            file.open(QIODevice::WriteOnly);
            ASSERT_TRUE(writeTiff(layout.constData(), layout.size(), pixels, file)) << size;
            EXPECT_EQ(file.data(), encodeTiff(pixels, true, profile, 11811)) << size << " depth " << pixels.depth();
        }
    }
    // Nothing is written of a file laid out otherwise.
    const cv::Mat photo = fixtures::testPhoto({40, 30});
    // In turn: an 8-bit file, a layout one column too narrow, a layout cut short, and no TIFF at
    // all.
    for (const QByteArray& other :
         {encodeTiff(photo, false, {}, 2835), encodeTiff(photo.colRange(0, 39), true, {}, 2835),
          layOutTiff({40, 30}, {}, 2835).left(100), QByteArray("not a picture")}) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        EXPECT_FALSE(writeTiff(other.constData(), other.size(), photo, file));
        // The layout must be checked in full before the first write, or a refusal would leave part
        // of a file on the device.
        EXPECT_TRUE(file.data().isEmpty());
    }
    EXPECT_TRUE(layOutTiff({0, 5}, {}, 2835).isEmpty());
}

TEST(TiffWriter, StandInsAreOnlyMadeAndReplacedInFilesLaidOutAsExpected)
{
    const cv::Mat photo = fixtures::testPhoto({40, 30});
    const QByteArray file = encodeTiff(photo, false, {}, 2835);
    const std::optional<QByteArray> standIns = withStandIns(file);
    ASSERT_TRUE(standIns);
    EXPECT_LT(standIns->size(), file.size() / 4);

    // Two strips with a gap between them, which other fields might use.
    const QByteArray gapped = fixtures::tiffStructure({{256, fixtures::TiffEntry::Long, {2}},
                                                       {257, fixtures::TiffEntry::Long, {2}},
                                                       {273, fixtures::TiffEntry::Long, {8, 16}},
                                                       {279, fixtures::TiffEntry::Long, {6, 6}}},
                                                      {}, false, QByteArray(20, 'x'));
    for (const QByteArray& other : {gapped, file.left(file.size() - 20), QByteArray("not a picture")})
        EXPECT_FALSE(withStandIns(other));

    // Stand-ins that do not end the file, or are not those of the file, are not replaced.
    for (const QByteArray& laidOut :
         {*standIns, *withStandIns(encodeTiff(fixtures::testPhoto({40, 90}), false, {}, 2835)), file})
        EXPECT_FALSE(headWithStrips(laidOut, file));
}
