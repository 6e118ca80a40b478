/*
 * Describes the free collage's backgrounds, each a ground colour with a stack of ink layers over
 * it. A Pattern is a recipe that yields values when it is given a Sheet, so no pixels are made
 * until main.cpp calls paint(). The helpers combine noise, ridges and scattered shapes, and
 * collageBackgrounds() lists the results. The place in that list becomes the file number and the
 * random seed, so an entry put in the middle renames and reseeds those after it.
 */
#include "materials/gradients.h"
#include "materials/marks.h"
#include "materials/noise.h"
#include "materials/shapes.h"
#include "materials/surfaces.h"
#include "pictures.h"

namespace art {
namespace {

Layers planks(QRgb dark, float count)
{
    // Each plank shows another stretch of the same grain.
    const Pattern grainLines = clouds(26, 0.65f, 20).warped(0.014f, 2);
    // Captures by value, since the pattern is evaluated after planks() has returned. The whole
    // grain is computed first because each plank reads it at another shift.
    const Pattern shuffled([=](const Sheet& sheet) {
        const Field whole = grainLines(sheet);
        Field field(sheet.size);
        for (int y = 0; y < field.rows; ++y) {
            // Plank 3 on 1000 columns starts at 1191 % 1000 = 191; the remainder keeps the index
            // inside the row. The sine sets each plank's level: 0 for plank 0, about 0.47 for
            // plank 1 and -0.70 for plank 2.
            const int plank = int(float(y) * count / sheet.unit());
            for (int x = 0; x < field.cols; ++x)
                field(y, x) = whole(y, (x + plank * 397) % field.cols) + 0.7f * std::sin(float(plank) * 2.4f);
        }
        return field;
    });
    // The distance to the nearest joint, counted in planks: with 5 planks, y = 0.2 gives 0 and y =
    // 0.3 gives 0.5. The ramp's bounds run downwards because the ink belongs where the distance is
    // small.
    const Pattern joints = formula([count](float, float y, float) {
                               return std::abs(y * count - std::round(y * count));
                           }).ramp(0.02f, 0.006f);
    return {ink(shuffled.ramp(-2, 3), dark, 0.7f), ink(grain(330, 40).ramp(0.3f, 2.5f), dark, 0.45f),
            ink(joints.blurred(0.004f), dark, 0.8f), ink(joints, kBlack, 0.45f), ink(corners(), kBlack, 0.14f)};
}

Pattern strewn(const QPainterPath& shape, int count, float size, float margin = 0)
{
    return scatter(
        {.shape = shape, .count = count, .size = size, .smallest = 0.45f, .faintest = 0.6f, .margin = margin});
}

Pattern polkaDots(float count)
{
    // Dots sit where x + y and x - y are both multiples of 1 / count, which is a grid turned by 45
    // degrees. With a count of 7, dots in a row are 1/7 of the height apart, and the next row lies
    // 1/14 lower, moved by half a step.
    return formula([count](float x, float y, float) {
               const auto offCentre = [count](float value) { return value * count - std::round(value * count); };
               return std::hypot(offCentre(x + y), offCentre(x - y));
           })
        .ramp(0.17f, 0.15f);
}

Pattern checks(float count, float from, float to)
{
    // The bands add up, so crossings reach twice the strength of a single band; a caller that
    // wants 1 there halves the result.
    return ridges(count, 0).ramp(from, to) + ridges(count, 90).ramp(from, to);
}

Layers wash(float x, float y, QRgb colour)
{
    // The noise frays the contour at which the glow is cut off, near 0.27, about 1.09 radii from
    // the centre. The second ink follows that same contour and leaves a darker rim.
    const Pattern wet = glow(x, y, 0.42f, 0.5f) + clouds(3 + x + 2 * y, 0.62f) * 0.1;
    return {ink(wet.ramp(0.25f, 0.28f) * (clouds(5 + x, 0.7f) * 0.16 + 0.5), colour, 0.8f),
            ink(wet.between(0.26f, 0.275f, 0.02f), colour, 0.35f)};
}

} // namespace

std::vector<Background> collageBackgrounds()
{
    const Layers vignette = ink(corners(), kBlack, 0.14f);
    const Pattern fibres = strokes({.count = 900, .length = 0.03f, .width = 0.0012f, .curl = 0.4f});
    const Pattern veins = clouds(2, 0.6f).warped(0.12f, 2);
    // Shared by the petals and their shadow, which must come from the same scatter to lie
    // together.
    const Pattern petals = strewn(shapes::flower(5), 70, 0.05f, 0.16f);
    return {
        {0xe6dccb, {canvasWeave(0.45f), tone(clouds(4, 0.7f), 0.02f), vignette}},
        {0xd2a068, planks(0x70401c, 5)},
        {0xc19a68, {paper(0.8f), ink(fibres, 0x604020, 0.4f), creases(0.25f), vignette}},
        {0x2b3a35,
         {ink(clouds(3, 0.7f, 2).warped(0.1f, 3).ramp(-0.5f, 3), kWhite, 0.13f), filmGrain(0.3f),
          ink(strokes({.count = 120, .length = 0.3f, .width = 0.002f, .curl = 0.3f}), kWhite, 0.07f), vignette}},
        {0xf4f1ea, planks(0xb4ac9c, 6)},
        {0xc08c54,
         {tone(clouds(90, 0.8f), 0.13f), ink(specks(5000, 0.004f).warped(0.004f, 90), 0x5c3414, 0.6f),
          ink(specks(3500, 0.003f).warped(0.004f, 80), 0xecc890, 0.7f), vignette}},
        {0xfbf8f2,
         {wash(0.1f, 0.12f, 0xf4a8b4), wash(0.92f, 0.2f, 0xf8d890), wash(0.2f, 0.95f, 0x98d4cc),
          wash(0.88f, 0.92f, 0xa4b8ec), paper(0.5f)}},
        {0x141c3c,
         {ink(glow(0.7f, 1, 0.8f, 0.7f), 0x6c4880, 0.8f), ink(clouds(3, 0.7f).ramp(0, 3), 0x4870b8, 0.4f),
          ink(specks(900, 0.002f), kWhite, 0.9f), ink(strewn(shapes::star(4, 0.16), 36, 0.016f), 0xfff4d0)}},
        {0xf6c4cc, {ink(polkaDots(7), kWhite, 0.85f), paper(0.4f)}},
        {0xfcfaf4, {ink(checks(9, -0.1f, 0.1f) * 0.5, 0x6c9cc8, 0.75f), canvasWeave(0.6f)}},
        {0x3c1c14,
         {ink(glow(0.4f, 0.6f, 0.7f, 0.6f), 0xa85418, 0.8f), bokeh(50, 0.06f, 0xffc060, 0.4f),
          bokeh(70, 0.025f, 0xffecc0, 0.55f), filmGrain(0.15f)}},
        {0xf0efec,
         {tone(clouds(3, 0.7f), 0.03f), ink(veins.between(-0.12f, 0.12f, 0.4f), 0x90949c, 0.25f),
          ink(veins.between(-0.015f, 0.015f, 0.06f) * grain(5).ramp(-1, 1), 0x60646c, 0.6f)}},
        {0xe8f0dc,
         {paper(0.5f), ink(strewn(shapes::leaf(), 110, 0.12f, 0.12f), 0xa4c48c, 0.75f),
          ink(strewn(shapes::leaf(), 80, 0.09f, 0.08f), 0x5c9460, 0.8f), ink(petals.shadow(0.004f), kBlack, 0.2f),
          ink(petals, 0xfffaf4)}},
        {0xfbfaf4,
         {ink(checks(32, 0.9f, 1), 0x88b0d0, 0.4f), ink(checks(6.4f, 0.994f, 1), 0x6890b8, 0.4f), paper(0.35f),
          creases(0.12f)}},
        {0x7cb4dc,
         {ink(depth(), 0xe0f0fa, 0.9f), bokeh(40, 0.04f, kWhite, 0.25f),
          ink(strewn(shapes::snowflake(), 46, 0.055f, 0.2f), kWhite, 0.9f), ink(specks(400, 0.004f), kWhite)}},
        {0xfff8ec,
         {paper(0.3f), ink(strewn(shapes::disc(), 70, 0.014f), 0xf07868),
          ink(strewn(shapes::box(1, 0.3), 80, 0.02f), 0x48b8b0),
          ink(strewn(shapes::star(5, 0.45), 50, 0.022f), 0xf4bc38),
          ink(strewn(shapes::wave(0.3, 0.2), 36, 0.035f), 0x8878d0)}},
    };
}

} // namespace art
