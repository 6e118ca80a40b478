/*
 * Lists the texture pictures and the film layers, each as a file name, a size, a ground colour and
 * the layers laid on it. The longer recipes have functions of their own, and the short ones are
 * written straight into the lists. textures() joins offered() and others() into one list, while
 * filmLayers() stands alone. Building the lists computes no pixels: patterns stay recipes until
 * they are given a sheet, so one pattern can serve several layers or pictures of different sizes.
 * A picture on kClear needs a .png name, because JPEG has no alpha channel.
 */
#include "catalogue.h"
#include "gradients.h"
#include "marks.h"
#include "noise.h"
#include "shapes.h"
#include "surfaces.h"

// A texture's ground is the colour that its blend mode leaves alone, and the lower the opacity it is used at, the
// stronger it is drawn.

namespace art {

namespace {

// Cross-hatching on a faint blue wash. The second set of strokes is at right angles to the first
// (38 against -52 degrees) and is weighted by corners(), so crossed lines build up only where that
// is above 0.
Layers pencil()
{
    const auto hatching = [](int count, float degrees) {
        return strokes(
            {.count = count, .length = 0.2f, .width = 0.0013f, .degrees = degrees, .spread = 5, .curl = 0.03f});
    };
    // Multiplied into the strokes, this breaks them up as rough paper breaks a pencil line.
    const Pattern tooth = grain(800).ramp(-1.8f, 0.8f);
    return {ink(clouds(5, 0.85f) * 0.03 + 0.08, 0x90a8e0),
            ink((hatching(9000, -52) + hatching(3500, 38) * corners()) * tooth * (corners() + 0.5), 0xb8c4e0, 0.55f)};
}

// Paints the bow band by band from the outside inwards, as soft rings about a point near the
// bottom of the sheet. A dim haze lies inside the bow, and a warm glow goes on last.
Layers rainbow()
{
    constexpr QRgb kBands[] = {0xe83820, 0xf09020, 0xe0d838, 0x40c060, 0x3090d0, 0x4848c0, 0x583880};
    const Pattern radius = distanceFrom(0.68f, 0.98f);
    Layers layers = ink(radius.between(0.5f, 0.76f, 0.25f), 0x303040, 0.6f);
    // Each band is 0.024 wide but the next starts only 0.016 further in, so neighbours overlap by
    // 0.008 and their soft edges blend. The seven outer radii run from 0.85 down to 0.754.
    float outer = 0.85f;
    for (const QRgb colour : kBands) {
        layers = {layers, ink(radius.between(outer - 0.024f, outer, 0.04f), colour, 0.85f)};
        outer -= 0.016f;
    }
    // offered() puts this on black, so black ink takes parts of the bow back into the ground
    // instead of drawing something new.
    return {layers, ink(clouds(3, 0.45f) * 0.1 + depth().ramp(0.3f, 0.9f), kBlack),
            ink(glow(0.05f, 0.1f, 0.4f, 0.35f), 0xffd8a0, 0.45f)};
}

// One corrosion map drives the colour, the dark crust and the roughness, so that they fall in the
// same places. Changing its weights shifts all three together.
Layers rust()
{
    const Pattern corrosion = clouds(4, 0.75f) + clouds(2, 0.7f, 0.07f) * 0.5 + corners() * 2;
    // The thresholds set the stages. At a corrosion of 0.6 the orange is 0.7 of the way through
    // its ramp and the dark crust has not begun, because that starts at 1.
    return {tone(clouds(6, 0.8f), 0.08f), ink(corrosion.ramp(-0.8f, 1.2f), 0xd87808, 0.9f),
            ink(corrosion.ramp(1, 1.5f) * clouds(40, 0.8f).ramp(-1.5f, 1), 0x601800, 0.9f),
            tone(clouds(110, 0.8f).lit() * corrosion.ramp(-1.5f, 1.5f), 1.5f),
            ink(specks(2500, 0.0025f).warped(0.003f, 150), 0x401000, 0.8f)};
}

Layers melonRind()
{
    // The ramps run downwards, giving 1 where the honeycomb value is 0 and nothing from 0.075 or
    // 0.09 on. Both nets are added before the warp, so they bend together and the fine one keeps
    // its place in the coarse one.
    const Pattern net = (honeycomb(24).ramp(0.075f, 0) + honeycomb(55).ramp(0.09f, 0) * 0.45).warped(0.012f, 22);
    // The colour of the net and its relief share the weight corners() + 0.3, so the ridges and
    // their shading fade together towards the middle without vanishing. The blur before lit()
    // gives the ridges sloping sides.
    return {ink(glow(0.5f, 0.45f, 0.45f, 0.45f), 0xb4925c, 0.8f), ink(corners(), 0x4c7040, 0.8f),
            tone(clouds(8, 0.8f), 0.03f), ink(net * (corners() + 0.3), 0xe8e0b0, 0.3f),
            tone(net.blurred(0.001f).lit() * (corners() + 0.3), 0.3f)};
}

// Cuts smooth noise into flat terraces and lights their edges, with a finer bumpiness over
// everything.
Layers embossing()
{
    const Pattern trowelled = clouds(9, 0.5f).warped(0.05f, 7);
    // Each ramp adds a step of height 1 over a narrow range of 0.15. Noise of 0.5 has passed two
    // of the steps and gives height 2. Between steps the height is constant, so lit() finds slopes
    // only at the edges.
    const Pattern plateaus = trowelled.ramp(-0.75f, -0.6f) + trowelled.ramp(0, 0.15f) + trowelled.ramp(0.8f, 0.95f);
    return {tone(plateaus.blurred(0.0014f).lit(), 2.2f), tone(clouds(45, 0.55f).lit(), 1.3f)};
}

// The glow, both sets of rays and their mask share the centre (0.5, 0.42); move one and the others
// have to follow.
Layers sunburst()
{
    // Rays crowd together at their centre. This mask holds them back within 0.02 of it and lets
    // them reach full strength at 0.45.
    const Pattern reach = distanceFrom(0.5f, 0.42f).ramp(0.02f, 0.45f);
    return {ink(glow(0.5f, 0.42f, 0.3f, 0.3f), 0xf0cc90, 0.7f), ink(corners(), 0x583830, 0.7f),
            tone((rays(0.5f, 0.42f, 60) + rays(0.5f, 0.42f, 230) * 0.45) * reach, 0.34f), filmGrain(0.2f)};
}

/// A colour print that has faded. It is laid on from the top-left corner and cropped, so that is where the light falls.
Layers fadedPrint()
{
    // The plain number 0.4 turns into a constant pattern, which makes an even wash over the whole
    // sheet. Dust and scratches come last, over the colours.
    return {ink(0.4, 0x187880), ink(distanceFrom(0.45f, 0.35f).ramp(0.2f, 0.8f), 0x081828, 0.7f),
            lightLeak(0, 0.2f, 0.2f, 0.45f, 0xe83820), ink(dust(300) + tramlines(6) * 0.6, 0xfff4e0, 0.8f)};
}

/// Film base seen against the light: mottled and grainy, with fibres, scratches that wander and a faint leak.
Layers filmBase()
{
    // The noise factor breaks each run into stretches that show and stretches that fade out.
    const Pattern runs =
        strokes({.count = 34, .length = 1.1f, .width = 0.0011f, .degrees = 89, .spread = 4, .curl = 0.015f}) *
        grain(30, 0.3f).ramp(-1.3f, 1.1f);
    // A spread of 70 degrees lets the scuffs lie almost any way, unlike the runs, which stay near
    // upright.
    const Pattern scuffs =
        strokes({.count = 260, .length = 0.09f, .width = 0.0008f, .degrees = 20, .spread = 70, .curl = 0.2f});
    const Pattern fibres = strokes({.count = 400, .length = 0.03f, .width = 0.0008f, .curl = 0.35f});
    const Pattern mottle = clouds(4, 0.8f) + clouds(16, 0.65f) * 0.35;
    // Dust and fibres are multiplied by broad noise, so they gather in some areas and thin out in
    // others. The runs and scuffs are in a layer of their own to escape that factor.
    return {tone(mottle, 0.05f),
            ink(clouds(3, 0.75f).ramp(0.4f, 2.4f), 0x2c4c88, 0.35f),
            filmGrain(0.3f),
            ink((fibres + dust(600)) * clouds(6, 0.7f).ramp(-1.5f, 1), 0x8090b0, 0.45f),
            ink(runs + scuffs * 0.6, 0x8090b0, 0.7f),
            ink(glow(0.97f, 0.08f, 0.35f, 0.5f) * (clouds(2, 0.5f, 0.3f) * 0.2 + 0.8), 0x4a6cb0, 0.5f)};
}

/// Coarse cloth brushed one way: fibres in loose bundles over a mottled, lumpy ground, and soft light across a corner.
Layers brushedCloth()
{
    // The spread of 16 degrees is what makes the cloth look brushed: fibres vary, but keep to one
    // main direction.
    const auto fibres = [](int count, float length, float degrees) {
        return strokes(
            {.count = count, .length = length, .width = 0.0011f, .degrees = degrees, .spread = 16, .curl = 0.2f});
    };
    const Pattern bundles = clouds(9, 0.7f, 0.4f).warped(0.03f, 4);
    // Subtracting one set of fibres from the other gives values on both sides of 0, so tone() gets
    // lighter and darker threads from one pattern. The bundle factor runs from 0.3 to 1.3, so the
    // threads thin out between bundles but never disappear.
    return {tone(clouds(3, 0.8f) + clouds(11, 0.7f) * 0.5, 0.16f),
            tone(clouds(70, 0.7f).lit(), 0.35f),
            tone((fibres(5200, 0.07f, 50) - fibres(3800, 0.05f, 46)) * (bundles.ramp(-1.2f, 1) + 0.3), 0.55f),
            filmGrain(1.4f),
            ink(glow(0.1f, 0.15f, 0.55f, 0.5f) * (clouds(2, 0.5f, 0.3f) * 0.25 + 0.75), 0xf4e4c4, 0.4f),
            ink(dust(260), kWhite, 0.5f)};
}

/// Handmade paper: pulp that lies thicker here and thinner there, fibres, a soft relief and a few creases.
Layers handmadePaper()
{
    // Coarse noise sets the large clouds of pulp, and the finer noise at weight 0.4 breaks up
    // their outlines without moving them.
    const Pattern pulp = clouds(6, 0.75f) + clouds(24, 0.65f) * 0.4;
    const Pattern fibres = strokes({.count = 1800, .length = 0.035f, .width = 0.0009f, .curl = 0.3f}) -
                           strokes({.count = 1100, .length = 0.025f, .width = 0.0008f, .curl = 0.3f});
    // blotches() has quite crisp edges of its own, so it is blurred here to make the stains look
    // soaked in. The last layer keeps its glow uneven by scaling it with noise around 0.8.
    return {tone(pulp, 0.2f),
            tone(clouds(45, 0.7f).lit() + clouds(140, 0.6f).lit() * 0.5, 0.7f),
            tone(fibres, 0.4f),
            creases(0.6f),
            ink(blotches(5, 0.12f).blurred(0.006f), 0x705028, 0.18f),
            ink(glow(0.92f, 0.9f, 0.5f, 0.55f) * (clouds(2, 0.5f, 0.3f) * 0.2 + 0.8), 0xfff0d0, 0.3f)};
}

/// The textures of the looks that the effects tab offers.
std::vector<Picture> offered()
{
    // Used twice for one picture, as a shadow and as the fibres themselves. Both uses have to be
    // the same pattern, or the shadows would not lie beside their fibres.
    const Pattern longFibres = strokes({.count = 1700, .length = 0.16f, .width = 0.002f, .curl = 0.45f});
    // Two sets: long scratches in whatever direction strokes() picks by default, and short ones
    // within 20 degrees of -25.
    const Pattern scuffs = strokes({.count = 260, .length = 0.4f, .width = 0.0013f, .curl = 0.04f}) +
                           strokes({.count = 900, .length = 0.1f, .width = 0.0009f, .degrees = -25, .spread = 20});
    // The grounds differ because the recipes do: those built mostly from tone() sit on a middle
    // colour with room to go lighter and darker, while light marks sit on black or kClear. In
    // Texturize1_10.png only the scuffs are multiplied by grain; the tramlines and dust are added
    // afterwards and stay whole.
    return {
        {"Texturize1_1.jpg", kLargeSquare, kBlack, pencil()},
        {"Texturize1_6.png",
         kLargeSquare,
         kClear,
         {ink(clouds(3, 0.8f) * 0.06 + 0.34, 0x9c7444), ink(clouds(6, 0.75f).ramp(0.2f, 3), 0x885018, 0.22f),
          ink(specks(160, 0.003f).blurred(0.0008f), 0x784010, 0.7f), ink(dust(700) + tramlines(10) * 0.7, 0xfff8e8)}},
        {"Texturize1_10.png",
         kLargeSquare,
         kBlack,
         {ink(0.16, 0x3060a0), ink((scuffs * grain(240).ramp(-1.8f, 0.6f)) + tramlines(45) + dust(700), kWhite, 0.9f)}},
        {"Texturize1_11.png", kLargeSquare, kClear, fadedPrint()},
        {"Texturize2_7.jpg", kSquare, kBlack, rainbow()},
        {"Texturize2_9.jpg", kLargeSquare, 0x988468, rust()},
        {"Texturize2_10.jpg", kLargeSquare, 0x848c64, melonRind()},
        {"Texturize2_12.jpg", kLargeSquare, kGrey, embossing()},
        {"Texturize2_14.jpg", kLargeSquare, 0x7c848c, {concrete(2.6f), ink(cracks(3, 0.0018f), kBlack)}},
        {"Texturize2_15.jpg",
         kLargeSquare,
         0xb0a890,
         {paper(1.7f), ink(longFibres.shadow(0.001f), kBlack, 0.7f), ink(longFibres, kWhite, 2)}},
        {"Texturize2_16.jpg", kLargeSquare, 0xa89870, plaster(0x482810, 1.9f)},
        {"Texturize2_22.jpg", kLargeSquare, 0xd89410, {tone(ridges(95, 0), 0.12f), paper(2.6f), creases(1.5f)}},
        {"Texturize2_33.jpg", kLargeSquare, kGrey, sunburst()},
        {"Texturize2_34.jpg",
         kLargeSquare,
         0xd0a838,
         {tone(clouds(3, 0.75f), 0.12f), ink(corners() + wornEdges(0.2f) * 0.5, 0x301800, 0.8f), canvasWeave(1),
          ink(cracks(26, 0.001f) + cracks(7, 0.0012f), 0x180800, 0.9f)}},
        {"vtg.png", kSmall, kWhite, ink(corners() * (clouds(3, 0.45f) * 0.05 + 1), kBlack, 0.95f)},
        {"bw1.png", kLarge, kGrey, {ink(corners(), kBlack, 0.3f), filmGrain(1.5f), ink(dust(120), kWhite, 0.7f)}},
        {"bw2.png", kLarge, 0x888888, {plaster(0x303030, 1), ink(wornEdges(0.15f), kBlack, 0.5f)}},
    };
}

// The pictures outside the effects tab's looks. Patterns that need a long description or are used
// more than once are named first, and the rest are written in place.
std::vector<Picture> others()
{
    // With no tilt the stars all stand upright, like glints in a lens. They are inked twice, first
    // blurred as a halo and then sharp on top.
    const Pattern stars = scatter({.shape = shapes::star(4, 0.1), .count = 110, .size = 0.035f, .tilt = 0});
    // Hardly any spread and no curl keep the drops parallel; 104 degrees leans them a little away
    // from upright.
    const Pattern rain =
        strokes({.count = 1600, .length = 0.14f, .width = 0.0016f, .degrees = 104, .spread = 2, .curl = 0});
    const Pattern hearts = scatter({.shape = shapes::heart(), .count = 70, .size = 0.06f, .tilt = 25});
    // Shared by several pictures that ramp it differently. In Texturize2_31.png the pink ramp
    // rises from -0.5 upwards and the blue one from 0 downwards, so they part the same smoke
    // between them and mix only from -0.5 to 0.
    const Pattern smoke = clouds(2.5f, 0.5f).warped(0.2f, 3);
    // The ramp ends below 0, so a honeycomb value of 0 is two thirds of the way along it. That
    // keeps the bright lines soft instead of flat and fully white.
    const Pattern caustics = honeycomb(7).warped(0.07f, 6).ramp(0.16f, -0.08f);
    return {
        {"Texturize1_2.jpg", kSquare, 0x102048, {ink(smoke.ramp(-1, 3), 0x5070a0, 0.6f), ink(dust(400), kWhite, 0.7f)}},
        {"Texturize1_3.jpg", kSquare, 0x201008, {bokeh(50, 0.07f, 0xe08030, 0.6f), filmGrain(0.3f)}},
        {"Texturize1_4.jpg", kLargeSquare, 0x081430, filmBase()},
        {"Texturize1_5.jpg", kSquare, 0xb89868, {paper(1), ink(blotches(4, 0.2f), 0x886038, 0.25f)}},
        {"Texturize1_7.jpg", kSquare, 0x302018, {concrete(0.5f), ink(glow(0.2f, 0.1f, 0.4f, 0.4f), 0x785030, 0.7f)}},
        {"Texturize1_8.png",
         kMedium,
         kClear,
         {ink(0.7, 0xe0c8a0), creases(0.8f), ink(wornEdges(0.18f), 0x402810, 0.8f)}},
        {"Texturize1_9.png",
         kMedium,
         kClear,
         {ink(corners(), 0x182858, 0.7f), ink(dust(300) + tramlines(14), 0x909090)}},

        {"Texturize2_1.png", kSquare, 0x8c8474, canvasWeave(1.3f)},
        {"Texturize2_2.png",
         kSquare,
         kWhite,
         {ink(clouds(3, 0.7f).ramp(-2, 2), 0xb08850), ink(wornEdges(0.2f), 0x402810)}},
        {"Texturize2_3.png", kSquare, kBlack, {lightLeak(0, 0.5f, 0.22f, 0.6f, 0xd02810), filmGrain(0.1f)}},
        {"Texturize2_4.png", kSquare, 0x888070, {paper(0.6f), creases(0.6f)}},
        {"Texturize2_5.png", kSquare, 0x6c8894, {tone(caustics, 0.55f), ink(corners(), 0x103050, 0.6f)}},
        {"Texturize2_6.png", kSquare, kBlack, ink(smoke.ramp(-1.5f, 2) * depth().ramp(0, 0.8f), 0xe8ecf4)},
        {"Texturize2_8.png", kSquare, kBlack, {bokeh(45, 0.06f, 0xffa848, 0.45f), bokeh(30, 0.045f, 0xff6080, 0.35f)}},
        {"Texturize2_11.png", kSquare, 0x908068, {tone(clouds(60, 0.6f, 25).warped(0.02f, 3), 0.13f)}},
        {"Texturize2_13.png", kSquare, 0x9c7050, {tone(honeycomb(60).warped(0.005f, 40).ramp(0, 0.25f).lit(), 1.2f)}},
        {"Texturize2_17.png", kLargeSquare, 0x5080c0, brushedCloth()},
        {"Texturize2_18.png", kSquare, 0xa08c64, plaster(0x604028, 1)},
        {"Texturize2_19.png",
         kSquare,
         kBlack,
         {lightLeak(1, 0.2f, 0.3f, 0.35f, 0xe03060), lightLeak(0.05f, 0.9f, 0.15f, 0.3f, 0xd04010)}},
        {"Texturize2_20.png", kLargeSquare, 0xc0a060, handmadePaper()},
        {"Texturize2_21.png", kSquare, 0xf0dcb0, {paper(1.5f), creases(0.6f), ink(wornEdges(0.25f), 0x603810, 0.8f)}},
        {"Texturize2_23.png", kSquare, kBlack,
         ink((rays(0.1f, -0.1f, 90) * 0.35 + 0.65) * glow(0.1f, 0, 0.7f, 0.7f), 0xf0c080)},
        {"Texturize2_24.png", kSquare, kBlack,
         ink(specks(900, 0.005f).blurred(0.001f) + specks(70, 0.013f).blurred(0.004f), kWhite)},
        {"Texturize2_25.png", kSquare, kBlack, {ink(stars.blurred(0.006f), 0xffd890, 2), ink(stars, kWhite, 1.3f)}},
        {"Texturize2_26.png", kSquare, 0x182028, ink(rain, 0xe8f0ff, 1.3f)},
        {"Texturize2_27.png", kSquare, 0x200818, ink(hearts.blurred(0.002f), 0xffa0c0, 1.1f)},
        {"Texturize2_28.png", kSquare, 0x203048, ink(cracks(9, 0.003f) + wornEdges(0.25f), 0xf0f8ff)},
        {"Texturize2_29.png", kSquare, 0x082038, {bokeh(70, 0.07f, 0x60d0ff, 1), bokeh(40, 0.04f, kWhite, 1)}},
        {"Texturize2_30.png", kSquare, 0x281808, ink(tramlines(70) + dust(900), 0xfff0d8, 1.4f)},
        {"Texturize2_31.png",
         kSquare,
         0x180c30,
         {ink(smoke.ramp(-0.5f, 2), 0xe060c0), ink(smoke.ramp(0, -2), 0x40a0f0), ink(specks(700, 0.002f), kWhite)}},
        {"Texturize2_32.png", kSquare, kGrey, {filmGrain(3), ink(tramlines(24) + dust(400), kWhite)}},

        {"Muti_texture1-1.png",
         kMedium,
         kClear,
         {ink(corners(), 0x281808), ink(glow(0.5f, 0.45f, 0.3f, 0.3f), 0xffe8c0, 0.6f)}},
        {"Muti_texture1-2.png",
         kMedium,
         kClear,
         {ink(wornEdges(0.1f), 0x201008, 0.8f), ink(dust(400) + tramlines(16), kWhite)}},
        {"Muti_texture1-3.jpg", kSquare, 0xa89470, {paper(1), creases(0.4f)}},
        {"Muti_texture2-1.png",
         {600, 600},
         kClear,
         {ink((rays(0.6f, 0.4f, 50) * 0.25 + 0.75) * distanceFrom(0.6f, 0.4f).ramp(0.38f, 0), 0xffe0a0),
          ink(distanceFrom(0.6f, 0.4f).ramp(0.16f, 0.02f), 0xfffcf0)}},
        {"Muti_texture2-2.jpg",
         kMedium,
         0x807c78,
         {ink(glow(0.87f, 0.13f, 0.5f, 0.6f), 0xb89c70, 0.8f), ink(glow(0, 1, 0.5f, 0.5f), 0x606880, 0.7f),
          filmGrain(0.15f)}},
        {"Muti_texture4-1.jpg", kSquare, 0xfff4e0, {paper(0.5f), ink(corners(), 0x705030, 0.7f)}},
        {"Muti_texture4-2.jpg", kSquare, 0x100c18, lightLeak(0.95f, 0.6f, 0.2f, 0.5f, 0xb03020)},
        {"Muti_texture4-3.jpg", kSquare, 0x888480, {tone(clouds(3, 0.7f), 0.04f), filmGrain(0.3f)}},
        {"Muti_texture5-1.png", kMedium, kClear, ink(corners(), 0xa08060, 0.7f)},
        {"Muti_texture5-2.png", kMedium, kClear, lightLeak(0, 0.2f, 0.18f, 0.5f, 0xc04020)},
        {"Muti_texture5-3.png", kMedium, kClear, ink(clouds(2, 0.4f) * 0.1 + 0.6, 0x102860)},
        {"Muti_texture5-4.png", kMedium, kClear, {ink(0.6, 0xb09868), canvasWeave(0.7f)}},
        {"Muti_texture5-5.png", kMedium, kClear, ink(dust(350) + wornEdges(0.03f), 0xf4ecd8, 0.85f)},
    };
}

} // namespace

// The pictures of the offered looks come first, followed by the others.
std::vector<Picture> textures()
{
    std::vector<Picture> all = offered();
    // The list from others() is a temporary, so its pictures can be moved out of it. The back
    // inserter makes `all` grow, as it has no room for them beforehand.
    std::ranges::move(others(), std::back_inserter(all));
    return all;
}

// The mask() helper scales a glow by 0.85 plus a little noise, so its alpha is gently uneven:
// noise of 1 gives a factor of 0.97 and noise of -1 gives 0.73.
std::vector<Picture> filmLayers()
{
    // Of these only the alpha counts: it says where the look's own glow falls.
    const auto mask = [](const Pattern& where) { return ink(where * (clouds(2, 0.45f, 0.3f) * 0.12 + 0.85), kWhite); };
    // Two monochrome looks use these same layers on slightly different greys, so a change here
    // shows in both.
    const Layers silver{ink(corners(), kBlack, 0.6f), filmGrain(1.3f), ink(dust(200) + tramlines(8), kWhite, 0.9f)};
    // In Glimmer_Slide.png the two ramps overlap between 0.3 and 0.7. At a depth of 0.5 each is
    // 0.2 / 0.7, or about 29%, of the way along, so the blue and the orange cross evenly in the
    // middle.
    return {
        {"Beattle.jpg",
         kMedium,
         kBlack,
         {ink(glow(0.9f, 0.05f, 0.35f, 0.4f), 0x805028, 0.7f), ink(dust(160), kWhite, 0.4f)}},
        {"Beattle_blank.png", kSmall, kClear, lightLeak(0, 0.7f, 0.12f, 0.5f, 0xf05040)},
        {"Beattle_Gina.png", kSmall, kClear, mask(glow(1, 0.5f, 0.22f, 0.8f))},
        {"Beattle_Floaty.png", kSmall, kClear, mask(glow(0.3f, 0.2f, 0.5f, 0.5f))},
        {"Beattle_blaky1.png", kSmall, kClear, mask(corners() * 0.6)},
        {"Beattle_blaky2.png", kMedium, kGrey, silver},
        {"Beattle_Monochrome1.png", kSmall, kClear, mask(glow(0.05f, 0.1f, 0.3f, 0.45f))},
        {"Beattle_Monochrome2.png", kMedium, kGrey, {ink(wornEdges(0.14f), kBlack, 0.8f), paper(1.2f)}},
        {"Glimmer_1.png", kSmall, kClear, {ink(corners(), 0x100818, 0.7f), bokeh(16, 0.06f, 0xffe0b0, 0.22f, 0.2f)}},
        {"Glimmer_2.jpg", kMedium, kGrey, filmGrain(4)},
        {"Glimmer_Gina.jpg", kSmall, 0xffd0a8, ink(corners() * (clouds(3) * 0.1 + 0.9), 0x701830)},
        {"Glimmer_Slide.png",
         kSmall,
         kClear,
         {ink(depth().ramp(0.7f, 0), 0x20b0d0), ink(depth().ramp(0.3f, 1), 0xf0a020)}},
        {"Glimmer_Freddie.png",
         kSmall,
         kClear,
         {ink(corners(), 0x302050, 0.6f), lightLeak(1, 0.8f, 0.2f, 0.5f, 0xf08030)}},
        {"Kailani_1.png",
         kMedium,
         kClear,
         {ink(glow(0.5f, 0.5f, 0.9f, 0.9f), 0xfff8ec), ink(corners(), 0x181010, 0.45f)}},
        {"Kailani_Slide.png",
         kSmall,
         kClear,
         {lightLeak(0.08f, 0.4f, 0.1f, 0.9f, 0xf03820), ink(glow(1, 1, 0.3f, 0.4f), 0x3050d0)}},
        {"Kailani_Monochrome.png", kMedium, 0x8c8c8c, silver},
        {"Johnny_1.jpg", kMedium, 0xc0c0c0, {tone(clouds(3, 0.6f), 0.05f), ink(corners(), kBlack, 0.7f)}},
        {"Johnny_2.jpg", kMedium, 0x848078, {filmGrain(0.9f), ink(dust(220) + tramlines(6), kWhite)}},
        {"Johnny_Monochrome.png",
         kMedium,
         kClear,
         {ink(wornEdges(0.12f), kBlack), ink(tramlines(28) + dust(300), kWhite)}},
    };
}

} // namespace art
