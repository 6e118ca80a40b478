/*
 * Runs effects in order and supplies the pictures they ask for. fx() chains script, vignette and
 * frame, with `working` carrying the result of one stage into the next, and falls back to copying
 * when a frame fails. AppplyEffect instead applies a single effect with a picture the caller
 * already holds, translating its own numbers into scripts through a table of runs.
 */
#include "imaging/effects/fx.h"

#include "imaging/effects/catalogue.h"
#include "imaging/effects/frames.h"
#include "imaging/effects/looks/texture.h"
#include "imaging/effects/looks/vignette.h"

#include <charconv>

namespace imaging::effects {

namespace {

struct FrameSpec {
    enum Type { Whole = 1, Stretched, Tiled };

    // Matches no Type, so drawFrame refuses a text whose type could not be read.
    int type = -1;
    float width = 0.05f;
    std::string name;
};

/// Parts that are missing keep their defaults.
FrameSpec readFrameSpec(std::string_view text)
{
    // Takes a number and its comma off the front of the text. On a parse error std::from_chars
    // leaves the number as it was, which preserves the default.
    const auto readBeforeComma = [&text](auto& number) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        text.remove_prefix(end - text.data());
        if (error != std::errc() || !text.starts_with(','))
            return false;
        text.remove_prefix(1);
        return true;
    };
    FrameSpec spec;
    // Reading stops at the first part that fails, leaving the name empty. "3,0.05,F12" gives type
    // 3, width 0.05 and name "F12".
    if (readBeforeComma(spec.type) && readBeforeComma(spec.width))
        spec.name = text.substr(0, text.find(' '));
    return spec;
}

// False means that no frame was drawn and the target may hold nothing useful, so the caller has to
// copy the input itself.
bool drawFrame(const cv::Mat& source, cv::Mat& target, const FrameSpec& spec, const PictureLoader& load,
               const _Position* position)
{
    if (spec.type == FrameSpec::Whole)
        return frame(source, target, load(_EffectType::Frame, spec.name), position);
    if (spec.type != FrameSpec::Stretched && spec.type != FrameSpec::Tiled)
        return false;

    std::array<cv::Mat, 8> pieces;
    // Loading goes on after a failure, so that each missing piece gets reported; frame2 then
    // refuses the set.
    for (std::size_t piece = 0; piece < pieces.size(); ++piece)
        pieces[piece] = load(_EffectType::Frame, spec.name + '_' + std::to_string(piece) + ".png");
    return frame2(source, target, pieces, spec.type == FrameSpec::Tiled, position, spec.width);
}

/// A run of numbered effects: a script whose last argument counts up from `firstKind`.
struct NumberedRun {
    // Both ends are inclusive.
    int first, last;
    std::string_view script;
    int firstKind;
};

// The runs must not overlap, because applyNumbered does not stop at the first match and a second
// one would start again from the source. Numbers in the gaps, such as 8 to 16, have no effect.
constexpr NumberedRun kNumberedEffects[] = {
    {1, 5, "@ lomo", 1},
    {6, 7, "@ lomo2", 1},
    {17, 17, "@ vignetting2 -100 -100 0.01 0.2 0 @ classic", 0},
    {18, 18, "@ vignetting2 -100 -100 0.01 0.2", 0},
    {19, 23, "@ color", 1},
    {24, 26, "@ lomo2", 3},
    {27, 27, "@ ColorEffect", 11},
    {28, 28, "@ ColorEffect", 13},
    {29, 32, "@ ColorEffect", 3},
    {33, 33, "@ ColorEffect", 8},
    {34, 34, "@ ColorEffect", 15},
    {35, 35, "@ ColorEffect", 12},
    {36, 36, "@ ColorEffect", 7},
    {37, 38, "@ ColorEffect", 9},
    {39, 39, "@ ColorEffect", 14},
    {40, 44, "@ bw_color", 1},
    {45, 46, "@ bw_texture given", 1},
    {64, 69, "@ texture given", 1},
    {70, 71, "@ texture given", 8},
    {77, 81, "@ color2", 1},
    {82, 82, "@ lomo2", 6},
    {83, 83, "@ lomo2", 17},
    {84, 84, "@ texture3 given", 2},
    {85, 85, "@ texture3 given", 5},
    {86, 86, "@ color2", 9},
    {87, 87, "@ lomo2", 16},
    {88, 89, "@ lomo2", 18},
    {90, 90, "@ texture3 given", 6},
    {91, 91, "@ color2", 10},
    {92, 92, "@ lomo2", 20},
    {93, 93, "@ texture3 given", 7},
};

void applyNumbered(const cv::Mat& source, cv::Mat& target, const cv::Mat& picture, int number,
                   const _Position* position)
{
    for (const NumberedRun& run : kNumberedEffects) {
        if (number < run.first || number > run.last)
            continue;
        // Number 31 lies in the run from 29 to 32 that starts at kind 3, so it gives "@
        // ColorEffect 5".
        const std::string script = std::string(run.script) + ' ' + std::to_string(run.firstKind + number - run.first);
        // The loader ignores the name it is asked for and hands back the caller's picture, so the
        // word "given" in the scripts is a mere placeholder.
        runScript(
            script, source, target, [&picture](_EffectType, const std::string&) { return picture; }, position);
    }
}

} // namespace

