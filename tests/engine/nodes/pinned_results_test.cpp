// The exact results of every picture-changing node at a few settings, pinned as digests. Work on speed or on the
// tables that drive the nodes must leave them all as they are; a digest changes only with a mended fault, said so.
// Looks and frames read the textures drawn at build time, so a change to that artwork shows here too.

#include "engine/nodes/effects/shift.h"
#include "engine/nodes/hdr/algorithm_merge.h"
#include "engine/nodes/hdr/algorithm_tone_mapping.h"
#include "imaging/effects/catalogue.h"
#include "imaging/hdr/radiance_map.h"
#include "support/fixtures.h"
#include "support/test_chain.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace IPE;
using namespace fixtures;

namespace {

// The adjustment, filter, look, frame, vignette and tone-mapping cases all render at this size;
// tilt-shift and merging set their own. Another size would change the digests of all the former at
// once.
const cv::Size kSize(96, 64);

/// Size, type and samples of a picture, as 16 hexadecimal digits.
std::string digestOf(const cv::Mat& picture)
{
    // SHA-1 gives 20 bytes, or 40 hexadecimal digits, of which the first 16 are kept. Samples are
    // hashed bit for bit, so even the smallest rounding difference in a floating-point picture
    // gives another digest.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The shape goes in before the samples, since the bytes alone can't tell it: a blank picture
    // of 96 by 64 and one of 64 by 96 hold the same bytes but must not share a digest.
    const int header[] = {picture.rows, picture.cols, picture.type()};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(header), sizeof(header)));
    // Rows are hashed one at a time because a matrix may have padding between them. Only cols *
    // elemSize() bytes of each count, which is 288 for 96 pixels of three 8-bit channels, so stray
    // padding can't alter the digest.
    for (int y = 0; y < picture.rows; ++y)
        hash.addData(QByteArrayView(picture.ptr<char>(y), qsizetype(picture.cols * picture.elemSize())));
    return hash.result().toHex().left(16).toStdString();
}

// One row of a table that expectPinned() works through. Building a table renders nothing; each
// picture is made only when its row is reached.
struct Pinned {
    std::string name;
    // Called once or twice by expectPinned(), under different thread counts, so it must build its
    // picture afresh and give the same one each time. What it captures must outlive the function
    // that builds the table.
    std::function<cv::Mat()> render;
    // A view that owns no text. The digests are string literals, which last for the whole program,
    // so a row can be copied and returned freely.
    std::string_view digest;
    bool onAllThreadsOnly = false; ///< for what only pastes pictures, where a second run would only cost time
};

using Sliders = std::vector<std::pair<const char*, int>>;

// Runs the test photo through the adjustment chain with the given sliders set in the order listed.
// Sliders that aren't named stay as the chain has them.
cv::Mat adjusted(const Sliders& values, QVector<QPoint> curve = {})
{
    AdjustmentChain chain(testPhoto(kSize));
    for (const auto& [name, value] : values)
        chain.set(name, value);
    // An empty curve means that the case isn't about curves, so the chain's own points are left
    // alone rather than replaced by none.
    if (!curve.isEmpty())
        chain.curve->m_vCurvePoints = curve;
    return chain.result();
}

// Runs one node, given by its type name, over the test photo. The second picture is there under
// the name "Blend" for every type, but only the blend case refers to it, through blend_name.
cv::Mat filtered(const char* type, PropertyValueMap values)
{
    TestChain chain(testPhoto(kSize));
    chain.addEntity("Blend", testPhoto(kSize, 2));
    chain.append(type, values);
    return chain.result();
}

// Shared by looks, frames and vignettes, which all take their one setting through index_value. It
// is a look's number from 0, a frame's number from 1, or the strength of a vignette.
cv::Mat placed(const char* type, int index)
{
    TestChain chain(testPhoto(kSize));
    chain.append(type, {{"index_value", {index}}});
    return chain.result();
}

// Builds the tilt-shift node on a larger picture and lets the caller set the focus through the
// callback, which runs before the result is asked for.
cv::Mat shifted(const std::function<void(CAlgorithmGlobalShift&)>& focus)
{
    const cv::Size size(160, 120);
    TestChain chain(testPhoto(size));
    auto& node = chain.append<CAlgorithmGlobalShift>("AlgorithmGlobalShift");
    // The node is given the picture's own size before the focus is set. The line cases pass
    // coordinates up to 159 and 119, the last column and row of this picture, so changing the size
    // means revisiting those numbers too.
    node.resetROIScale(size.width, size.height);
    focus(node);
    return chain.result();
}

