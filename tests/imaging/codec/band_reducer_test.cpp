/*
 * Checks a reducer that takes a picture in bands of rows against references that see more of the
 * data at once. A helper cuts a picture into consecutive bands, passes them through the reducer's
 * sink and returns the result, or an empty matrix on a refusal. Three tests compare that result
 * with a reduction of the whole picture, or of bands made finite beforehand. The last drives the
 * reducer directly with bands and sizes it must turn down.
 */
#include "imaging/codec/detail/band_reducer.h"
#include "imaging/codec/samples.h"
#include "imaging/core/area_resize.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cstring>
#include <limits>

using namespace imaging;
using namespace imaging::detail;

namespace {

/// What the reducer makes of `picture` handed over in bands of `bandRows`.
cv::Mat reducedInBands(const cv::Mat& picture, cv::Size reduced, int bandRows)
{
    std::optional<BandReducer> reducer = BandReducer::of(picture.size(), picture.type(), reduced);
    if (!reducer)
        return {};
    const BandSink sink = reducer->sink();
    // The last band is shorter when bandRows does not divide the height: 613 rows in bands of 16
    // end with one of 5 rows.
    for (int top = 0; top < picture.rows; top += bandRows)
        if (!sink(top, picture.rowRange(top, std::min(picture.rows, top + bandRows))))
            return {};
    return reducer->result();
}

} // namespace

TEST(BandReducer, GivesWhatTheWholePictureReducedGivesForEveryDepthAndScale)
{
    struct Case {
        cv::Size from;
        int longSide;
        int type;
        double within; ///< of a level; whole cells are the library's own way, which rounds its sums otherwise
    };
    // A tolerance above zero goes with scales that divide evenly: 1000 x 500 to a long side of 100
    // makes cells of exactly 10 x 10 samples. A scale such as 1001 to 160 leaves cells that share
    // samples at their edges, and there the two ways must agree.
    const Case cases[] = {
        {{1001, 613}, 160, CV_8UC3, 0},    {{613, 1001}, 160, CV_8UC1, 0}, {{777, 500}, 97, CV_8UC4, 0},
        {{750, 333}, 256, CV_16UC1, 0},    {{750, 333}, 256, CV_16UC3, 0}, {{501, 499}, 100, CV_16UC4, 0},
        {{640, 333}, 200, CV_32FC3, 0},    {{1000, 500}, 100, CV_8UC3, 1}, {{1000, 500}, 250, CV_16UC3, 1},
        {{800, 400}, 200, CV_32FC3, 1e-3}, {{2000, 3}, 150, CV_8UC1, 0},   {{300, 200}, 300, CV_16UC3, 0},
        {{300, 200}, 0, CV_32FC3, 0},
    };
    for (const Case& each : cases) {
        cv::Mat picture(each.from, each.type);
        // The upper bound of randu is exclusive for integers, so 65536 and 256 let the highest
        // level of 16 and 8 bits occur.
        cv::randu(picture, 0, CV_MAT_DEPTH(each.type) == CV_16U ? 65536 : 256);
        const cv::Size reduced = reducedFor(picture.size(), each.longSide);
        cv::Mat expected;
        resizeByArea(picture, expected, reduced);
        // 7000 is more rows than any case has, so the whole picture goes in as one band.
        for (const int bandRows : {1, 16, 7000}) {
            const cv::Mat result = reducedInBands(picture, reduced, bandRows);
            ASSERT_EQ(result.size(), reduced) << each.from << " " << each.type;
            ASSERT_EQ(result.type(), each.type);
            const double scale = CV_MAT_DEPTH(each.type) == CV_32F ? 256 : 1;
            // Integer samples differ by whole levels, so with a tolerance of 0 the added 1e-6
            // still demands equality. Float samples span 256, so 1e-3 allows about 0.256.
            EXPECT_LE(cv::norm(result, expected, cv::NORM_INF), each.within * scale + 1e-6)
                << each.from << " for " << each.longSide << " in bands of " << bandRows << ", type " << each.type;
        }
    }
}

TEST(BandReducer, MakesFloatSamplesFiniteAsTheReductionForShowingDoes)
{
    cv::Mat picture(120, 90, CV_32FC3, cv::Scalar::all(2));
    picture.at<cv::Vec3f>(5, 5) = {std::numeric_limits<float>::quiet_NaN(), -3, std::numeric_limits<float>::infinity()};
    cv::Mat finite = picture.clone(), expected;
    makeFinite(finite);
    const cv::Size reduced = reducedFor(picture.size(), 37);
    resizeByArea(finite, expected, reduced);
    // Bands of whole rows each: the largest finite sample is the same in every band here.
    EXPECT_EQ(cv::norm(reducedInBands(picture, reduced, 10), expected, cv::NORM_INF), 0);
}

