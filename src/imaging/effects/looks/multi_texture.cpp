/*
 * Levels a picture and stacks textures on it as a recipe prescribes. A recipe is a list of layers,
 * each naming a texture, the way it is sampled and mapped, and its blend. `muti_texture` checks
 * the recipe and the textures first, then adds one merge for each layer to a single pipe and runs
 * it once.
 */
#include "imaging/effects/looks/multi_texture.h"

#include "imaging/effects/pipeline/levels.h"
#include "imaging/effects/pipeline/merge.h"
#include "imaging/effects/pipeline/sampler.h"

namespace imaging::effects {

using namespace pr;

namespace {

using enum BlendMode;
using enum Sampled;

/// Spans a third of the picture, in its top-right corner.
PRVector4 cornerMapping(cv::Size texture, const PRROI& whole)
{
    // Texture distance per picture pixel. The smaller step enlarges more, so the texture spans at
    // least a third both ways: 200x100 on 1200x900 gives 1/2 and 1/3, and at 1/3 it covers
    // 600x300.
    const double step =
        std::min(3.0 * spanOf(texture.width) / whole.width, 3.0 * spanOf(texture.height) / whole.height);
    // Ties the right edges together. In that example the origin is 200 - 400 = -200, so the
    // texture begins at pixel 600.
    return {.originX = spanOf(texture.width) - static_cast<std::int64_t>(whole.width * step),
            .stepX = static_cast<std::int64_t>(step),
            .stepY = static_cast<std::int64_t>(step)};
}

/// Spans two thirds of the picture along the top, a twentieth in from the left.
PRVector4 offsetMapping(cv::Size texture, const PRROI& whole)
{
    // The larger step keeps the texture within two thirds both ways: 400x100 on 1200x900 gives
    // 1/2, so it covers 800x200.
    const std::int64_t step =
        std::max(spanOf(texture.height) * 3 / 2 / whole.height, spanOf(texture.width) * 3 / 2 / whole.width);
    // A negative origin moves the texture right: -1200 / 2 / 20 is -30 in the texture, or 60
    // pixels, a twentieth of 1200.
    return {.originX = -whole.width * step / 20, .stepX = step, .stepY = step};
}

struct Layer {
    int texture;
    Sampled sampled;
    Mapping mapping;
    // Layers that share this index and the mapping function get one identical mapping, which keeps
    // them in register.
    int mappedAs; ///< The texture from whose size the mapping is made.
    BlendMode mode;
    int opacity = kOne;
};

struct Recipe {
    ClipFractions clip;
    std::span<const Layer> layers; ///< From the bottom up; every texture is used once.
};

constexpr Layer kLayers1[] = {
    {2, Colour, uniformMapping, 2, HardLight, 18350},
    {1, ColourAndAlpha, stretchMapping, 0, Overlay},
    {0, ColourAndAlpha, stretchMapping, 0, SoftLight},
};
constexpr Layer kLayers2[] = {
    {1, Colour, stretchMapping, 1, LinearLight, 24248},
    {0, ColourAndAlpha, cornerMapping, 0, Opacity},
};
constexpr Layer kLayers3[] = {
    {1, Colour, stretchMapping, 1, Opacity},
    {2, Colour, uniformMapping, 2, Multiply},
    {0, Colour, offsetMapping, 0, Opacity},
};
constexpr Layer kLayers4[] = {
    {1, Colour, coverMapping, 1, Screen},
    {2, Colour, coverMapping, 1, VividLight, 22609},
    {0, Colour, coverMapping, 1, Multiply, 28180},
};
constexpr Layer kLayers5[] = {
    {4, ColourAndAlpha, stretchMapping, 4, Opacity},   {3, ColourAndAlpha, stretchMapping, 4, Overlay},
    {2, ColourAndAlpha, stretchMapping, 4, Exclude},   {1, ColourAndAlpha, stretchMapping, 4, Screen},
    {0, ColourAndAlpha, stretchMapping, 4, ColorBurn},
};

constexpr Recipe kRecipes[] = {
    {{0.1f, 0.01f}, kLayers1},  {{0.01f, 0.01f}, kLayers2}, {{0.01f, 0.01f}, kLayers3},
    {{0.01f, 0.01f}, kLayers4}, {{0.01f, 0.01f}, kLayers5},
};

} // namespace

bool muti_texture(const cv::Mat& source, cv::Mat& target, std::span<const cv::Mat> textures, int recipe,
                  const _Position* position)
{
    if (recipe < 1 || recipe > std::ssize(kRecipes))
        return false;
    const auto& [clip, layers] = kRecipes[recipe - 1];
    // As each texture is used once, the number of layers is also the number of textures needed.
    // Both indices of a layer must stay below it.
    if (!holdsPictures(textures, layers.size()))
        return false;

    const PRROI whole = regionOf(source, position);
    Pipe look = levelled(source, position, clip);
    for (const Layer& layer : layers) {
        const PRVector4 mapping = layer.mapping(textures[layer.mappedAs].size(), whole);
        // What has been built so far becomes the lower side of the next merge, so the order of the
        // table is the order of stacking.
        look = look |
               ColorMerge(BilinearSampler(textures[layer.texture], mapping, layer.sampled), layer.mode, layer.opacity);
    }
    PRExecuter::run(look, source, target, whole);
    return true;
}

} // namespace imaging::effects