/// A scene over about 9 EV, lit more brightly from left to right, made from the test photo.
imaging::hdr::RadianceMap sceneRadiance()
{
    cv::Mat light;
    testPhoto(kSize, 3).convertTo(light, CV_32FC3, 1. / 255);
    // mul() multiplies sample by sample, so this squares each one: 0.5 becomes 0.25 while 0 and 1
    // stay put, which deepens the darker tones before the light is added.
    light = light.mul(light);
    auto radiance = imaging::hdr::RadianceMap::allocate(kSize);
    std::vector<cv::Vec3f> row(kSize.width);
    for (int y = 0; y < kSize.height; ++y) {
        // The gain doubles about every 10.7 columns. It is 2^-4, or 0.0625, at column 0, about
        // 1.41 at column 48 and about 30 at column 95, so the full 9 stops are approached but not
        // quite reached.
        for (int x = 0; x < kSize.width; ++x)
            row[x] = light.at<cv::Vec3f>(y, x) * std::exp2(9.f * float(x) / float(kSize.width) - 4.f);
        radiance.setRow(y, row);
    }
    radiance.measure(9);
    return radiance;
}

/// The scene under an operator; with none, the 16-bit test photo goes through instead.
cv::Mat toneMapped(int kind, std::initializer_list<std::pair<const char*, int>> values = {})
{
    // Made on the first call and kept for all later ones, so the cases share one scene. The
    // comparison of thread counts therefore covers the operators, not the making of the scene,
    // which happens just once.
    static const imaging::hdr::RadianceMap radiance = sceneRadiance();
    TestEngine engine;
    CImageEntity& source = engine.addEntity("Source");
    // Only kind 0 puts a picture in the source. An 8-bit sample v becomes 257 * v + 100, so 0
    // gives 100 and 1 gives 357, while 255 would give 65635 and is held at 65535. The offset gives
    // low bytes that widening alone would not.
    if (kind == 0) {
        cv::Mat deep;
        testPhoto(kSize, 4).convertTo(deep, CV_16U, 257, 100);
        source.addImage(deep);
    }
    engine.addEntity("Merged").setRadiance(radiance.colour, radiance.tone);
    const CImageEntity& output = engine.addEntity("Output");
    auto& mapping = engine.add<CAlgorithmToneMapping>(
        "AlgorithmToneMapping", "Mapping",
        {{"source_name", {"Source"}}, {"merge_name", {"Merged"}}, {"target_name", {"Output"}}});
    // Work is off while the kind and the sliders are set one by one, and is on again before the
    // single explicit run, so the picture belongs to the complete set of values and not to a
    // half-set node.
    mapping.enableWork(false);
    mapping.property<int>("tom_type").set(kind);
    for (const auto& [name, value] : values)
        mapping.property<int>(name).set(value);
    mapping.enableWork(true);
    mapping.work(true);
    return output.getImage();
}

/// The radiance's colour planes above its luminance, in one picture.
cv::Mat merged(bool align, bool removeGhosts)
{
    const cv::Size size(240, 160); // smaller pictures have too few features to align
    TestEngine engine;
    CImageEntity& source = engine.addEntity("Source");
    const CImageEntity& target = engine.addEntity("Merged");
    // Three exposures of one photo. Products are rounded and held to the sample range: at gain 1.8
    // an 8-bit 200 would be 360 and becomes 255, so the brightest shot has clipped areas, while at
    // 0.5 it becomes 100.
    for (const double gain : {1., 0.5, 1.8})
        source.addImage(testPhoto(size) * gain);
    cv::Mat shifted;
    // Moves the brightest shot two pixels right and one down, so what was at (10, 10) is now at
    // (12, 11). Nearest-neighbour sampling copies samples unchanged, and the uncovered left
    // columns and top row repeat the edge. This gives alignment and ghost removal something to
    // work on.
    cv::warpAffine(source.getImage(2), shifted, cv::Mat_<double>({2, 3}, {1, 0, 2, 0, 1, 1}), size, cv::INTER_NEAREST,
                   cv::BORDER_REPLICATE);
    source.setImage(shifted, 2);
    auto& merge = engine.add<CAlgorithmMerge>("AlgorithmMerge", "Merge",
                                              {{"source_name", {"Source"}}, {"target_name", {"Merged"}}});
    merge.m_bAlign = align;
    merge.m_bAntiGhost = removeGhosts;
    merge.work(true);
    // Without a planar result there are no planes to stack. The empty picture makes expectPinned()
    // fail with the name of the case.
    if (!target.isPlanar())
        return {};
    const cv::Mat colour = target.getImage();
    // Four bands of 160 rows, 640 in all: the colour planes fill rows 0 to 479 and the luminance
    // rows 480 to 639. Each row range is a view into this matrix, so copying to it fills the band,
    // and one digest covers all four.
    cv::Mat planes(size.height * 4, size.width, CV_32FC1);
    for (int plane = 0; plane < 3; ++plane)
        imaging::planeOf(colour, plane).copyTo(planes.rowRange(plane * size.height, (plane + 1) * size.height));
    target.getTomParam().lum.copyTo(planes.rowRange(3 * size.height, 4 * size.height));
    return planes;
}

