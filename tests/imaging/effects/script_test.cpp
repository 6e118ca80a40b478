/*
 * Runs the effects of the menu, by index through fx and as text through runScript, on small photos
 * with generated textures. The loader noiseTexture makes a texture from its name alone, so two
 * runs that ask for the same name can be compared pixel by pixel. Many tests rest on this: they
 * hold a run in place, in a window or with odd arguments to a plain one. The loader noTexture
 * returns an empty picture and shows what happens when a texture cannot be had.
 */
#include "imaging/effects/catalogue.h"
#include "imaging/effects/fx.h"
#include "support/fixtures.h"

#include <gmock/gmock.h>

#include <set>

using namespace imaging::effects;
using namespace fixtures;

namespace {

/// Translucent noise, the same for the same name.
cv::Mat noiseTexture(_EffectType, const std::string& name)
{
    cv::Mat texture(13, 17, CV_8UC4);
    // Seeding from the name makes the noise repeatable without keeping the textures. The alpha is
    // random too, so blending by alpha is exercised.
    cv::RNG(std::hash<std::string>()(name)).fill(texture, cv::RNG::UNIFORM, 0, 256);
    return texture;
}

cv::Mat noTexture(_EffectType, const std::string&)
{
    return {};
}

cv::Mat look(const cv::Mat& photo, int index, const _Position* position = nullptr)
{
    cv::Mat result;
    // A problem reported by the effect fails the calling test, even if the picture comes out as
    // expected.
    fx(photo, result, index, {}, {}, noiseTexture, position,
       [index](const std::string& text) { ADD_FAILURE() << index << text; });
    return result;
}

cv::Mat scripted(std::string_view script, const cv::Mat& photo, const PictureLoader& loader = noiseTexture)
{
    cv::Mat result;
    runScript(script, photo, result, loader);
    return result;
}

} // namespace

TEST(Scripts, GiveKnownColours)
{
    struct Case {
        int index;
        cv::Vec3i input, output;
    };
    for (const auto& [index, input, output] :
         {Case{5, {64, 64, 64}, {33, 30, 74}}, Case{5, {128, 128, 128}, {113, 127, 121}},
          Case{5, {200, 200, 200}, {252, 227, 176}}, Case{119, {0, 0, 0}, {29, 30, 48}},
          Case{119, {255, 255, 255}, {240, 241, 199}}, Case{27, {255, 0, 0}, {255, 255, 255}},
          Case{89, {90, 20, 200}, {147, 147, 147}}}) {
        // The photo is flat, so a single pixel is enough to judge the colours; a difference of one
        // level is allowed for rounding.
        const cv::Vec3i result = rgbAt(look(flatPicture({4, 4}, input[0], input[1], input[2]), index), 1, 1);
        EXPECT_LE(cv::norm(result - output, cv::NORM_INF), 1) << index << " gives " << result;
    }
    const cv::Mat white = flatPicture({4, 4}, 255, 255, 255);
    // Three ways to write the same sepia, which must agree exactly on white.
    for (const char* sepia : {"@ classic", "@ color2 13", "@ ColorEffect 1"})
        EXPECT_EQ(rgbAt(scripted(sepia, white), 0, 0), cv::Vec3i(255, 255, 238)) << sepia;
    EXPECT_EQ(rgbAt(scripted("@ color2 11", flatPicture({4, 4}, 0, 0, 0)), 0, 0), cv::Vec3i::all(23));
}

TEST(Scripts, AllChangeThePhotoAndAgreeInPlaceAndInAWindow)
{
    const cv::Mat photo = testPhoto({330, 90});
    const cv::Rect window(41, 17, 270, 50);
    // The position carries the whole photo along with the place of the window in it, so an effect
    // can measure and lay out the whole while it paints a part.
    const _Position position{photo, window.x, window.y, photo.cols, photo.rows};
    // The relief, the gradients and the dot screens are laid out on the window itself.
    const std::set<int> unplaced{88, 89, 90, 92, 96, 99};

    for (int index = 0; index < std::ssize(make_menu()); ++index) {
        const cv::Mat whole = look(photo, index);
        // An effect that silently did nothing would still pass the comparisons below, so each must
        // first move the photo by more than one level on average.
        EXPECT_GT(meanDifference(whole, photo), 1) << index;

        cv::Mat inPlace = photo.clone();
        // The source is overwritten here, so an effect that reads it again after writing the
        // result would differ from the first run.
        fx(inPlace, inPlace, index, {}, {}, noiseTexture);
        EXPECT_EQ(maxDifference(inPlace, whole), 0) << index;
        if (!unplaced.contains(index)) {
            // The clone cuts the window off from its surroundings: pixels beyond its edge can be
            // reached only through the position.
            EXPECT_EQ(maxDifference(look(photo(window).clone(), index, &position), whole(window)), 0) << index;
        }
    }
}

