/*
 * Holds RawDeveloper to the output of the library's own RAW loader, sample for sample, on DNG
 * files made in memory. The helper developed() supplies the pixel buffer through the callback of
 * develop() and gathers either the pixels or the reason for failure. The second test covers input
 * that cannot be read and a caller that declines to give a buffer.
 */
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/raw_developer.h"
#include "support/fixtures.h"
#include "support/picture_files.h"

#include <gtest/gtest.h>

using namespace fixtures;
using namespace imaging::detail;

namespace {

struct Developed {
    cv::Mat pixels;
    std::string failure;
};

Developed developed(const QByteArray& file)
{
    Developed result;
    RawDeveloper developer(file.constData(), std::size_t(file.size()));
    // The buffer can only be created here, once the developer tells its size; stride is handed
    // back in bytes, as cv::Mat::step counts them.
    developer.develop([&result](int width, int height, std::size_t& stride) {
        result.pixels.create(height, width, CV_16UC3);
        stride = result.pixels.step;
        return result.pixels.ptr<std::uint16_t>();
    });
    result.failure = developer.failure();
    // The callback may have created the buffer before a later step failed, so it is dropped:
    // pixels and a failure never come back together.
    if (!result.failure.empty())
        result.pixels.release();
    return result;
}

} // namespace

TEST(RawDeveloper, MeasuresAndDevelopsExactlyAsTheLibrarysOwnLoader)
{
    // Turned each way, with the camera's white balance; without one, and with ones of no use, the average over the
    // picture decides it instead. The largest is scaled and converted in bands.
    const QList<qint64> neutral{1, 2, 1, 1, 1, 1};
    const struct {
        int orientation;
        // Three fractions, numerator first: 1, 2, 1, 1, 1, 1 stands for 1/2, 1, 1.
        QList<qint64> asShotNeutral;
        cv::Size size = {70, 46};
    } cases[] = {{1, neutral},
                 {3, neutral},
                 {6, {2, 3, 1, 1, 3, 4}},
                 {8, neutral},
                 {1, {}},
                 {6, {0, 1, 1, 1, 1, 1}},
                 {3, {1, 2, 1, 1, 0, 1}},
                 {6, neutral, {600, 330}}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& [orientation, asShotNeutral, size] = cases[i];
        const QByteArray file = dngFile(size, orientation, {}, asShotNeutral);
        const Bitmap loaded = g_loadFDib(file, FIF_RAW, RAW_DEFAULT);
        ASSERT_TRUE(loaded);
        const cv::Mat expected = g_FDib2Ipl(loaded.get());

        // A fresh developer, so the size has to come from measuring alone, without a develop()
        // before it.
        const auto measured = RawDeveloper(file.constData(), std::size_t(file.size())).measured();
        ASSERT_TRUE(measured);
        EXPECT_EQ(cv::Size(measured->first, measured->second), librarySize(file, FIF_RAW));

        const Developed development = developed(file);
        EXPECT_EQ(development.failure, "");
        // Size and type must match before the comparison below, as cv::norm throws on arrays that
        // differ in either.
        ASSERT_EQ(development.pixels.size(), expected.size());
        ASSERT_EQ(development.pixels.type(), expected.type());
        EXPECT_EQ(cv::norm(development.pixels, expected, cv::NORM_INF), 0);
    }
}

TEST(RawDeveloper, SaysWhyItDevelopedNothing)
{
    const QByteArray text = "not a picture at all";
    EXPECT_FALSE(RawDeveloper(text.constData(), std::size_t(text.size())).measured());
    const Developed unread = developed(text);
    EXPECT_TRUE(unread.pixels.empty());
    EXPECT_NE(unread.failure.find("open"), std::string::npos) << unread.failure;

    // The size is asked for once the picture is developed, upright, and a refusal leaves nothing.
    const QByteArray file = dngFile({32, 24}, 6);
    RawDeveloper developer(file.constData(), std::size_t(file.size()));
    std::vector<cv::Size> asked;
    // A null pointer is the refusal: develop() then returns false and sets a failure text. The 32
    // by 24 picture is turned by orientation 6, so the one request is for 24 by 32.
    EXPECT_FALSE(developer.develop([&asked](int width, int height, std::size_t&) -> std::uint16_t* {
        asked.emplace_back(width, height);
        return nullptr;
    }));
    EXPECT_EQ(asked, (std::vector{cv::Size(24, 32)}));
    EXPECT_FALSE(developer.failure().empty());
}