/// Adjustments that only move sliders, and the digest of each.
const struct {
    const char* name;
    Sliders values;
    std::string_view digest;
} kSliderCases[] = {
    {"exposure 40", {{"exposure_value", 40}}, "6266edd33001bcae"},
    {"exposure -70", {{"exposure_value", -70}}, "0faea8078f735973"},
    {"brightness 60", {{"brightness_value", 60}}, "6752491037fff7e9"},
    {"brightness -45", {{"brightness_value", -45}}, "95b7e0bdaf505ae3"},
    {"contrast 50", {{"contrast_value", 50}}, "df0eae1ca68173ce"},
    {"contrast -30", {{"contrast_value", -30}}, "7663e28cc588ecae"},
    {"saturation 150", {{"saturation_value", 150}}, "bdc97d1540b6f24a"},
    {"saturation 20", {{"saturation_value", 20}}, "1c56f2cef3ca46c2"},
    {"shadows 60", {{"dark_value", 60}}, "3f931d95db353cb9"},
    {"highlights -40", {{"light_value", -40}}, "da7ddb0ddcf9e5c9"},
    {"white point 220", {{"white_value", 220}}, "b7a704831ed6ca5b"},
    {"black point 30", {{"black_value", 30}}, "99d7b2635a31fe68"},
    {"temperature 20", {{"temp_value", 20}}, "cfb80392af4e3cc2"},
    {"tint 80", {{"tint_value", 80}}, "b1a6de1a3e3d47ea"},
    {"aberration", {{"aberration_red_value", 900}, {"aberration_blue_value", -400}}, "cc99567f447df3fa"},
    {"lens -60 20", {{"amount_value", -60}, {"midpoint_value", 20}}, "187085838be29ca4"},
    {"lens 40 -50", {{"amount_value", 40}, {"midpoint_value", -50}}, "998a27dcd6b9ae68"},
};

std::vector<Pinned> adjustments()
{
    const QVector<QPoint> curve = {{0, 100}, {50, 25}, {100, 0}, {100, 100}};
    std::vector<Pinned> pinned;
    // The renderers keep a reference to their row. That is sound because kSliderCases lives as
    // long as the program; a table local to this function would be gone before they run.
    for (const auto& row : kSliderCases)
        pinned.push_back({row.name, [&row] { return adjusted(row.values); }, row.digest});
    // The first of these pins the untouched test photo. If it fails along with the rest, the input
    // has changed and not the nodes.
    std::vector<Pinned> others = {
        {"source", [] { return testPhoto(kSize); }, "6866114643c62e03"},
        {"curve", [curve] { return adjusted({}, curve); }, "f1638f373baadc7f"},
        {"all at once",
         [curve] {
             // Several sliders and the curve together, which also pins the order in which the
             // chain applies its steps, something that cases with a single slider can't show.
             return adjusted({{"exposure_value", 25},
                              {"contrast_value", 20},
                              {"saturation_value", 130},
                              {"dark_value", 30},
                              {"temp_value", 40},
                              {"amount_value", -30}},
                             curve);
         },
         "1bc08c769821e8d6"},
        {"sharpen",
         [] {
             return filtered("AlgorithmSmoothAndSharp",
                             {{"smoomthsp_radius_value", {150}}, {"smoomthsp_amont_value", {80}}});
         },
         "2e6c8ddfe8ea8864"},
        {"smooth",
         [] {
             // The same node as for sharpening, here with a negative amount and a threshold as
             // well.
             return filtered("AlgorithmSmoothAndSharp", {{"smoomthsp_radius_value", {300}},
                                                         {"smoomthsp_amont_value", {-60}},
                                                         {"smoomthsp_threshold_value", {10}}});
         },
         "ac841b78e3f7c3fe"},
        {"enhance 50",
         [] {
             return filtered("AlgorithmImageEnhance", {{"strenth_value", {50}}});
         },
         "6725b4f30d126355"},
        {"noise 120",
         [] {
             return filtered("AlgorithmNoise", {{"strenth_value", {120}}});
         },
         "4737c102d1daf3f6"},
        {"grey", [] { return filtered("AlgorithmGlobalConvertGray", {}); }, "8bf940d21e522e7c"},
        {"blend 35",
         [] {
             return filtered("AlgorithmImageBlend", {{"blend_name", {"Blend"}}, {"blend_value", {35}}});
         },
         "246938b0d0d810d7"},
    };
    std::ranges::move(others, std::back_inserter(pinned));
    return pinned;
}

