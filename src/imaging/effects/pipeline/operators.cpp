/*
 * Supplies the basic blocks that looks are chained from: colour matrices, scaling, limits, toning,
 * saturation and alpha. Each factory captures its parameters by value and returns a pipe whose
 * block loops over the strip. The colour blocks leave alpha alone and the alpha blocks leave
 * colour alone, so an alpha set early lasts through later colour steps here.
 */
#include "imaging/effects/pipeline/operators.h"

#include "imaging/core/vectorised.h"

#include <algorithm>

namespace imaging::pr {

namespace {

using Wide = std::int64_t;

inline int largest(PRColor colour)
{
    return std::max(colour.r, std::max(colour.g, colour.b));
}

inline int smallest(PRColor colour)
{
    return std::min(colour.r, std::min(colour.g, colour.b));
}

VELMORA_VECTORISED void applyMatrix(Strip& strip, PRColorMat matrix, int offset)
{
    for (int i = 0, size = strip.size; i < size; ++i) {
        const PRColor in = strip.at(i);
        const auto row = [&](int first) {
            // Channels may lie far above kOne, so the sum is made in 64 bits. The offset joins
            // after the shift and is thus on the channels' own scale, where kOne is full
            // intensity.
            const Wide sum =
                Wide{in.r} * matrix[first] + Wide{in.g} * matrix[first + 1] + Wide{in.b} * matrix[first + 2];
            return static_cast<int>(sum >> 15) + offset;
        };
        strip.set(i, {row(0), row(3), row(6)});
    }
}

VELMORA_VECTORISED void applyScale(Strip& strip, PRPoint scale)
{
    for (Strip::Plane& plane : strip.colour) {
        // A gain of 1024 is 1.0. The offset is added first and so is multiplied too: with y =
        // -6553 and x = 1706, 16384 becomes 16378.
        for (int i = 0, size = strip.size; i < size; ++i)
            plane[i] = static_cast<int>((Wide{plane[i] + scale.y} * scale.x) >> 10);
    }
}

VELMORA_VECTORISED void applyLimits(Strip& strip, int low, int high)
{
    for (Strip::Plane& plane : strip.colour) {
        for (int i = 0, size = strip.size; i < size; ++i)
            plane[i] = std::min(std::max(plane[i], low), high);
    }
}

VELMORA_VECTORISED void applyToning(Strip& strip)
{
    constexpr int kWhite = 255 << 7;
    for (int i = 0, size = strip.size; i < size; ++i) {
        const int sum = largest(strip.at(i)) + smallest(strip.at(i));
        const int lightness = sum >> 1;
        const float grey = static_cast<float>(lightness);
        // The tone is 15 per cent of the distance to the nearer end, so black and 8-bit white stay
        // neutral. A lightness of 16000 gives a tone of 2400 and the colour 16000, 18400, 13600.
        const float tone =
            0.15f * static_cast<float>(static_cast<unsigned>(sum) < kOne ? lightness : kWhite - lightness);
        strip.set(i, {lightness, static_cast<int>(grey + tone), static_cast<int>(grey - tone)});
    }
}

VELMORA_VECTORISED void applySaturation(Strip& strip, int amount)
{
    for (int i = 0, size = strip.size; i < size; ++i) {
        const PRColor in = strip.at(i);
        const int grey = static_cast<int>(0.299f * in.r + 0.587f * in.g + 0.114f * in.b);
        const auto mix = [&](int channel) { return grey + static_cast<int>((Wide{channel - grey} * amount) >> 15); };
        const PRColor out{mix(in.r), mix(in.g), mix(in.b)};
        // Mixing towards the weighted grey shifts the lightness, the mean of the largest and
        // smallest channel; the lift restores it. At amount 0, the colour 30000, 10000, 10000
        // first becomes a grey near 15980 and is then lifted to 20000.
        const int lift = (largest(in) + smallest(in) - largest(out) - smallest(out)) >> 1;
        strip.set(i, {out.r + lift, out.g + lift, out.b + lift});
    }
}

} // namespace

PRColorMat saturate(double amount)
{
    PRColorMat matrix;
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        // Indices 0, 4 and 8 are the diagonal. For an amount of 0.5 the first entry is 9798 / 2 +
        // 32768 / 2 = 21283. An amount above 1 makes the other entries negative and pushes colours
        // away from grey.
        const int identity = i % 4 == 0 ? kOne : 0;
        matrix[i] = static_cast<int>(kLuminanceMatrix[i] * (1 - amount) + identity * amount);
    }
    return matrix;
}

PRColorMat RGB_mix(float red, float green, float blue)
{
    const int r = static_cast<int>(kOne * red);
    const int g = static_cast<int>(kOne * green);
    const int b = static_cast<int>(kOne * blue);
    // Three equal rows give every channel the same value. Greys keep their level only if the three
    // weights add up to 1.
    return {r, g, b, r, g, b, r, g, b};
}

Pipe ColorMat(const PRColorMat& matrix)
{
    return ColorMatK(matrix, 0);
}

Pipe ColorMatK(const PRColorMat& matrix, int offset)
{
    return Pipe([=](Strip& strip, const PREP&) { applyMatrix(strip, matrix, offset); });
}

Pipe ColorScale(PRPoint scale)
{
    return Pipe([=](Strip& strip, const PREP&) { applyScale(strip, scale); });
}

Pipe ColorLowUpLimit(int low, int high)
{
    return Pipe([=](Strip& strip, const PREP&) { applyLimits(strip, low, high); });
}

Pipe PRBright()
{
    return Pipe([](Strip& strip, const PREP&) { applyToning(strip); });
}

Pipe PRSaturateAdobe(int amount)
{
    return Pipe([=](Strip& strip, const PREP&) { applySaturation(strip, amount); });
}

Pipe PRLuma()
{
    return Pipe([](Strip& strip, const PREP&) {
        for (int i = 0, size = strip.size; i < size; ++i)
            strip.alpha[i] = luminance(strip.at(i));
        // Without the flag, a merge would replace these values by its plain opacity.
        strip.hasAlpha = true;
    });
}

Pipe alphaPercent(int percent)
{
    return Pipe([=](Strip& strip, const PREP&) {
        // The flag is not set here, so a block that supplies alpha has to come earlier in the
        // chain.
        for (int i = 0, size = strip.size; i < size; ++i)
            strip.alpha[i] = strip.alpha[i] * percent / 100;
    });
}

} // namespace imaging::pr
