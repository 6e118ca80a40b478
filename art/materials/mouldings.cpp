/*
 * Describes the mouldings as data: a name, layers from the bottom up and, for some, a joint and an
 * ornament for the corner. The helpers combine patterns into materials and reliefs, and the three
 * functions at the end assemble them into tables. No pixel is computed here, as a pattern draws
 * only once it gets a sheet. Order matters within a list: an opaque ground comes first, and a cut
 * comes after whatever it has to remove.
 */
#include "catalogue.h"
#include "gradients.h"
#include "marks.h"
#include "noise.h"
#include "shapes.h"

#include <QPainter>

// On a strip, depth runs from 0 at the outer edge to 1 at the inner one. Ornaments repeat a whole number of times to
// that length and are symmetric, so that they meet properly in the mitres.

namespace art {

namespace {

using enum Moulding::Joint;

// On a strip 160 pixels high this softens an edge over about two pixels.
constexpr float kCrisp = 0.012f;
constexpr float kLip = 0.84f; // leaves room for the shadow on the photo
constexpr QRgb kGold = 0xd8ac48;

// A `from` of -1 means from the outer edge on. Depth starts at 0, where band(0, x) would be only
// half covered because its soft edge is centred there. In the same way a `to` of 2 reaches past
// the inner edge.
Pattern band(float from, float to)
{
    return depth().between(from, to, kCrisp);
}

/// The shading of a half-round ridge along the strip.
Layers ridge(float from, float to, float amount)
{
    // A parabola that is 0 at both borders and flat beyond them, so that lit() leaves the rest of
    // the strip alone. Its height of 0.25 does not matter, since lit() scales by the steepest
    // slope.
    const Pattern height = formula([=](float, float y, float) {
        const float t = std::clamp((y - from) / (to - from), 0.f, 1.f);
        return t * (1 - t);
    });
    // The second layer draws a thin dark groove centred on the inner border of the ridge, which
    // sets it off from what follows.
    return {tone(height.lit(), amount), ink(depth().between(to - 0.008f, to + 0.008f, 0.02f), kBlack, amount * 0.6f)};
}

/// Something that stands out from the surface: with a shadow, a lit side and a dark one.
Layers raised(const Pattern& shape, QRgb colour, float height)
{
    // The shadow goes first so that the shape covers the part beneath itself. Blurring before
    // lit() rounds the rim, and multiplying by the shape keeps the light from spilling onto the
    // surface around it.
    return {ink(shape.shadow(height), kBlack, 0.55f), ink(shape, colour),
            tone(shape.blurred(height).lit() * shape, 0.55f)};
}

/// Keeps the paint only within `outline`, which then casts a shadow on the photo.
Layers cutTo(const Pattern& outline, float shadow = 0.55f)
{
    const Pattern photo = 1 - outline;
    // Erasing comes first, or it would take the shadow away again. The ramp falls from 1 at depth
    // 0.9 to 0 at depth 1, so the shadow fades out before the strip ends instead of stopping at a
    // hard line.
    return {erase(photo), ink(outline.shadow(0.045f) * photo * depth().ramp(1, 0.9f), kBlack, shadow)};
}

Layers cutAt(float lip)
{
    return cutTo(band(-1, lip));
}

// An opaque ground that hides any layer before it. Noise has a deviation of 1, so the first tone
// typically shifts the colour by 1.8 percent; lit() stays within 1, so the second shifts it by 10
// percent at most.
Layers card(QRgb colour)
{
    return {ink(1, colour), tone(clouds(30, 0.8f), 0.018f), tone(clouds(45).lit(), 0.1f)};
}

Layers wood(QRgb light, QRgb dark)
{
    // The large stretch draws the noise out into fibres along the strip. Both layers are warped
    // with the same arguments and thus by the same noise, so the broad figure and the fine grain
    // bend together.
    return {ink(1, light), ink(clouds(7, 0.6f, 22).warped(0.05f, 1).ramp(-1.5f, 2.2f), dark, 0.8f),
            ink(grain(70, 28).warped(0.05f, 1).ramp(0.2f, 2.2f), dark, 0.6f)};
}

Layers gilding()
{
    // The two clouds differ in their arguments and so in their random numbers, which lets dark and
    // bright patches fall independently. The bright one starts at 0, the mean, and leaves about
    // half of the gold untouched.
    return {ink(1, kGold), ink(clouds(3, 0.8f, 3).ramp(-1, 2.5f), 0x8c5c18, 0.55f),
            ink(clouds(2, 0.7f, 2).ramp(0, 2.5f), 0xfff0b0, 0.6f)};
}

// Fits a whole number of beads into each unit of length: a size of 0.072 gives floor(6.25) = 6
// beads and a pitch of 1/6, a little more than their diameter of 0.144. A size above 0.45 would
// make the pitch infinite and row() draw nothing.
Layers beads(float y, float size, QRgb colour)
{
    return raised(row({.shape = shapes::disc(), .y = y, .size = size, .pitch = 1 / std::floor(0.45f / size)}), colour,
                  size / 3);
}

// Five stitches to a unit of length, so the seam closes on strips of whole length.
Pattern stitches(float y)
{
    return row({.shape = shapes::box(1, 0.24, 0.24), .y = y, .size = 0.075f, .pitch = 0.2f});
}

Layers lace(QRgb colour)
{
    const auto discs = [](float y, float size, float phase) {
        return row({.shape = shapes::disc(), .y = y, .size = size, .pitch = 0.5f, .phase = phase});
    };
    // Discs of radius 0.27 hang from the straight cloth and reach depth 0.83 as scallops. Where
    // band and discs overlap their sum is 2, which the ramp brings back to 1.
    const Pattern cloth = (band(-1, 0.6f) + discs(0.56f, 0.27f, 0)).ramp(0, 1);
    // Flowers and lower dots share phase 0 with the scallops and so sit in their middle; the upper
    // dots stand halfway between.
    const Pattern eyelets = row({.shape = shapes::flower(8), .y = 0.5f, .size = 0.16f, .pitch = 0.5f, .phase = 0}) +
                            discs(0.36f, 0.03f, 0.5f) + discs(0.74f, 0.028f, 0);
    // The cut comes last so that the ridge and stitches vanish from the eyelets too. Both the
    // eyelets and the scalloped edge let the photo through.
    return {card(colour), tone(stitches(0.22f).blurred(0.01f).lit(), 0.35f), ridge(0, 0.13f, 0.12f),
            cutTo(cloth * (1 - eyelets), 0.4f)};
}

Layers postageStamp(QRgb print, QRgb behind)
{
    // The band fills everything outside the row of discs, which leaves only the teeth of the paper
    // between them. The ramp limits the overlap to 1.
    const Pattern holes =
        (row({.shape = shapes::disc(), .y = 0.1f, .size = 0.11f, .pitch = 1 / 3.f, .phase = 0}) + band(-1, 0.1f))
            .ramp(0, 1);
    // The perforation is painted in `behind`, not erased. Multiplying the shadow of the paper by
    // the holes keeps it off the paper itself.
    return {card(0xf8f6f0), ink(holes, behind), ink((1 - holes).shadow(0.025f) * holes, kBlack, 0.5f),
            ink(band(0.62f, 0.74f) + band(0.8f, 0.825f), print), erase(band(0.92f, 2))};
}

Layers garden()
{
    const auto leaves = [](int count, float size, QRgb colour) {
        // The deepest centre depends on the size, so that leaves end by depth 0.95: those of 0.46
        // have their centres no deeper than 0.49.
        return raised(scatter({.shape = shapes::leaf(),
                               .count = count,
                               .size = size,
                               .smallest = 0.6f,
                               .faintest = 1,
                               .deepest = 0.95f - size}),
                      colour, 0.025f);
    };
    // Petals and centres share y, pitch and phase, or the yellow discs would slip off the flowers.
    // The turn grows with y, so each row of flowers stands at its own angle.
    const auto blossoms = [](float y, float size, float pitch, float phase, QRgb colour) {
        return Layers{raised(row({.shape = shapes::flower(5),
                                  .y = y,
                                  .size = size,
                                  .pitch = pitch,
                                  .phase = phase,
                                  .degrees = 100 * y}),
                             colour, 0.018f),
                      raised(row({.shape = shapes::disc(), .y = y, .size = size / 4, .pitch = pitch, .phase = phase}),
                             0xf0c030, 0.012f)};
    };
    // Nothing is erased here: the ground fades out by depth 0.75 and the leaves form the edge.
    // They go from large and dark to small and light, with the blossoms on top.
    return {ink(depth().ramp(0.75f, 0.4f), 0x12301c),
            leaves(170, 0.46f, 0x24562c),
            leaves(130, 0.4f, 0x3f7c38),
            leaves(70, 0.34f, 0x78a84c),
            blossoms(0.42f, 0.26f, 2.25f, 0.3f, 0xfff8f0),
            blossoms(0.58f, 0.19f, 3, 0.45f, 0xf4a0b8),
            blossoms(0.24f, 0.16f, 1.8f, 0.75f, 0xd8c0f0)};
}

Layers denim()
{
    // Grain multiplied into the ridges makes the threads uneven. The seams at 0.46 and 0.66 lie on
    // the fold that ridge() shades from 0.36 to the lip, so they must come after it.
    return {ink(1, 0x2c4c7c),
            ink(ridges(17, 45).ramp(-0.4f, 1) * grain(50, 0.4f).ramp(-2, 1.5f), 0xa8c0dc, 0.55f),
            tone(clouds(2, 0.7f, 2), 0.06f),
            ink(depth().between(0.68f, 0.84f, 0.12f) * grain(3, 0.7f).ramp(-1.5f, 1.5f), 0xc8d8e8, 0.4f),
            ridge(0.36f, kLip, 0.25f),
            raised(stitches(0.46f) + stitches(0.66f), 0xe8a040, 0.01f),
            cutAt(kLip)};
}

Layers seabed()
{
    // A tilt of 0 keeps each ring the way its shape is drawn.
    const Pattern bubbles = scatter({.shape = shapes::ring(),
                                     .count = 60,
                                     .size = 0.15f,
                                     .smallest = 0.2f,
                                     .faintest = 0.6f,
                                     .tilt = 0,
                                     .deepest = 0.8f});
    // The wave moves the shoreline by shifting the depth. The foam below uses the same sum and is
    // full at 0.78, just where the water begins to end.
    const Pattern water = (depth() + ridges(1, 90) * 0.06).ramp(0.8f, 0.78f);
    // The light is strongest on the walls of the honeycomb, where the distance is 0 and the ramp
    // gives 0.81, and the factor of depth dims it towards the outer edge. The bubbles follow the
    // cut, so they can float beyond the water.
    return {ink(1, 0x062c58),
            ink(depth().ramp(0, 0.9f), 0x1898b8),
            ink(honeycomb(3).warped(0.14f, 2).ramp(0.13f, -0.05f) * depth(), 0xc0f8f8, 0.75f),
            ink((depth() + ridges(1, 90) * 0.06).ramp(0.7f, 0.78f), 0xe8ffff, 0.8f),
            cutTo(water, 0.3f),
            ink(bubbles, 0xe8ffff, 0.85f)};
}

Layers filmStock()
{
    const Pattern holes =
        row({.shape = shapes::box(0.72, 1, 0.25), .y = 0.5f, .size = 0.19f, .pitch = 0.5f, .phase = 0});
    // The glow is laid before the holes, so it remains only as a rim around them. The holes are
    // painted light, not cut; only the innermost 0.04 of the strip is cleared.
    return {ink(1, 0x14100e),
            tone(clouds(30, 0.8f, 8), 0.015f),
            ink(holes.blurred(0.03f), 0xc06018, 0.6f),
            ink(holes, 0xf4f0e8),
            ink((1 - holes).shadow(0.02f) * holes, kBlack, 0.4f),
            erase(band(0.96f, 2))};
}

/// A shape across the top-left corner, `distance` from it along the diagonal.
Pattern acrossCorner(const QPainterPath& shape, float distance)
{
    // After the turn the y axis runs down the diagonal, so a distance of 0.14 moves the shape by
    // about 0.1 both right and down.
    return drawing([=](QPainter& painter, const Sheet&) {
        painter.rotate(-45);
        painter.drawPath(shape.translated(0, distance));
    });
}

} // namespace

std::vector<Moulding> photoMouldings()
{
    const auto waves = [](float y) {
        return row({.shape = shapes::wave(0.22, 0.13), .y = y, .size = 0.25f, .pitch = 0.5f});
    };
    // `wobble` sets the size of the bends, and two values give two different noises, so the lines
    // drift apart and together. The grain leaves gaps only where it is well below its mean; at the
    // mean the cover is still 0.94.
    const auto chalk = [](float y, float wobble) {
        return band(y - 0.022f, y + 0.022f).warped(0.1f, wobble) * grain(45).ramp(-1.8f, 0.3f);
    };
    // A torn edge: clouds shift the depth by 0.035 on average, and the paper ends where the sum
    // passes 0.77 to 0.79.
    const Pattern deckle = (depth() + clouds(4, 0.6f) * 0.035).ramp(0.79f, 0.77f);
    // main() looks these names up as "F" and the number from the catalogue, and fails if one is
    // absent. Entries with Overlap have an edge or ornaments shaped by noise or scattering, which
    // lack the symmetry that a mitre needs.
    return {
        // Moonlight
        {"F1",
         {card(0xf4f5f8), ink(band(0, 0.2f), 0xc4cad6), ridge(0, 0.2f, 0.45f), ink(band(0.72f, kLip), 0xccd2de),
          ridge(0.72f, kLip, 0.5f), cutAt(kLip)}},
        // Goldenrod
        {"F2",
         {gilding(), ridge(0, 0.22f, 0.6f), ridge(0.22f, 0.58f, 0.45f), ink(band(0.58f, 0.76f), 0x4c3008, 0.7f),
          beads(0.67f, 0.072f, 0xe8c060), ridge(0.76f, 0.86f, 0.6f), cutAt(0.86f)}},
        // Nile River
        {"F3",
         {card(0x10666c), tone(clouds(2, 0.6f, 3), 0.07f), ink(waves(0.28f) + waves(0.56f), 0x78d0c4),
          raised(waves(0.42f) + band(-1, 0.1f) + band(0.74f, kLip), 0xe4cc90, 0.015f), cutAt(kLip)}},
        // Cleopatra
        {"F4",
         {card(0x141c48),
          raised(row({.shape = shapes::lotus(), .y = 0.42f, .size = 0.35f, .pitch = 1}) + band(-1, 0.09f) +
                     band(0.75f, kLip),
                 kGold, 0.014f),
          raised(row({.shape = shapes::star(2, 0.55), .y = 0.32f, .size = 0.15f, .pitch = 1, .phase = 0}), 0x30b8b0,
                 0.02f),
          raised(row({.shape = shapes::disc(), .y = 0.6f, .size = 0.055f, .pitch = 1, .phase = 0}), 0xd04830, 0.02f),
          cutAt(kLip)}},
        // Wooden
        {"F5", {wood(0xa86c38, 0x48240c), ridge(0, 0.64f, 0.3f), ridge(0.64f, 0.86f, 0.35f), cutAt(0.86f)}},
        // Memory
        {"F6",
         {card(0xeadcb8), ink((clouds(2, 0.75f) * 0.25 - depth()).ramp(-0.6f, 0.4f), 0x986830, 0.6f),
          ink(specks(60, 0.03f).blurred(0.012f), 0x805020, 0.5f), ink(1 - deckle.blurred(0.04f), 0xfffaf0, 1.5f),
          cutTo(deckle, 0.4f)},
         Overlap},
        // Secret Garden
        {"F9", garden(), Overlap},
        // Vanilla
        {"F10", lace(0xfbf0d0)},
        // Pale Blue
        {"F11",
         {card(0xb4d4ec),
          ink(row({.shape = shapes::disc(), .y = 0.25f, .size = 0.06f, .pitch = 0.5f}) +
                  row({.shape = shapes::disc(), .y = 0.5f, .size = 0.06f, .pitch = 0.5f, .phase = 0}),
              kWhite, 0.9f),
          raised(band(0.7f, kLip), 0xfcfdff, 0.015f), cutAt(kLip)}},
        // White Wooden
        {"F12",
         {wood(0xf6f3ec, 0xc8c0b0), ink(clouds(14, 0.8f, 12).ramp(1.6f, 2), 0x8c7458, 0.7f), ridge(0, 0.3f, 0.14f),
          ridge(0.3f, 0.68f, 0.1f), ridge(0.68f, 0.86f, 0.2f), cutAt(0.86f)}},
        // Blue Stamp
        {"F13", postageStamp(0x2c62b0, 0x3c74bc)},
        // Blue Jeans
        {"F14", denim()},
        // Black humor
        {"F16",
         {card(0x141416), ink(chalk(0.38f, 1) + chalk(0.5f, 1.4f) * 0.7, 0xf4f4f0),
          erase((depth() + clouds(2, 0.55f) * 0.03).ramp(0.86f, 0.88f))},
         Overlap},
        // Moon Shadow
        {"F17",
         {ink(depth().ramp(1, 0.35f), 0x080c1c), ink(specks(110, 0.018f) * depth().ramp(0.5f, 0.3f), 0xe0e8ff),
          ink(band(0.48f, 0.52f).blurred(0.06f), 0x90b0ff, 1.6f), ink(band(0.485f, 0.515f), 0xe8f0ff)}},
        // Dark Gray
        {"F18",
         {ink(1, 0x3c3e42), tone(grain(90, 70), 0.035f), tone(grain(1, 2), 0.03f), ridge(0, 0.1f, 0.3f),
          ink(band(0.74f, kLip), 0xb8bcc4), ridge(0.74f, kLip, 0.45f), cutAt(kLip)}},
        // Seabed
        {"F19", seabed(), Overlap},
        // Film
        {"F20", filmStock()},
    };
}

std::vector<Moulding> collageMouldings()
{
    const Pattern mount = acrossCorner(shapes::box(0.5, 0.14), 0.14f);
    // The slight, fine warp roughens the edges of the tape.
    const Pattern tape = acrossCorner(shapes::box(0.2, 0.062), 0.28f).warped(0.004f, 40);
    // Both rows need the same pitch: phases of 0.25 and 0.75 then set red and blue alternately,
    // one unit apart. The band trims the slanted bars to a straight border.
    const Layers airmail{
        card(0xf8f4e8),
        ink(row({.shape = shapes::box(0.2, 1), .y = 0.2f, .size = 1, .pitch = 2, .phase = 0.25f, .degrees = 40}) *
                band(-1, 0.42f),
            0xc83838),
        ink(row({.shape = shapes::box(0.2, 1), .y = 0.2f, .size = 1, .pitch = 2, .phase = 0.75f, .degrees = 40}) *
                band(-1, 0.42f),
            0x28509c),
        cutTo(band(-1, kLip), 0.25f)};
    // The names carry the folder that Workshop creates. Initialisation goes by position, so an
    // entry with a corner ornament has to spell out its joint first.
    return {
        {"Frame/F1",
         {card(0xfcfaf4), ink(band(-1, 0.02f), kBlack, 0.15f), cutTo(band(-1, 0.75f), 0.25f)},
         Mitre,
         raised(mount, 0x28241f, 0.006f)},
        {"Frame/F2", {wood(0xc89858, 0x70401c), ridge(0, 0.6f, 0.25f), ridge(0.6f, kLip, 0.3f), cutAt(kLip)}},
        {"Frame/F3", lace(0xfce4ea)},
        {"Frame/F4", airmail},
        {"Frame/F5",
         {card(0xc8a070), ink(stitches(0.4f), 0xfff8ec), cutAt(0.8f)},
         Mitre,
         Layers{ink(tape.shadow(0.005f), kBlack, 0.3f), ink(tape, 0x80c4b8, 0.92f),
                ink(tape * ridges(22, 0).ramp(0.2f, 0.5f), kWhite, 0.6f)}},
        {"Frame/F6", filmStock()},
    };
}

Moulding cellMoulding()
{
    // Fractions of 17 match the strip of 17 pixels: the white ends after pixel 12 and the grey
    // line is one pixel wide. The shadow is laid first and shows only beyond the white. Nothing
    // varies along the strip, which suits its period of a single pixel.
    return {"Frame/1",
            {ink(depth().ramp(1.05f, 0.55f), kBlack, 0.35f), ink(band(-1, 12 / 17.f), 0xfdfdfb),
             ink(band(-1, 1 / 17.f), 0xd8d8d4)}};
}

} // namespace art