// One digest for each look of the catalogue, in its order.
constexpr std::string_view kLooks[] = {
    "dd3d9ff962930bcd", "9dee12a6b70a539d", "e7f6a400cf4abc24", "35ab087bbe992243", "bc12be798f01f682",
    "e28fc74dfdcb0aa3", "3f1489a4a21d8825", "f7dfb4c19aecb771", "1bdc0a4386d0334f", "c43393641d78715e",
    "54ec3e678d2318b0", "b3dcd23fee159ea8", "dfe2b634d60d5481", "9d21498caa71699a", "fb1c960888942339",
    "b822b0b96a380ab9", "ecfddc4b2701e1fa", "f8b001a8aa2a397d", "ec6bb46d2e063a34", "0f37dde8073adef8",
    "dcc332d5996488c6", "aaa3eab0ea5a7b06", "abc76404b64c6ddd", "451c3e46f0fa5ffa", "a896cf7f473ff93c",
    "ba8080ee165dd27b", "29e0227f028739e5", "5142673ef7b1dba5", "50d1d083022d1392", "7220575e666deeae",
    "68af95dab01f1395", "73879bdc1685c34a", "7aeaeb4c9e9fea61", "1bd2df0b79e15d85", "228e1f2018546f90",
    "58f42d7d51380589", "6f1b6260bd168648", "405380c721e3ea4f", "338dd982f0780db3", "c6e227b7ab8c62e3",
    "983b05fc51a7accf", "62d391b5dc1c81f3", "5c8a3e8e03a68c33", "be5ae0f42f547bde", "9b3b696091351900",
    "de47aba575801684", "f46dc210903a2cd6", "b75f0dca65c52e11", "39904d9cf0598bfe", "5ceff42d15e461fc",
    "da3c717902a262eb", "e8558a02e46fa95f", "87c560d51c11771d", "6291aad8a7309f50", "02e70fa00ead1e63",
    "49f563ff1f3cc8b4", "550091d5b73a0276", "66b3c655a0b8365b", "86ccb8c128b454dd", "d27de5a5d30dccd5",
    "b1cbec170210b55c", "49fa00f20b81c6e2", "eed06c641c300bf6", "597cd60b60788623", "ff8f12350edf5205",
    "8ac16879d63b48dd", "05020aba90fc5a0c", "fd5999c510702d40", "e17c78b481f467b3", "2f19c2d707627969",
    "7368045fb13f92bc", "7d27172f603d597c", "ad871f3d8c589697", "a2783d025b5fbcee", "8338e6701e142b98",
    "9403422b52a689e9", "b2f16faf54e978f8", "a2783d025b5fbcee", "895d0c6d565dc0a0", "41e8fe9d871589d0",
    "e22a99e53b12729e", "00ac352b72940ace", "a6f982615ef48d6f", "2717f81bad35e628", "e5e36327feb52f4a",
    "83b0fcf1d780dc60", "d206e4a326e2f70d", "abf71a430484e539", "25098af10ce32fb6", "adac38c1f4290bb5",
    "b8f31dd64e18bb76", "55a96121f0bab74c", "c47585e19e2a4dda", "abeded02a9d8b2ce", "1de5af3837ed41fb",
    "e367a361b4413962", "ef8d63a858e44150", "bf914a5be07e302a", "e405b52c256f554c", "9f0e2281dee7a7d0",
    "66372c0652de963a", "ad175ef4899d5add", "fd83b83f63eb8ade", "6294cc879859a4a7", "7c688bc58b3fc453",
    "3c9f669898bda8d1", "d475b5c838fc77e7", "392604c18f3864fa", "4a2b43ded1f8fd2c", "4ef66661958bf595",
    "b0f3a3bf55089cad", "46e2f78fc088ba8c", "7c688bc58b3fc453", "f305e2624797a35e", "666610a4503d08a2",
    "6d77522e31dbaa51", "539636380cb544e2", "5b0349638121b6c6", "94405a5ae7baf7cf", "8dc2573ebb977cd9",
    "83b8521ca230a60b", "6fd147a7418a81ea", "f30fcad246776fc9", "5cdda2938ab4e60e", "7a854f0920a660e5",
    "6f0812c211e55850", "7a3ea8b41bfc1568", "d0d4480f6cacd469", "31d68e2843265b34", "ed2b7f69fec8c062",
    "1631a7a4e55ef94e", "5b9716bc363fda02", "f50fe02a4309f87a", "82beb215ce122531", "a79cca1f2fd19bb6",
    "d7fe7c2b3131c5e8", "1d385871312577c0", "87e76e2ad0bb3b30",
};

