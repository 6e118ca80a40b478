#pragma once

#include "imaging/pixeltrans/colour_matrix.h"
#include "imaging/pixeltrans/histogram.h"
#include "imaging/pixeltrans/tone_curve.h"

#include <cstdint>
#include <optional>

// Adjustments never touch pixels. Each one is composed into a colour map by a builder, and a single pass then applies
// the whole map (apply_map.h). A builder given its neutral arguments leaves the map as it is, flags included.

namespace imaging {

/// Bits of `colorFlags`: what the colour path does beyond global hue and saturation.
enum ColorFlag : int {
    kLuminanceStage = 1,
    kSectorStage = 2,
    kBlendStage = 4,
    kSaturationMatrix = 128, ///< no pass can apply this
};

/// Bits of `pixelFlags`: the stages before the colour path.
enum PixelFlag : int {
    kGainStage = 8,
    kMatrixStage = 128,
    kTwoStripStage = 256,
};

/// One value for every 30 degrees of hue, from red through yellow.
using SectorTable = std::array<int, 12>;

constexpr SectorTable uniformSectors(int value)
{
    SectorTable table{};
    table.fill(value);
    return table;
}

/// What the engine's colour map and the effects library's have in common. A new one changes nothing.
struct ColorMapBase {
    int colorFlags = 0;
    int pixelFlags = 0;
    ToneCurve toneCurve = identityTable(); ///< acts on the luminance
    std::array<int, 3> gains{};            ///< red, green, blue; 8192 is 1.0
    int lensAmount = 0;                    ///< percent; negative darkens the edges
    int lensRadius = 0;                    ///< the radius is the longer side times 2^(lensRadius / 100)
    int saturation = 256;                  ///< 256 is 1.0
    int fade = 0;                          ///< 256 is 1.0; no stage reads it
    int blend = 0;                         ///< percent of the first source
    int hue = 0;                           ///< tenths of a degree
    int aberrationRed = 0;                 ///< magnification in units of 1/50000
    int aberrationBlue = 0;
    SectorTable sectorHue = uniformSectors(100);        ///< tenths of a degree, added to `hue`
    SectorTable sectorSaturation = uniformSectors(256); ///< 256 is 1.0
    SectorTable sectorLightness{};                      ///< 32768 is the pixel's whole chroma range
};

using ByteTable = std::array<std::uint8_t, 256>;

/// Adds an 8-bit form of the adjustments (byte_tables.h), which the pass does not read.
struct ColorMapData : ColorMapBase {
    ColorMapData() { gains.fill(32768); }

    ByteTable blueTable = identityTable<ByteTable>();
    ByteTable greenTable = identityTable<ByteTable>();
    ByteTable redTable = identityTable<ByteTable>();
    ColorMat matrix = identityMatrix(32768);
};

/// The engine's composed colour transformation. It is a plain value that owns no other memory.
struct ColorMap : ColorMapData {
    Histography histogram; ///< of the source picture; only fill light reads it
};

ColorMap ptNewColorMap();
ColorMap ptNewColorMapWithHistography(const Histography& histogram);
ColorMap ptCloneColorMap(const ColorMap& map);

// Tone builders. Each acts after whatever the tone curve already holds.

/// Bows the curve by about 4 levels for each unit at mid-grey.
void ptExposureSP(ColorMapBase& map, int amount);
/// Stretches all levels by a percentage.
void ptRealExposure(ColorMapBase& map, int amount);
/// An S-curve; amounts below -33 act as -33.
void ptContrastSP(ColorMapBase& map, int amount);
/// Bows the curve along a parabola about the falling diagonal.
void ptBrightnessSP(ColorMapBase& map, int amount);
void ptGammaSP(ColorMapBase& map, double gamma);
/// Lifts or lowers the highlights and the shadows, each by -100 to 100, and keeps mid-grey.
void ptLightDarkSP(ColorMapBase& map, int light, int dark);
/// Moves levels, by a percentage, towards the square root of their share of the map's histogram.
void ptFillLightSP(ColorMap& map, int amount);
/// Stretches black to white (0 to 255) over the whole range; nothing happens when white is below black.
void ptWhiteBlackPoint(ColorMapBase& map, int white, int black);
/// Levels, as for `init_level`.
void ptLevelSP(ColorMapBase& map, int black, int mid, int white);
void ptApplyCurveSP(ColorMapBase& map, const ToneCurve& curve);

// Setters. The last call wins.

/// Hue in degrees, saturation change in percent.
void ptAdjustColorGlobalSP(ColorMapBase& map, int hue, int saturation);
/// For each sector: hue in steps of 0.4 degrees, saturation and lightness in percent.
void ptAdjustColor(ColorMapBase& map, const SectorTable& hue, const SectorTable& saturation,
                   const SectorTable& lightness);
void ptBlend(ColorMapBase& map, int percent);
void ptFade(ColorMapBase& map, int percent);
void ptLensCorrection(ColorMapBase& map, int amount, int radius);
void ptAberration(ColorMapBase& map, int red, int blue);
/// Split toning has no stage in the pass, so this leaves the map alone.
void ptColorDevide(ColorMapBase& map, int, int, int, int, int);
/// Sets the gains that divide out a light of that colour.
void ptWhiteBalanceSP(ColorMap& map, double temperature, double tint);

/// What divides out a light and keeps the luminance of grey: each channel's factor is its `inverse` divided by the
/// `luminance`. None for the neutral light.
struct LightCorrection {
    std::array<double, 3> inverse; ///< 1 over the red, green and blue of the light
    double luminance;              ///< of `inverse`
};
std::optional<LightCorrection> whiteBalanceCorrection(double temperature, double tint);

} // namespace imaging
