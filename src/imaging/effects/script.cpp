/*
 * Runs a small text language of picture effects. runScript() reads "@" and a keyword, then hands
 * the text to the function that the keyword table names, which must consume exactly the arguments
 * of its step. A step that answers true makes its result the input of the next one; otherwise the
 * input stays as it was. Pictures named in the text come from the caller's loader. applyPreset()
 * wraps an effect that works on ARGB so that it fits the same table.
 */
#include "imaging/effects/script.h"

#include "imaging/effects/channels.h"
#include "imaging/effects/frames.h"
#include "imaging/effects/looks/alpha_texture.h"
#include "imaging/effects/looks/black_white.h"
#include "imaging/effects/looks/color.h"
#include "imaging/effects/looks/film.h"
#include "imaging/effects/looks/lomo.h"
#include "imaging/effects/looks/multi_texture.h"
#include "imaging/effects/looks/presets.h"
#include "imaging/effects/looks/stylise.h"
#include "imaging/effects/looks/texture.h"
#include "imaging/effects/looks/vignette.h"

#include <charconv>
#include <cmath>

namespace imaging::effects {

namespace {

/// What a step works on, and the reader of its arguments.
struct Step {
    // The text still to be read. Words are views into it, so the script must outlive the run.
    std::string_view rest;
    cv::Mat source;
    cv::Mat& target;
    const _Position* position;
    const PictureLoader& loader;

    /// Empty at the end of the script.
    std::string_view word()
    {
        constexpr std::string_view kBlanks = " \t\r\n";
        rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
        const std::string_view token = rest.substr(0, rest.find_first_of(kBlanks));
        rest.remove_prefix(token.size());
        return token;
    }

    /// A number that cannot be read ends the script.
    template <typename Number = int>
    Number number(Number value = 0)
    {
        // Only the error code is checked, so "12px" reads as 12. After a failure the current step
        // still runs, with the default value; the emptied text makes its later arguments fall back
        // too and lets no further step start.
        const std::string_view token = word();
        Number read{};
        if (std::from_chars(token.data(), token.data() + token.size(), read).ec != std::errc() ||
            !std::isfinite(read)) {
            rest = {};
            return value;
        }
        return read;
    }

    cv::Mat picture(_EffectType kind = _EffectType::Texture)
    {
        const std::string name(word());
        return name.empty() || name == "NULL" ? cv::Mat() : loader(kind, name);
    }

    std::vector<cv::Mat> pictures(int count, _EffectType kind = _EffectType::Texture)
    {
        // The list is shorter than `count` if the text ends early, and holds an empty picture for
        // each "NULL". An "@" is not special here: the script must give every name, or words of
        // the next step are taken for names.
        std::vector<cv::Mat> loaded;
        while (std::ssize(loaded) < count && !rest.empty())
            loaded.push_back(picture(kind));
        return loaded;
    }
};

// A step answers whether it wrote the target.

template <auto effect>
bool numberedStep(Step& step)
{
    effect(step.source, step.target, step.number(), step.position);
    return true;
}

bool tintedGreyStep(Step& step)
{
    return baw(step.source, step.target, step.number(), step.position);
}

template <auto effect>
bool texturedStep(Step& step)
{
    const cv::Mat picture = step.picture();
    return effect(step.source, step.target, picture, step.number(), step.position);
}

template <auto family, int layerCount>
bool filmStep(Step& step)
{
    // Read in a statement of its own, because the order in which a call's arguments are evaluated
    // is unspecified and both reads advance the same text.
    const int kind = step.number();
    return family(step.source, step.pictures(layerCount), step.target, kind, step.position);
}

bool blendStep(Step& step)
{
    const cv::Mat picture = step.picture();
    const std::string_view mode = step.word();
    return texture2(step.source, step.target, picture, step.number(), mode, TextureFit::Cover, step.position);
}

bool stackStep(Step& step)
{
    // The recipe comes first, then the count, then the names: "muti_texture 4 2 a.png b.png" is
    // recipe 4 with two pictures.
    const int recipe = step.number();
    return muti_texture(step.source, step.target, step.pictures(step.number()), recipe, step.position);
}

bool maskVignetteStep(Step& step)
{
    vignetting(step.source, step.target, step.picture(_EffectType::Vignette), step.position);
    return true;
}

bool radialVignetteStep(Step& step)
{
    const int amount = step.number();
    const int radius = step.number();
    VignetteLevels levels;
    // Each level passes its own default, so levels that the script leaves out at its end keep
    // theirs.
    for (float* value : {&levels.lowClip, &levels.highClip, &levels.saturation})
        *value = step.number(*value);
    vignetting2(step.source, step.target, amount, radius, step.position, levels);
    return true;
}

bool wholeFrameStep(Step& step)
{
    return frame(step.source, step.target, step.picture(_EffectType::Frame), step.position);
}

bool borderStep(Step& step)
{
    const float fraction = step.number(0.0f);
    return frame2(step.source, step.target, step.pictures(step.number(), _EffectType::Frame), false, step.position,
                  fraction);
}

bool sepiaStep(Step& step)
{
    classic(step.source, step.target);
    return true;
}

struct Keyword {
    std::string_view name;
    bool (*run)(Step&);
};

constexpr Keyword kKeywords[] = {
    {"lomo", numberedStep<lomo>},
    {"lomo2", numberedStep<lomo2>},
    {"color", numberedStep<color>},
    {"color2", numberedStep<color2>},
    {"bw_color", numberedStep<bw_color>},
    {"ColorEffect", numberedStep<applyPreset>},
    {"baw", tintedGreyStep},
    {"glimmer", filmStep<glimmer_filter, 3>},
    {"kailani", filmStep<kailani_filter, 2>},
    {"beattle", filmStep<beattle_filter, 3>},
    {"johnny", filmStep<johnny_filter, 3>},
    {"texture", texturedStep<texture>},
    {"texture2", blendStep},
    {"texture3", texturedStep<texture3>},
    {"bw_texture", texturedStep<bw_texture>},
    {"muti_texture", stackStep},
    {"vignetting", maskVignetteStep},
    {"vignetting2", radialVignetteStep},
    {"frame", wholeFrameStep},
    {"frame2", borderStep},
    {"classic", sepiaStep},
};

} // namespace

void runScript(std::string_view script, const cv::Mat& source, cv::Mat& target, const PictureLoader& loader,
               const _Position* position, const ProblemReport& report)
{
    Step step{script, source, target, position, loader};
    // Any other word in this place ends the run, a surplus argument included.
    while (step.word() == "@") {
        const std::string_view name = step.word();
        const auto keyword = std::ranges::find(kKeywords, name, &Keyword::name);
        // After a success source and target share their pixels, so the next effect starts out
        // working in place. An effect added to the table must allow for that, and may answer true
        // only once the target is written.
        if (keyword != std::end(kKeywords) && keyword->run(step))
            step.source = target;
        else if (report)
            report("Effect step left out:" + std::string(name));
    }
    // Delivers the input if no step succeeded. If the last step did, both already share one buffer
    // and nothing is copied.
    step.source.copyTo(target);
}

void applyPreset(const cv::Mat& source, cv::Mat& target, int preset, const _Position* position)
{
    // With buffers in between, the source is read before the target is written, so the two may
    // share pixels, as they do in a script after its first successful step.
    cv::Mat before;
    cv::Mat after;
    convertImageChannels(source, before, ChannelConversion::BgrToArgb);
    ColorEffect(before, after, preset, position);
    convertImageChannels(after, target, ChannelConversion::ArgbToBgr);
}

} // namespace imaging::effects
