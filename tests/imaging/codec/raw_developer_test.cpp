#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/raw_developer.h"
#include "support/fixtures.h"
#include "support/picture_files.h"

#include <gtest/gtest.h>

using namespace fixtures;
using namespace imaging::detail;

namespace {

cv::Mat allocated(cv::Size size)
{
    return cv::Mat(size, CV_16UC3);
}

} // namespace

TEST(RawDeveloper, DevelopsExactlyAsTheLibrarysOwnLoader)
{
    for (const int orientation : {1, 3, 6, 8}) {
        SCOPED_TRACE(orientation);
        const QByteArray file = dngFile({70, 46}, orientation);
        const Bitmap loaded = g_loadFDib(file, FIF_RAW, RAW_DEFAULT);
        ASSERT_TRUE(loaded);
        const cv::Mat expected = g_FDib2Ipl(loaded.get());

        const RawDevelopment developed = developRaw(file, allocated);
        EXPECT_TRUE(developed.failure.empty()) << developed.failure;
        ASSERT_EQ(developed.pixels.size(), expected.size());
        ASSERT_EQ(developed.pixels.type(), expected.type());
        EXPECT_EQ(cv::norm(developed.pixels, expected, cv::NORM_INF), 0);
    }
}

TEST(RawDeveloper, SaysWhyItDevelopedNothing)
{
    const RawDevelopment text = developRaw("not a picture at all", allocated);
    EXPECT_TRUE(text.pixels.empty());
    EXPECT_NE(text.failure.find("open"), std::string::npos) << text.failure;

    // The size is asked for once the picture is developed, and a refusal leaves nothing.
    std::vector<cv::Size> asked;
    const RawDevelopment refused = developRaw(dngFile({32, 24}, 6), [&](cv::Size size) {
        asked.push_back(size);
        return cv::Mat();
    });
    EXPECT_EQ(asked, (std::vector{cv::Size(24, 32)}));
    EXPECT_TRUE(refused.pixels.empty());
    EXPECT_FALSE(refused.failure.empty());
}
