/*
 * Holds readJpeg to the exact pixels of FreeImage. Pictures are encoded in memory by jpegOf, then
 * decoded by both readJpeg and libraryReading under the same decoding mode, for sound and damaged
 * files alike. The band test instead takes readJpeg's own one-pass result as its reference. An
 * empty optional means that the reader declines the file, while an aborted read is a result
 * without pixels.
 */
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/jpeg_reader.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace imaging::detail;

namespace {

QByteArray jpegOf(const cv::Mat& picture, int flags, const QByteArray& profile = {})
{
    const Bitmap bitmap = toBitmap(picture);
    // An empty profile is not attached at all, so the default argument gives a file without one.
    if (!profile.isEmpty())
        FreeImage_CreateICCProfile(bitmap.get(), const_cast<char*>(profile.data()), long(profile.size()));
    return encodeBitmap(bitmap.get(), FIF_JPEG, flags);
}

constexpr JpegDecoding kDecodings[] = {JpegDecoding::Accurate, JpegDecoding::Fast};

/// What FreeImage makes of the file, read as the codec reads JPEG files.
cv::Mat libraryReading(const QByteArray& file, int longSide, JpegDecoding decoding)
{
    const int flags = decoding == JpegDecoding::Fast ? JPEG_FAST : JPEG_ACCURATE;
    // The shift binds before the OR: the wanted longer side sits in the upper 16 bits, where the
    // library looks for it, and the decoding flag in the lower ones. Zero asks for full size.
    const Bitmap bitmap = g_loadFDib(file, FIF_JPEG, flags | longSide << 16);
    // A file that the library can't load becomes an empty matrix rather than a null dereference.
    return bitmap ? g_FDib2Ipl(bitmap.get()) : cv::Mat();
}

} // namespace

TEST(JpegReader, GivesTheLibrarysPixelsForEverySamplingAndReduction)
{
    struct Case {
        cv::Size size;
        int flags;
    };
    const Case cases[] = {
        {{301, 203}, JPEG_QUALITYSUPERB},
        {{203, 301}, JPEG_QUALITYNORMAL | JPEG_SUBSAMPLING_422},
        {{97, 150}, JPEG_QUALITYGOOD | JPEG_SUBSAMPLING_444},
        {{640, 17}, JPEG_QUALITYGOOD | JPEG_PROGRESSIVE},
        {{5, 7}, JPEG_QUALITYSUPERB},
    };
    for (const Case& each : cases) {
        const QByteArray file = jpegOf(fixtures::testPhoto(each.size), each.flags);
        const int longer = std::max(each.size.width, each.size.height);
        // Sides at and just past an eighth, a quarter and a half, where the reduction may change.
        // For 301 they are 37, 38, 76, 150 and 151; for 7 the first ones collapse to 0 and 1,
        // which merely repeats those cases.
        for (const int longSide :
             {0, 1, longer / 8, longer / 8 + 1, longer / 4 + 1, longer / 2, longer / 2 + 1, longer}) {
            for (const JpegDecoding decoding : kDecodings) {
                const std::optional<JpegPicture> read = readJpeg(file, longSide, decoding, nullptr);
                ASSERT_TRUE(read) << each.size << " " << longSide;
                EXPECT_EQ(fixtures::maxDifference(read->pixels, libraryReading(file, longSide, decoding)), 0)
                    << each.size << " flags " << each.flags << " side " << longSide << " decoding " << int(decoding);
            }
        }
    }
}

TEST(JpegReader, DecodesInBandsToThePixelsOfOnePass)
{
    // Whether a request for several bands must be met: Always expects exactly the number asked
    // for, Never expects one, and Maybe leaves the count open but still compares the pixels.
    enum class Cut { Always, Maybe, Never };
    struct Case {
        cv::Size size;
        int flags;
        Cut cut;
    };
    const Case cases[] = {
        {{1003, 771}, JPEG_QUALITYSUPERB, Cut::Always},
        {{771, 1003}, JPEG_QUALITYNORMAL | JPEG_SUBSAMPLING_422, Cut::Always},
        {{640, 481}, JPEG_QUALITYGOOD | JPEG_SUBSAMPLING_444, Cut::Always},
        {{900, 500}, JPEG_QUALITYGOOD | JPEG_SUBSAMPLING_411, Cut::Always},
        // Tables made for the picture may have no code for a whole DC value.
        {{800, 600}, JPEG_QUALITYGOOD | JPEG_OPTIMIZE, Cut::Maybe},
        {{800, 600}, JPEG_QUALITYGOOD | JPEG_PROGRESSIVE, Cut::Never},
        {{800, 40}, JPEG_QUALITYGOOD, Cut::Never}, // too few rows of blocks
    };
    for (const Case& each : cases) {
        const QByteArray file = jpegOf(fixtures::testPhoto(each.size), each.flags);
        const int longer = std::max(each.size.width, each.size.height);
        for (const int longSide : {0, longer / 2, longer / 4, longer / 8}) {
            for (const JpegDecoding decoding : kDecodings) {
                const std::optional<JpegPicture> whole = readJpeg(file, longSide, decoding, nullptr);
                ASSERT_TRUE(whole);
                // The reference has to come from a single pass, or the comparison below would set
                // one banded reading against another.
                ASSERT_EQ(whole->bands, 1) << "a small file is read in one pass";
                for (const int bands : {2, 7}) {
                    const std::optional<JpegPicture> banded = readJpeg(file, longSide, decoding, nullptr, bands);
                    ASSERT_TRUE(banded);
                    if (each.cut != Cut::Maybe) {
                        EXPECT_EQ(banded->bands, each.cut == Cut::Always ? bands : 1) << each.size << " " << bands;
                    }
                    EXPECT_EQ(fixtures::maxDifference(banded->pixels, whole->pixels), 0)
                        << each.size << " flags " << each.flags << " side " << longSide << " bands " << bands
                        << " decoding " << int(decoding);
                }
            }
        }
    }
}