// One digest for each numbered frame from 1.
constexpr std::string_view kFrames[] = {
    "b60e6643ce82d9e4", "d78415ac77023613", "75668c1ba5a93489", "49e3c2183ff0e2d3", "c253529f94a1de0a",
    "3043f326c1416d80", "d2ebd855524d9428", "b70e509b4ac1fab1", "a86186ff40e8d4ae", "d6e2cfd31f907c65",
    "dab8c0dae9d6e241", "16917d9b9cadcc3b", "c9660c87b0d77f0b", "634532aec8cf786a", "dda066ed01ed1d38",
    "ad845951d5d93b0d", "7d675aa03ab269ad", "8c9b1a080569ca1a", "d4b5844aa786ec5f", "303724e45a7036cf",
    "ed0d6ef2da5d6a15", "3c672df8ab5bfc88", "31efae59968f3695", "5923ebde88dcef02", "b336c47f2ea4312c",
    "f70f9d22d96df7c0", "b608c5d504f0ec47", "27d2346adb957ed1", "311fc222b64618c5", "081db49a215b6538",
    "3c12609559fb38e5", "287c2869c2afc3bf", "f01692c612916783", "91174f25fffa7194", "d98a3dbbce2a3271",
    "6188c1d9359f722c", "1ab29a6c05dd41f0", "b5401ffa4b77e036", "4651ffeca5c3f575", "efa6b0ca548a49f8",
    "3228a67c800d7815", "e7da121d1e9f61a2",
};

std::vector<Pinned> looks()
{
    std::vector<Pinned> pinned;
    // The position in kLooks is the look's number, so a look inserted midway shifts every digest
    // after it. Digests may repeat: looks 73 and 77 share one. The number is captured by value,
    // because the loop variable is gone when the picture is rendered.
    for (int look = 0; look < int(std::size(kLooks)); ++look)
        pinned.push_back(
            {"look " + std::to_string(look), [look] { return placed("AlgorithmGlobalEffect", look); }, kLooks[look]});
    return pinned;
}

std::vector<Pinned> placedEffects()
{
    std::vector<Pinned> pinned;
    // Frames count from 1 and the array from 0, so frame 1 takes kFrames[0] and frame 42 takes
    // kFrames[41]. The final true skips the run on one thread.
    for (int frame = 1; frame <= int(std::size(kFrames)); ++frame)
        pinned.push_back({"frame " + std::to_string(frame), [frame] { return placed("AlgorithmGlobalFrame", frame); },
                          kFrames[frame - 1], true});
    // The list of pairs lasts only as long as the loop, so the strength is captured by value. The
    // digest may stay a view, as it points to a literal.
    for (const auto& [strength, digest] :
         {std::pair<int, std::string_view>{1, "f7ba36e16f439f27"}, {45, "c2ec5767f533a02e"}, {100, "3eec97d863a60756"}})
        pinned.push_back({"vignette " + std::to_string(strength),
                          [strength] { return placed("AlgorithmGlobalVignet", strength); }, digest});
    pinned.push_back({"tilt-shift round",
                      [] { return shifted([](auto& node) { node.setRoundShiftParam(70, 50, 20, 45, 0.005f); }); },
                      "c4b0721cd379d127"});
    pinned.push_back({"tilt-shift round, strong",
                      [] { return shifted([](auto& node) { node.setRoundShiftParam(100, 70, 10, 80, 0.01f); }); },
                      "2424297be2254879"});
    pinned.push_back(
        {"tilt-shift line",
         [] { return shifted([](auto& node) { node.setLineShiftParam(0, 40, 159, 70, 10, 30, 0.004f); }); },
         "a7af43274c077a56"});
    pinned.push_back(
        {"tilt-shift line, steep",
         [] { return shifted([](auto& node) { node.setLineShiftParam(80, 0, 60, 119, 5, 50, 0.0008f); }); },
         "885c8fcb892ca6d5"});
    return pinned;
}