// Each band is made finite on its own, its infinities its own largest finite sample, bit for bit as a copy of it that
// makeFinite() makes: bands of no such samples, of NaN, infinities and samples below zero, of -0 alone, and of
// nothing above zero.
TEST(BandReducer, MakesEachFloatBandFiniteBitForBitAsACopyOfItMadeFiniteIs)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    cv::Mat picture(64, 45, CV_32FC3);
    cv::randu(picture, 0, 5);
    picture.at<cv::Vec3f>(20, 3) = {std::numeric_limits<float>::quiet_NaN(), -3, kInfinity};
    picture.at<cv::Vec3f>(28, 44) = {-kInfinity, 1e-40f, -std::numeric_limits<float>::quiet_NaN()};
    picture.at<cv::Vec3f>(35, 0)[1] = -0.f;
    picture.rowRange(48, 56).setTo(cv::Scalar::all(-1));
    picture.at<cv::Vec3f>(50, 7)[2] = kInfinity;
    picture.rowRange(56, 64).setTo(cv::Scalar::all(0));
    picture.at<cv::Vec3f>(60, 8)[0] = -0.f;
    // Neither side divides evenly: 64 rows into 9 is about 7.1 rows a cell, so the second row of
    // cells spans the edge between bands of 8 at row 8.
    const cv::Size reduced(13, 9);
    for (const int bandRows : {1, 8, 13, 64}) {
        std::optional<AreaReduction> reduction = AreaReduction::reducing(picture.size(), reduced, picture.type());
        ASSERT_TRUE(reduction);
        for (int top = 0; top < picture.rows; top += bandRows) {
            // rowRange shares the picture's samples, so without the clone makeFinite would alter
            // the picture that the reducer and the later band heights still need.
            cv::Mat band = picture.rowRange(top, std::min(picture.rows, top + bandRows)).clone();
            makeFinite(band);
            reduction->add(band);
        }
        const cv::Mat expected = reduction->result(), result = reducedInBands(picture, reduced, bandRows);
        ASSERT_EQ(result.size(), expected.size());
        ASSERT_EQ(result.type(), expected.type());
        // Bytes are compared because == and a norm take -0 and 0 as equal.
        EXPECT_EQ(std::memcmp(result.data, expected.data, expected.total() * expected.elemSize()), 0)
            << "in bands of " << bandRows;
    }
}

TEST(BandReducer, RefusesBandsOutOfOrderOrOfAnotherKindAndGivesNothingUnfinished)
{
    std::optional<BandReducer> reducer = BandReducer::of({100, 50}, CV_8UC3, {10, 5});
    ASSERT_TRUE(reducer);
    EXPECT_TRUE(reducer->add(0, cv::Mat(20, 100, CV_8UC3, cv::Scalar::all(9))));
    EXPECT_TRUE(reducer->result().empty());
    EXPECT_FALSE(reducer->add(30, cv::Mat(10, 100, CV_8UC3)));
    // This band starts at the row that was due and would fill the picture, 20 + 30 = 50 rows, yet
    // it is refused: after one refused band the reducer takes no more.
    EXPECT_FALSE(reducer->add(20, cv::Mat(30, 100, CV_8UC3)));
    EXPECT_FALSE(reducer->isComplete());

    // Each of these bands goes to a new reducer, so the refusal comes from the band itself:
    // another depth, 99 columns for 100, or 51 rows for 50.
    EXPECT_FALSE(BandReducer::of({100, 50}, CV_8UC3, {10, 5})->add(0, cv::Mat(10, 100, CV_16UC3)));
    EXPECT_FALSE(BandReducer::of({100, 50}, CV_8UC3, {10, 5})->add(0, cv::Mat(10, 99, CV_8UC3)));
    EXPECT_FALSE(BandReducer::of({100, 50}, CV_8UC3, {10, 5})->add(0, cv::Mat(51, 100, CV_8UC3)));
    // One side larger than the source is enough for no reducer to be made, here a width of 200
    // from 100.
    EXPECT_FALSE(BandReducer::of({100, 50}, CV_8UC3, {200, 5}));
    EXPECT_FALSE(BandReducer::of({100, 50}, CV_64FC3, {10, 5}));
}