TEST(JpegReader, KeepsTheProfileAndLeavesWhatItDoesNotReadToTheLibrary)
{
    const cv::Mat photo = fixtures::testPhoto({64, 48});
    QByteArray profile(3000, '\0');
    // The values step by 7 modulo 256, so index 37 gives 259, stored as 3. Every byte value
    // occurs, zero included, so a profile cut at a zero byte would show.
    for (int index = 0; index < profile.size(); ++index)
        profile[index] = char(index * 7);
    const std::optional<JpegPicture> tagged =
        readJpeg(jpegOf(photo, JPEG_DEFAULT, profile), 0, JpegDecoding::Accurate, nullptr);
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->profile, profile);

    cv::Mat grey;
    cv::extractChannel(photo, grey, 1);
    // The bitmap gets its own copy of the samples. The zero last argument takes the rows as
    // bottom-up, which is harmless here, as only the refusal is checked and not the pixels.
    const Bitmap greyBitmap(
        FreeImage_ConvertFromRawBitsEx(true, grey.data, FIT_BITMAP, grey.cols, grey.rows, grey.cols, 8, 0, 0, 0));
    EXPECT_FALSE(readJpeg(encodeBitmap(greyBitmap.get(), FIF_JPEG, JPEG_DEFAULT), 0, JpegDecoding::Accurate, nullptr));
    EXPECT_FALSE(readJpeg("not a picture at all", 0, JpegDecoding::Accurate, nullptr));
    EXPECT_FALSE(readJpeg({}, 0, JpegDecoding::Accurate, nullptr));

    // Set before the call, so the read is stopped from the start. The result must still hold a
    // value: an empty optional would read as a file left to the library.
    const std::atomic<bool> aborted = true;
    for (const int bands : {0, 2}) {
        const std::optional<JpegPicture> stopped =
            readJpeg(jpegOf(photo, JPEG_DEFAULT), 0, JpegDecoding::Accurate, &aborted, bands);
        ASSERT_TRUE(stopped);
        EXPECT_TRUE(stopped->pixels.empty());
    }
}

TEST(JpegReader, ReadsADamagedFileAsTheLibraryDoes)
{
    const QByteArray file = jpegOf(fixtures::testPhoto({300, 200}), JPEG_QUALITYGOOD);
    QByteArray scrambled = file, garbled = file;
    // Overwrites 40 bytes from the middle on and keeps the length, unlike the cut and the
    // lengthened files below.
    for (qsizetype at = file.size() / 2; at < file.size() / 2 + 40; ++at)
        scrambled[at] = char(at * 37);
    // Puts stray bytes just before the two-byte end marker, which stays last.
    garbled.insert(file.size() - 2, QByteArray(5, '\x12'));
    for (const QByteArray& damaged : {file.left(file.size() / 2), file.left(file.size() - 2), scrambled, garbled}) {
        for (const JpegDecoding decoding : kDecodings) {
            // The library's reading of the damage is the expected picture, so the test fixes no
            // pixel values of its own.
            const cv::Mat library = libraryReading(damaged, 0, decoding);
            for (const int bands : {0, 3}) {
                const std::optional<JpegPicture> read = readJpeg(damaged, 0, decoding, nullptr, bands);
                ASSERT_TRUE(read) << damaged.size();
                EXPECT_EQ(fixtures::maxDifference(read->pixels, library), 0)
                    << damaged.size() << " bands " << bands << " decoding " << int(decoding);
            }
        }
    }
}