TEST(Scripts, AllCopeWithFlatAndTinyPhotos)
{
    for (const cv::Mat& photo :
         {flatPicture({9, 7}, 0, 0, 0), flatPicture({2, 2}, 255, 255, 255), flatPicture({1, 1}, 9, 8, 7)}) {
        // Sizes down to one pixel and flat colours give zero ranges and distances; the check is
        // that the effect finishes, reports nothing and keeps the size.
        for (int index = 0; index < std::ssize(make_menu()); ++index)
            EXPECT_EQ(look(photo, index).size(), photo.size()) << index;
    }
}

TEST(Scripts, HighlightsOfADarkPhotoDoNotWrap)
{
    // Nothing in this picture is brighter than 60, so a stretch based on it sends the levels
    // tested below past white.
    cv::Mat measured = flatPicture({10, 10}, 10, 10, 10);
    measured.rowRange(5, 10).setTo(60);
    // The dark picture travels with the position, while the photo is a flat patch of 2 by 2 pixels
    // placed in the middle of a whole of 1000 by 1000.
    const _Position centre{measured, 500, 500, 1000, 1000};
    const auto grey = [&](int level) {
        return rgbAt(look(flatPicture({2, 2}, level, level, level), 0, &centre), 0, 0);
    };
    EXPECT_EQ(grey(90)[0], 255);
    // Brighter inputs overshoot further and must stay at the same white; a wrapped value would
    // come out darker.
    EXPECT_EQ(grey(130), grey(90));
    EXPECT_EQ(grey(200), grey(90));
}

TEST(Scripts, WhatCannotRunPassesThePhotoOnAndSaysWhy)
{
    struct Case {
        int index;
        std::string frame, cause;
    };
    const cv::Mat photo = testPhoto({40, 30});
    // Valid indices end at the size of the menu minus one, so this is the first that names no
    // effect, and the report must contain that number.
    const int pastTheLast = std::ssize(make_menu());
    for (const auto& [index, frame, cause] :
         {Case{pastTheLast, "", std::to_string(pastTheLast)}, Case{33, "", "Texturize1_1.jpg"},
          Case{42, "", "Texturize2_1.png"}, Case{73, "", "vtg.png"}, Case{81, "", "bw1.png"},
          Case{86, "", "Muti_texture5-1.png"}, Case{130, "", "Beattle.jpg"}, Case{-2, "1,0,F7.png", "F7.png"},
          Case{-2, "3,0.05,F3", "F3_0.png"}, Case{-2, "2", ":_0.png"}, Case{-2, "wood", "wood"}}) {
        // Prefilled with another colour at the right size, the result can match the photo only if
        // fx really writes it.
        cv::Mat result = flatPicture(photo.size(), 1, 2, 3);
        std::vector<std::string> problems;
        fx(photo, result, index, {}, frame, noTexture, nullptr,
           [&](const std::string& text) { problems.push_back(text); });
        EXPECT_EQ(maxDifference(result, photo), 0) << cause;
        // Other messages may come along; one that contains the cause is enough.
        EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(cause)));
    }
    // These run with the noise loader, so the photo passes through because of what the script says
    // and not for lack of a texture.
    for (const char* script :
         {"lomo 1", "@ sparkle 3 @ lomo 1", "@ baw 3", "@ texture a 14", "@ texture2 a Overlay 50",
          "@ glimmer 1 a b NULL", "@ johnny 4 a b c", "@ muti_texture 5 2 a b", "@ frame2 0.1 3 a b c"})
        EXPECT_EQ(maxDifference(scripted(script, photo), photo), 0) << script;

    // Unlike the cases above, index -1 does not even copy the photo: the result stays unallocated.
    cv::Mat untouched;
    fx(photo, untouched, -1, {}, {}, noTexture);
    EXPECT_TRUE(untouched.empty());
}

