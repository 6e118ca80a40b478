/*
 * Draws frames with synthetic pieces whose colours tell which piece covers a pixel, and checks the
 * store that loads pictures from a folder. The loader stripedPiece stands in for files: fx asks it
 * for pieces by name, and the tests read the piece number back from the blue channel. The red left
 * halves let stripesAlongTop count how often a piece repeats.
 */
#include "imaging/core/qimage.h"
#include "imaging/effects/frames.h"
#include "imaging/effects/fx.h"
#include "imaging/effects/picture_store.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace imaging::effects;
using namespace fixtures;

namespace {

/// Piece k has the blue 10 k; the left half of each is red.
cv::Mat stripedPiece(_EffectType, const std::string& name)
{
    // The single digit after the first underscore is the piece number: "F3_4.png" gives 4, hence
    // blue 40.
    const int piece = name[name.find('_') + 1] - '0';
    cv::Mat picture(20, 100, CV_8UC4, cv::Scalar(10 * piece, 0, 0, 255));
    picture.colRange(0, 50).setTo(cv::Scalar(10 * piece, 0, 255, 255));
    return picture;
}

cv::Mat framed(const cv::Mat& photo, const char* spec, const _Position* position = nullptr)
{
    cv::Mat result;
    fx(photo, result, -2, {}, spec, stripedPiece, position);
    return result;
}

int stripesAlongTop(const cv::Mat& picture)
{
    int stripes = 0;
    // Each step from red to not red ends one left half. The range keeps to columns 30 to 969,
    // between the corners of a 30 pixel border.
    for (int x = 31; x < 970; ++x)
        stripes += rgbAt(picture, x - 1, 10)[0] >= 128 && rgbAt(picture, x, 10)[0] < 128;
    return stripes;
}

} // namespace

TEST(Frames, EightPiecesMakeABorderAroundAnUntouchedInterior)
{
    const cv::Mat photo = testPhoto({1000, 600});
    const cv::Mat result = framed(photo, "3,0.05,F3");
    // The border is 0.05 of the shorter side, 600, which makes 30 pixels.
    const cv::Rect interior(30, 30, 940, 540);
    EXPECT_EQ(maxDifference(result(interior), photo(interior)), 0);
    // The border pixels nearest the interior, clockwise from the top left corner: even pieces are
    // corners, odd ones sides.
    const cv::Point innermost[] = {{29, 29},   {30, 29},   {970, 29}, {970, 30},
                                   {970, 570}, {969, 570}, {29, 570}, {29, 569}};
    for (int piece = 0; piece < 8; ++piece)
        EXPECT_EQ(rgbAt(result, innermost[piece].x, innermost[piece].y)[2], 10 * piece);

    // Scaled from 20 to 30 high, a piece becomes 150 wide, and 940 / 150 leaves room for six; the
    // mode 2 stretches a single one.
    EXPECT_EQ(stripesAlongTop(result), 6);
    EXPECT_EQ(stripesAlongTop(framed(photo, "2,0.05,F3")), 1);

    // A cut-out with the top right corner in it must get the same border as the whole, so the
    // layout has to follow the position and not the size of the cut-out.
    const cv::Rect window(700, 12, 290, 100);
    const _Position position{{}, window.x, window.y, 1000, 600};
    EXPECT_EQ(maxDifference(framed(photo(window).clone(), "3,0.05,F3", &position), result(window)), 0);
}

TEST(Frames, BordersOfNoWidthOrAllOfItAreSafe)
{
    const cv::Mat photo = testPhoto({30, 18});
    // 0.05 of 18 is 0.9, less than a pixel, so no border is drawn.
    EXPECT_EQ(maxDifference(framed(photo, "3,0.05,F3"), photo), 0);
    // 0.9 of 18 is more than half the height; the middle pixel then belongs to piece 5, the bottom
    // side.
    EXPECT_EQ(rgbAt(framed(photo, "3,0.9,F3"), 15, 9)[2], 50);
}

TEST(Frames, WholeFrameCentresThePhotoInATargetOfAnotherSize)
{
    const cv::Mat photo = testPhoto({60, 40});
    cv::Mat result(20, 80, CV_8UC3);
    ASSERT_TRUE(frame(photo, result, cv::Mat::zeros(2, 2, CV_8UC4), nullptr));
    // The target is 20 wider and 20 lower than the photo: 10 columns stay black on either side,
    // and 10 rows are cut from the top and the bottom. The frame is fully transparent and hides
    // nothing.
    EXPECT_EQ(maxDifference(result.colRange(10, 70), photo.rowRange(10, 30)), 0);
    EXPECT_EQ(rgbAt(result, 9, 0), cv::Vec3i());
}

TEST(PictureStore, DecodesOnceAndKnowsWhichTexturesAreJpeg)
{
    const QImage picture = imaging::toQImage(testPhoto({8, 6}));
    ASSERT_TRUE(picture.save(scratchPath("art/Texturize2_7.jpg")));
    ASSERT_TRUE(picture.save(scratchPath("art/Texturize2_8.png")));
    PictureStore store(scratchPath("art"));
    // Asked for by a .png name, this texture is found in its .jpg file.
    const cv::Mat first = store.picture("Texturize2_7.png");
    EXPECT_EQ(first.size(), cv::Size(8, 6));
    EXPECT_FALSE(store.picture("Texturize2_8.png").empty());
    EXPECT_TRUE(store.picture("Texturize2_9.png").empty());
    // Since first still holds its buffer, an equal address proves sharing and cannot be a new
    // picture in reused memory.
    EXPECT_EQ(store.picture("Texturize2_7.png").data, first.data);
}
