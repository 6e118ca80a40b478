/*
 * Combines noise, strokes, specks and distances into reusable wear and materials. Functions that
 * return a Pattern give a bare value per pixel, and the caller picks its colour; those that return
 * Layers have already gone through ink() or tone(), with `amount` scaling their strength. Nothing
 * is drawn while these run, because a Pattern is a recipe that needs a Sheet before it yields
 * pixels.
 */
#include "surfaces.h"

#include "gradients.h"
#include "marks.h"
#include "noise.h"
#include "shapes.h"

namespace art {

Pattern cracks(float cells, float width)
{
    // They open and close along their length, so that few cells are ringed all round.
    const Pattern gap = honeycomb(cells).warped(0.22f / cells, 2 * cells) * (1 / (width * cells));
    // The crack shows where the eased noise exceeds the gap. With a gap of 0.3, noise of 0.8
    // leaves 0.5 and full coverage, while noise of 0.2 leaves -0.1 and the crack is closed there.
    return (clouds(cells * 0.9f, 0.5f).ramp(-1.2f, 1.5f) - gap).ramp(0, 0.5f);
}

Pattern tramlines(int count)
{
    return strokes({.count = count, .length = 2.2f, .width = 0.0014f, .degrees = 90, .spread = 0.7f, .curl = 0.002f}) *
           grain(60, 0.2f).ramp(-1.6f, 0.8f);
}

Pattern dust(int count)
{
    return specks(count, 0.0017f) + strokes({.count = count / 9, .length = 0.035f, .width = 0.0011f, .curl = 0.7f});
}

Pattern blotches(float cells, float share)
{
    // `share` has to lie strictly between 0 and 1, or the logarithm is infinite. A share of 0.5
    // gives level 0 and 0.2 gives about 0.76.
    const float level = 0.55f * std::log((1 - share) / share); // close to the normal distribution's quantile
    return clouds(cells, 0.66f).ramp(level - 0.05f, level + 0.05f);
}

Pattern wornEdges(float width)
{
    return (inside(0, 0, width) + clouds(7, 0.75f) * (width / 4)).ramp(width, 0);
}

Layers filmGrain(float amount)
{
    return tone(grain(1100) + grain(520) * 0.5, 0.1f * amount);
}

Layers paper(float amount)
{
    return {tone(clouds(5, 0.85f), 0.05f * amount), tone(clouds(260).lit(), 0.45f * amount),
            tone(strokes({.count = 2500, .length = 0.03f, .width = 0.0009f, .curl = 0.3f}) -
                     strokes({.count = 1800, .length = 0.02f, .width = 0.0008f, .curl = 0.3f}),
                 0.25f * amount)};
}

Layers creases(float amount)
{
    return tone((honeycomb(4) + honeycomb(9) * 0.3 + honeycomb(23) * 0.07).warped(0.012f, 6).lit(), 0.7f * amount);
}

Layers canvasWeave(float amount)
{
    return tone(grain(420, 22) + grain(420 / 22.f, 1 / 22.f) + ridges(190, 0) * ridges(190, 90), 0.07f * amount);
}

Layers concrete(float amount)
{
    const Pattern pores = (specks(1500, 0.0028f) + specks(130, 0.007f)).warped(0.003f, 130);
    // Subtracting the relief swaps its lit and shaded slopes, so the pores look like pits and not
    // like bumps.
    return {tone(clouds(3, 0.78f) + clouds(2, 0.7f, 0.1f) * 0.5, 0.12f * amount),
            tone(clouds(70, 0.75f).lit(), 0.8f * amount),
            tone(pores * -0.7 - pores.blurred(0.0007f).lit(), 0.7f * amount)};
}

Layers plaster(QRgb beneath, float amount)
{
    // The distance is weighted by 5, so flaking favours the rim: at distance 0.5 it adds 2.5 and
    // noise of 0.5 is enough, while the centre needs 3.
    const Pattern bare = (clouds(5, 0.66f) + distanceFrom(0.5f, 0.5f) * 5).ramp(3, 3.08f);
    return {tone(clouds(3, 0.75f) + clouds(2, 0.75f, 0.08f) * 0.6, 0.08f * amount),
            ink(bare * clouds(25, 0.8f).ramp(-3, 1.5f), beneath, 0.75f * amount),
            tone(clouds(90, 0.7f).lit() * 0.7 - bare.blurred(0.0008f).lit(), 0.7f * amount),
            ink(cracks(4, 0.0018f) + cracks(11, 0.0007f) * 0.6, kBlack, 0.75f * amount)};
}

Layers lightLeak(float x, float y, float width, float height, QRgb fringe)
{
    const Pattern light = glow(x, y, width, height) * (clouds(2, 0.4f, 0.25f) * 0.16 + 1);
    // The three inks start at rising levels of the same light: at 0.5 there is fringe and some
    // orange, but no pale core yet.
    return {ink(light, fringe), ink(light.ramp(0.3f, 1.2f), 0xffb040), ink(light.ramp(0.7f, 1.4f), 0xfff4d8)};
}

Layers bokeh(int count, float radius, QRgb colour, float amount, float margin)
{
    const auto discs = [&](int number, float size) {
        return scatter({.shape = shapes::disc(), .count = number, .size = size, .faintest = 0.15f, .margin = margin});
    };
    return {ink(discs(count / 2, 1.5f * radius).blurred(radius / 5), colour, 0.6f * amount),
            ink(discs(count, radius).blurred(radius / 30), colour, amount)};
}

} // namespace art
