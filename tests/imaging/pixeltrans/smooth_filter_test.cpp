/*
 * Compares the two smoothing and sharpening filters with hand-worked pixels and with OpenCV's
 * Gaussian blur. A negative amount moves a picture towards its blur and a positive one away from
 * it, so -100 exposes the blur itself. The remaining tests cover regions of a larger picture,
 * refusals, cancelling and progress.
 */
#include "imaging/pixeltrans/smooth_filter.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

using namespace imaging;
using namespace fixtures;

namespace {

// Source and target are the same picture here, so each use also covers filtering in place.
cv::Mat filtered(const cv::Mat& source, double sigma, int amount, int threshold = 0)
{
    cv::Mat image = source.clone();
    EXPECT_TRUE(ptSmoothFilterSP(image, image, sigma, amount, threshold));
    return image;
}

cv::Mat gaussian(const cv::Mat& source, int taps, double sigma)
{
    cv::Mat result;
    // This border repeats the edge pixel when it mirrors, which the filter has to match.
    cv::GaussianBlur(source, result, {taps, taps}, sigma, sigma, cv::BORDER_REFLECT);
    return result;
}

} // namespace

TEST(SmoothFilter, TruncationLiftsAFlatPictureUnlessTheThresholdHidesIt)
{
    const cv::Mat flat = flatPicture({7, 5}, 100, 100, 100);
    // The taps sum to 32766 of 32768, so each of the two passes truncates: 100 becomes 99, then
    // 98. Sharpening by 100 adds the difference of 2, and a threshold of 2 removes it.
    EXPECT_EQ(maxDifference(filtered(flat, 1.0, 100), flatPicture({7, 5}, 102, 102, 102)), 0);
    EXPECT_EQ(maxDifference(filtered(flat, 1.0, 100, 2), flat), 0);
    EXPECT_EQ(maxDifference(filtered(flat, 0.1, 100), flat), 0);
}

TEST(SmoothFilter, TheThresholdIsTakenOffTheDifferenceAndTheRestScaledUp)
{
    // Taps of 8980, 14806 and 8980 blur the bright pixel to 90 and then 40.
    cv::Mat spot = cv::Mat::zeros(5, 5, CV_8UC3);
    spot.at<cv::Vec3b>(2, 2) = cv::Vec3b::all(200);
    EXPECT_EQ(rgbAt(filtered(spot, 1.0, -100), 2, 2)[0], 40);
    // The difference is 200 - 40 = 160, and 60 of it remain above the threshold. Scaled by 256 /
    // 156 that is 98, and half of it raises the pixel to 249.
    EXPECT_EQ(rgbAt(filtered(spot, 1.0, 50, 100), 2, 2)[0], 200 + 60 * 256 / 156 / 2);
}

TEST(SmoothFilter, FullSmoothingIsAMirroredGaussianOfTheSizeThatSigmaPicks)
{
    cv::Mat noise(31, 403, CV_8UC3);
    cv::RNG(1).fill(noise, cv::RNG::UNIFORM, 0, 256);
    // Each pair is a sigma and the number of taps expected for it; between 1.09 and 1.1 the kernel
    // grows from 3 to 5.
    for (const auto& [sigma, taps] : {std::pair(1.09, 3), {1.1, 5}, {1.9, 7}, {2.5, 11}, {4.0, 17}, {6.0, 27}}) {
        // The picture of 2 by 3 is smaller than most of the kernels, so the mirroring has to go
        // back and forth several times.
        for (const cv::Size size : {noise.size(), cv::Size(2, 3)}) {
            const cv::Mat source = noise(cv::Rect({}, size)).clone();
            // Truncation only darkens, so adding one centres the error within the tolerance.
            const cv::Mat raised = filtered(source, sigma, -100) + cv::Scalar::all(1);
            EXPECT_LE(maxDifference(raised, gaussian(source, taps, sigma)), 2) << sigma << " " << size;
        }
    }
    EXPECT_NEAR(rgbAt(filtered(flatPicture({1, 1}, 90, 0, 0), 10, -100), 0, 0)[0], 89, 1);
}

TEST(SmoothFilter, TheSquareKernelIsAnUnsharpMask)
{
    const cv::Mat photo = testPhoto({45, 30});
    cv::Mat expected, result(photo.size(), CV_8UC3);
    // An amount of 80 means photo + 0.8 * (photo - blur), hence the weights 1.8 and -0.8.
    cv::addWeighted(photo, 1.8, gaussian(photo, 7, 5), -0.8, 0, expected);
    ASSERT_TRUE(ptSmoothFilter(photo, result, 5, 80));
    EXPECT_LE(maxDifference(result, expected), 2);
}

TEST(SmoothFilter, ARegionComesOutAsItDoesInTheWholePicture)
{
    const cv::Mat photo = testPhoto({60, 50});
    // The region starts one row below the top edge, so its blur needs real neighbours from the
    // surrounding picture as well as mirrored ones. Mirroring at the region's own border would
    // give other pixels.
    const cv::Rect region(9, 1, 30, 25);
    cv::Mat part = photo(region).clone();
    ASSERT_TRUE(ptSmoothFilterSP(photo(region), part, 2, 70, 0));
    EXPECT_EQ(maxDifference(part, filtered(photo, 2, 70)(region)), 0);

    cv::Mat whole = photo.clone();
    ASSERT_TRUE(ptSmoothFilter(whole, whole, 2, 70));
    ASSERT_TRUE(ptSmoothFilter(photo(region), part, 2, 70));
    EXPECT_EQ(maxDifference(part, whole(region)), 0);
}

TEST(SmoothFilter, WritesNothingWhenCancelledOrRefused)
{
    const cv::Mat photo = testPhoto({20, 20});
    cv::Mat target = photo.clone();
    Progress_info cancelled{.running = 0};
    EXPECT_FALSE(ptSmoothFilterSP(photo, target, 2, 50, 0, &cancelled));
    EXPECT_FALSE(ptSmoothFilter(photo, target, 2, 50, &cancelled));
    EXPECT_FALSE(ptSmoothFilterSP(testPhoto({21, 20}), target, 2, 50, 0));
    EXPECT_FALSE(ptSmoothFilterSP(cv::Mat::zeros(20, 20, CV_16UC3), target, 2, 50, 0));
    // One comparison covers all four calls above, since none of them may touch the target.
    EXPECT_EQ(maxDifference(target, photo), 0);

    // Followed, the work takes the same pixels, pass by pass.
    cv::Mat unfollowed = photo.clone();
    ASSERT_TRUE(ptSmoothFilterSP(photo, unfollowed, 2, 50, 3));
    Progress_info followed;
    ASSERT_TRUE(ptSmoothFilterSP(photo, target, 2, 50, 3, &followed));
    EXPECT_EQ(maxDifference(target, unfollowed), 0);
    // The rows reported must add up to the height of the picture, whatever the number of passes.
    EXPECT_EQ(followed.rowCount, photo.rows);
}