std::vector<Pinned> hdr()
{
    // The number given to toneMapped() picks the operator: 0 for none, then 1 balancer, 2
    // enhancer, 3 compressor and 4 general. A case without sliders pins the operator at the node's
    // own defaults, so changing a default shows here.
    return {
        {"no operator, 16 bits", [] { return toneMapped(0); }, "76b97f39149f822a"},
        {"balancer", [] { return toneMapped(1); }, "3db703f6389cf83a"},
        {"balancer 90 10",
         [] {
             return toneMapped(1, {{"ltb_strength_value", 90}, {"ltb_locallighting_value", 10}});
         },
         "4d1ada31229d6b39"},
        {"enhancer", [] { return toneMapped(2); }, "91bb1404d29087a6"},
        {"enhancer 20 80",
         [] {
             return toneMapped(2, {{"lte_strength_value", 20}, {"lte_filllight_value", 80}});
         },
         "11d5cfc195aa5dfd"},
        {"compressor", [] { return toneMapped(3); }, "9f7b5e4e152cf0c3"},
        {"compressor 85",
         [] {
             return toneMapped(3, {{"ftc_strength_value", 85}});
         },
         "e95b22886bd3434c"},
        {"general", [] { return toneMapped(4); }, "a9f2b5ef51ac6ecc"},
        {"general, every slider",
         [] {
             return toneMapped(4, {{"gtm_strength_value", 70},
                                   {"gtm_compress_value", 30},
                                   {"gtm_details_value", 80},
                                   {"gtm_smooth_value", 20},
                                   {"gtm_bright_value", 60},
                                   {"gtm_contrast_value", 65},
                                   {"gtm_saturate_value", 40},
                                   {"gtm_thickness_value", 75}});
         },
         "54264843d68b570f"},
        {"merge", [] { return merged(false, false); }, "5edb2c8ccedcc156"},
        {"merge, aligned", [] { return merged(true, false); }, "f4119f398467b33d"},
        {"merge, without ghosts", [] { return merged(false, true); }, "cb13801fd4aa20cf"},
    };
}

/// Renders each case on one thread and on all, and compares both with its digest.
void expectPinned(const std::vector<Pinned>& table)
{
    const int threads = cv::getNumThreads();
    for (const Pinned& item : table) {
        // At least four threads are asked for, even on a machine with fewer cores: a count of 1 or
        // 2 becomes 4, and 16 stays 16. Otherwise a single-core machine would compare one thread
        // with one thread and prove nothing.
        cv::setNumThreads(std::max(threads, 4));
        const cv::Mat shared = item.render();
        // A fatal assertion returns from this function, which is why it must return void. An empty
        // picture thus ends the table at this case.
        ASSERT_FALSE(shared.empty()) << item.name;
        if (!item.onAllThreadsOnly) {
            cv::setNumThreads(1);
            // Compares the two runs with each other and not with the pinned digest, so a result
            // that depends on how the work is split is told apart from one that has merely
            // changed.
            EXPECT_EQ(digestOf(item.render()), digestOf(shared)) << item.name << " differs between thread counts";
        }
        cv::setNumThreads(threads);
        // On failure the message gives the name and the new digest in quotes, as the tables write
        // them, ready to be copied once the change is known to be intended.
        EXPECT_EQ(digestOf(shared), item.digest) << "{\"" << item.name << "\", \"" << digestOf(shared) << "\"}";
    }
}

} // namespace

TEST(PinnedResults, Adjustments)
{
    expectPinned(adjustments());
}

TEST(PinnedResults, Looks)
{
    // Checked before anything is rendered, because looks() goes by the number of digests alone and
    // would silently pass over a look beyond the last of them.
    ASSERT_EQ(std::size(kLooks), imaging::effects::make_menu().size()) << "a new look needs its digest";
    expectPinned(looks());
}

TEST(PinnedResults, FramesVignettesAndTiltShift)
{
    expectPinned(placedEffects());
}

TEST(PinnedResults, ToneMappingAndMerge)
{
    expectPinned(hdr());
}
