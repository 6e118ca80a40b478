/*
 * Compares encodeJpeg with FreeImage's encoder on the same pixels, profile and resolution. The
 * whole files must match, not just their pixels, so headers count too.
 */
#include "imaging/codec/colour_profile.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/jpeg_writer.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace imaging::detail;

TEST(JpegWriter, WritesTheLibrarysFileByteForByte)
{
    struct Case {
        cv::Size size;
        // The same setting twice: flags go to the library and quality to encodeJpeg, so each pair
        // must agree, as JPEG_QUALITYNORMAL does with 50.
        int flags, quality;
        unsigned dotsPerMetre;
    };
    const QByteArray profile = imaging::readProfile(imaging::ColourSpace::AdobeRgb);
    // The last height, 1001, is 125 blocks of 8 rows and one row over.
    for (const Case& each : {Case{{301, 203}, JPEG_QUALITYSUPERB, 100, 11811}, Case{{17, 640}, JPEG_DEFAULT, 75, 2835},
                             Case{{5, 7}, JPEG_QUALITYNORMAL, 50, 3937},
                             // Encoded in bands, the last of which is not whole rows of blocks.
                             Case{{203, 1001}, JPEG_QUALITYSUPERB, 100, 2835}}) {
        for (const bool withProfile : {false, true}) {
            const cv::Mat photo = fixtures::testPhoto(each.size);
            const Bitmap bitmap = toBitmap(photo);
            // The resolution is written into the file, so both encoders need the same value.
            FreeImage_SetDotsPerMeterX(bitmap.get(), each.dotsPerMetre);
            FreeImage_SetDotsPerMeterY(bitmap.get(), each.dotsPerMetre);
            if (withProfile)
                FreeImage_CreateICCProfile(bitmap.get(), const_cast<char*>(profile.data()), long(profile.size()));
            EXPECT_EQ(encodeJpeg(photo, each.quality, withProfile ? profile : QByteArray(), each.dotsPerMetre),
                      encodeBitmap(bitmap.get(), FIF_JPEG, each.flags))
                << each.size << " quality " << each.quality;
        }
    }
    // Samples of 16 bits are refused with an empty array.
    EXPECT_TRUE(encodeJpeg(cv::Mat::zeros(4, 4, CV_16UC3), 100, {}, 2835).isEmpty());
}