TEST(Scripts, FallBackOnDefaults)
{
    const cv::Mat photo = testPhoto({40, 30});
    // Missing arguments take defaults, and a number outside the known choices picks a fixed one,
    // as color -1 picks 5. An unreadable argument also ends the script: after "lomo2 x" the
    // default 17 applies and classic is not run. After sparkle without a number, classic still
    // runs.
    const std::pair<const char*, const char*> equivalents[] = {
        {"@ vignetting2 -100", "@ vignetting2 -100 0 0.1 0.2 1.3"},
        {"@ vignetting NULL", "@ vignetting2 -100"},
        {"@ lomo2 x @ classic", "@ lomo2 17"},
        {"@ sparkle @ classic", "@ classic"},
        {"@ color -1", "@ color 5"},
        {"@ color2 14", "@ color2 10"},
        {"@ texture a 13", "@ texture a 11"},
        {"@ texture3 a 9", "@ texture3 a 1"},
        {"@ beattle 0 a b NULL", "@ beattle 2 a b NULL"},
    };
    for (const auto& [script, same] : equivalents)
        EXPECT_EQ(maxDifference(scripted(script, photo), scripted(same, photo)), 0) << script;
}

TEST(Scripts, HoldNumbersToWhatTheyMean)
{
    const cv::Mat photo = testPhoto({40, 30});
    // Finite numbers are held to the range of their meaning: the largest int becomes 100 percent
    // and the smallest 0, so later arithmetic cannot overflow on them. The words nan and inf count
    // as unreadable, which leaves the default in force and the rest of the script unread.
    const std::pair<const char*, const char*> equivalents[] = {
        {"@ texture2 a overlay 2147483647", "@ texture2 a overlay 100"},
        {"@ texture2 a lighten -2147483648", "@ texture2 a lighten 0"},
        {"@ vignetting2 2147483647 -100", "@ vignetting2 100 -100"},
        {"@ vignetting2 -100 0 nan 0.5 @ classic", "@ vignetting2 -100"},
        {"@ vignetting2 -100 0 0.01 inf", "@ vignetting2 -100 0 0.01"},
    };
    for (const auto& [script, same] : equivalents)
        EXPECT_EQ(maxDifference(scripted(script, photo), scripted(same, photo)), 0) << script;
    // Such values have no picture to be compared with; the run only has to finish and keep the
    // size.
    for (const char* script : {"@ vignetting2 -100 0 0.01 0.01 -1e30", "@ vignetting2 -100 0 -5 7 1e30"})
        EXPECT_EQ(scripted(script, photo).size(), photo.size()) << script;
}

TEST(Scripts, TakeTexturesOfAnyLayout)
{
    const cv::Mat photo = testPhoto({40, 30});
    for (const int type : {CV_8UC1, CV_8UC3, CV_8UC4}) {
        const auto load = [type](_EffectType, const std::string&) {
            // The scalar fills as many channels as the type has, so each layout is the same grey
            // 70, and the one with alpha is opaque.
            return cv::Mat(2, 2, type, cv::Scalar(70, 70, 70, 255));
        };
        // At full strength each script covers the photo completely, so the result is exactly the
        // flat texture and any slip in reading the channels shows.
        for (const char* script : {"@ texture a 11", "@ texture2 a opacity 100", "@ frame a"})
            EXPECT_EQ(maxDifference(scripted(script, photo, load), flatPicture(photo.size(), 70, 70, 70)), 0) << script;
    }
}

TEST(Scripts, NumberedEffectsReachTheirLooks)
{
    const cv::Mat photo = testPhoto({40, 30});
    // Each number is paired with the script it must equal, so a change to a numbered effect has to
    // be made in the script as well.
    const std::pair<int, const char*> effects[] = {{7, "@ lomo2 2"},
                                                   {17, "@ vignetting2 -100 -100 0.01 0.2 0 @ classic"},
                                                   {18, "@ vignetting2 -100 -100 0.01 0.2 0"},
                                                   {32, "@ ColorEffect 6"},
                                                   {71, "@ texture a 9"}};
    for (const auto& [number, script] : effects) {
        cv::Mat result;
        // The texture is handed over ready-made. It equals the one the scripts load, because the
        // noise depends only on the name "a".
        EXPECT_TRUE(AppplyEffect(photo, result, noiseTexture({}, "a"), EffectKind::Numbered, number, nullptr));
        EXPECT_EQ(maxDifference(result, scripted(script, photo)), 0) << number;
    }
}