void fx(const cv::Mat& source, cv::Mat& target, int index, std::string_view vignette, std::string_view frameSpec,
        const PictureLoader& loader, const _Position* position, const ProblemReport& report)
{
    const auto complain = [&report](const std::string& text) {
        // Calling an empty std::function would throw, and the report is optional.
        if (report)
            report(text);
    };
    const PictureLoader load = [&](_EffectType kind, const std::string& name) {
        // Without a loader each request yields an empty picture and is reported like an unreadable
        // file.
        const cv::Mat picture = loader ? loader(kind, name) : cv::Mat();
        if (picture.empty())
            complain("Can not read effect picture:" + name);
        return picture;
    };

    // Shares the source's pixels without copying. After a stage has run it refers to the target,
    // so the next stage gets the same picture as input and output.
    cv::Mat working = source;
    if (index >= 0) {
        const bool known = index < std::ssize(make_menu());
        if (!known)
            complain("Unknown effect:" + std::to_string(index));
        runScript(known ? make_menu()[index] : "", working, target, load, position, report);
        working = target;
    }
    if (!vignette.empty()) {
        vignetting(working, target, load(_EffectType::Vignette, std::string(vignette)), position);
        working = target;
    }
    // With "1,0,F3.png" the width is read but not used, since a whole frame is stretched over the
    // photo.
    if (!frameSpec.empty() && !drawFrame(working, target, readFrameSpec(frameSpec), load, position)) {
        complain("Frame left out:" + std::string(frameSpec));
        // Without this copy a failed frame as the sole stage would leave the target unwritten.
        // After an earlier stage `working` already is the target, and the copy changes nothing.
        working.copyTo(target);
    }
}

bool AppplyEffect(const cv::Mat& source, cv::Mat& target, const cv::Mat& picture, EffectKind kind, int number,
                  const _Position* position)
{
    // With nothing to process, an existing target counts as the result.
    if (source.empty())
        return !target.empty();
    switch (kind) {
    case EffectKind::Numbered: applyNumbered(source, target, picture, number, position); break;
    case EffectKind::Vignette: vignetting(source, target, picture, position); break;
    case EffectKind::Frame:
        // frame() refuses an empty picture before writing, so the photo is passed on unframed.
        if (!frame(source, target, picture, position))
            source.copyTo(target);
        break;
    }
    return true;
}

bool AppplyTexture2(const cv::Mat& source, cv::Mat& target, const cv::Mat& texture, int percent, std::string_view mode,
                    const _Position* position)
{
    return texture2(source, target, texture, percent, mode, TextureFit::Cover, position);
}

} // namespace imaging::effects
