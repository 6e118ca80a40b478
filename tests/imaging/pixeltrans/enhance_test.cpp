/*
 * Checks the local enhancement of shaded pictures and the recursive blurs declared with it. Most
 * tests go through one helper that expects success and hands back the new picture, which is then
 * compared by area, by pixel or as a whole. Refusals call the engine directly, because there the
 * status and the untouched target are what counts.
 */
#include "imaging/pixeltrans/enhance.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

using namespace imaging;
using namespace fixtures;

namespace {

// A refusal is reported but does not stop the test; the caller then gets whatever the engine left
// in the result. The last argument is the channel at which the three colours begin.
cv::Mat enhanced(const cv::Mat& source, double strength, int firstSample = 0)
{
    cv::Mat result;
    EXPECT_EQ(ldr_enhance_engine(result, source, strength, firstSample), EnhanceResult::Enhanced);
    return result;
}

} // namespace

TEST(Enhance, LiftsAShadedHalfAndKeepsBlackAndWhite)
{
    cv::Mat photo = testPhoto({201, 120});
    const cv::Rect shade(0, 0, 100, 120);
    photo(shade) *= 0.25;
    // The two specks lie outside the shade. Here the row comes first, while rgbAt below takes the
    // column first.
    photo.at<cv::Vec3b>(60, 150) = cv::Vec3b::all(255);
    photo.at<cv::Vec3b>(70, 150) = cv::Vec3b::all(0);

    const double shadeLevel = cv::mean(photo(shade))[1];
    for (const int strength : {10, 50, 90}) {
        const cv::Mat result = enhanced(photo, strength);
        EXPECT_GT(cv::mean(result(shade))[1], shadeLevel + 3) << strength;
        EXPECT_EQ(rgbAt(result, 150, 60), cv::Vec3i::all(255));
        EXPECT_EQ(rgbAt(result, 150, 70), cv::Vec3i::all(0));
    }
    EXPECT_GT(cv::mean(enhanced(photo, 50)(shade))[1], cv::mean(enhanced(photo, 10)(shade))[1] + 3);
}

TEST(Enhance, DependsOnNeitherThreadsNorEarlierPicturesNorAFourthChannel)
{
    const cv::Mat photo = testPhoto({131, 77});
    const cv::Mat expected = enhanced(photo, 50);
    // A picture of another size and strength runs in between, so anything the engine kept from it
    // would show in the next comparison.
    enhanced(testPhoto({90, 90}, 2), 70);
    cv::setNumThreads(1);
    EXPECT_EQ(maxDifference(enhanced(photo, 50), expected), 0);
    // A negative count gives OpenCV its default threads back; the setting is global and would
    // otherwise reach later tests.
    cv::setNumThreads(-1);

    // Puts a constant 9 in front of the colours. The engine must skip it when it reads and still
    // deliver it unchanged.
    const auto behindAlpha = [](const cv::Mat& image) {
        cv::Mat result;
        cv::merge(std::vector{cv::Mat(image.size(), CV_8UC1, cv::Scalar(9)), image}, result);
        return result;
    };
    EXPECT_EQ(maxDifference(enhanced(behindAlpha(photo), 50, 1), behindAlpha(expected)), 0);
}

TEST(Enhance, LeavesAFlatPictureAloneAndRefusesWhatIsOutsideItsLimits)
{
    const cv::Mat flat = flatPicture({64, 64}, 90, 60, 30);
    EXPECT_EQ(maxDifference(enhanced(flat, 50), flat), 0);
    // Sixteen pixels a side is still accepted, while a side of 15 is refused below.
    EXPECT_GT(maxDifference(enhanced(testPhoto({16, 16}), 50), testPhoto({16, 16})), 0);

    cv::Mat target;
    for (const cv::Mat& source : {testPhoto({15, 17}), cv::Mat(4000, 6000, CV_8UC3), cv::Mat(64, 64, CV_16UC3)})
        EXPECT_EQ(ldr_enhance_engine(target, source, 50), EnhanceResult::Refused);
    // Starting at the second of three channels leaves only two samples for a colour.
    EXPECT_EQ(ldr_enhance_engine(target, flat, 50, 1), EnhanceResult::Refused);
    EXPECT_TRUE(target.empty());
}

TEST(Enhance, TheRecursiveBlursRunThereAndBack)
{
    // Each pass keeps a quarter of the previous result. Forwards, 0, 16, 0 becomes 0, 12, 3;
    // backwards, 12 becomes 12 + (3 - 12) / 4 = 9.75, and the first value a quarter of that,
    // 2.4375.
    cv::Mat row = (cv::Mat_<float>(1, 3) << 0, 16, 0);
    cv::Mat column = row.t();
    testZ_new(row, 0.25f);
    testZ_Y_new(column, 0.25f);
    const cv::Mat expected = (cv::Mat_<float>(1, 3) << 2.4375f, 9.75f, 3);
    EXPECT_EQ(maxDifference(row, expected), 0);
    EXPECT_EQ(maxDifference(column, expected.t()), 0);
}
