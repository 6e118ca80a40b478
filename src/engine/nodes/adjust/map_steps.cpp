/*
 * Turns the stored values of each adjustment into stages of the scene's colour map without
 * touching a pixel. The shared step() passes the map to the class's own compose(), which reads its
 * values under the property names from the adjustment table and adds its stage. Since describe()
 * registers the properties under those same names, the two must keep using the same rows. The map
 * has to be reset by CAlgorithmGlobalBegin before these steps run, and CAlgorithmGlobalEnd applies
 * it after them.
 */
#include "engine/nodes/adjust/map_steps.h"

#include "engine/framework/object_manager.h"
#include "engine/nodes/picture_node.h"
#include "imaging/pixeltrans/colour_map.h"

namespace IPE {

using namespace imaging;

namespace {

// The names of each adjustment's node and value are those of its row, which the page workers set.
constexpr const char* nodeOf(Adjustment adjustment)
{
    return rowOf(adjustment).node;
}

constexpr const char* propertyOf(Adjustment adjustment)
{
    return rowOf(adjustment).property;
}

} // namespace

bool CMapStepNode::step()
{
    // The map is changed in place and shared by the whole chain, so running a step twice without a
    // reset composes its stage twice.
    compose(*scene().m_pColorMap);
    return true;
}

int CMapStepNode::slider(Adjustment adjustment) const
{
    // The limits come from the adjustment's own slider, so a stored value beyond its ends is
    // pulled back to the nearest end. An adjustment without a slider falls back to the default
    // range, so code that needs the raw value reads it directly instead.
    const std::optional<Slider>& shown = rowOf(adjustment).slider;
    const SliderRange range = shown ? shown->range : SliderRange{};
    return std::clamp(value<int>(propertyOf(adjustment)), range.minimum, range.maximum);
}

NodeClass CAlgorithmExposure::describe()
{
    return describeAdjustment<CAlgorithmExposure>(nodeOf(Adjustment::Exposure),
                                                  {{propertyOf(Adjustment::Exposure), "Exposure", "exposure value"}});
}

void CAlgorithmExposure::compose(ColorMap& map) const
{
    ptExposureSP(map, slider(Adjustment::Exposure));
}

NodeClass CAlgorithmGlobalBrightness::describe()
{
    // The brightness is stored without a second announcement.
    return describeAdjustment<CAlgorithmGlobalBrightness>(
        nodeOf(Adjustment::Brightness), {{propertyOf(Adjustment::Brightness), "Brightness", "brightness value"}},
        "images/scenelogic.svg", false);
}

void CAlgorithmGlobalBrightness::compose(ColorMap& map) const
{
    ptBrightnessSP(map, slider(Adjustment::Brightness));
}

NodeClass CAlgorithmGlobalContrast::describe()
{
    return describeAdjustment<CAlgorithmGlobalContrast>(
        nodeOf(Adjustment::Contrast), {{propertyOf(Adjustment::Contrast), "Contrast", "contrast value"}});
}

void CAlgorithmGlobalContrast::compose(ColorMap& map) const
{
    // The curve can steepen much further than it can flatten.
    const int contrast = slider(Adjustment::Contrast);
    // Multiplying before dividing keeps the integer arithmetic from losing the factor, since 33 /
    // 100 alone would be 0. A slider at 50 gives 8350 / 100 = 83, and one at -50 gives -1650 / 100
    // = -16, cut towards zero.
    ptContrastSP(map, contrast * (contrast < 0 ? 33 : 167) / 100);
}

NodeClass CAlgorithmGlobalSaturation::describe()
{
    return describeAdjustment<CAlgorithmGlobalSaturation>(
        nodeOf(Adjustment::Saturation), {{propertyOf(Adjustment::Saturation), "Saturation", "saturation value"}});
}

void CAlgorithmGlobalSaturation::compose(ColorMap& map) const
{
    ptAdjustColorGlobalSP(map, 0, slider(Adjustment::Saturation));
}

NodeClass CAlgorithmLightDark::describe()
{
    // One node serves two adjustments. It is registered under the node name of the highlights row,
    // and the shadows row adds only its property.
    return describeAdjustment<CAlgorithmLightDark>(nodeOf(Adjustment::Highlights),
                                                   {{propertyOf(Adjustment::Highlights), "Light", "light value"},
                                                    {propertyOf(Adjustment::Shadows), "Dark", "dark value"}});
}

void CAlgorithmLightDark::compose(ColorMap& map) const
{
    ptLightDarkSP(map, slider(Adjustment::Highlights), slider(Adjustment::Shadows));
}

NodeClass CAlgorithmWhiteBlackPoint::describe()
{
    return describeAdjustment<CAlgorithmWhiteBlackPoint>(
        nodeOf(Adjustment::WhitePoint), {{propertyOf(Adjustment::WhitePoint), "White", "white value"},
                                         {propertyOf(Adjustment::BlackPoint), "Black", "black value"}});
}

void CAlgorithmWhiteBlackPoint::compose(ColorMap& map) const
{
    // The white slider counts down from the top of the 8-bit range: 0 leaves white at 255 and 10
    // moves it to 245. The black slider is used as it stands.
    ptWhiteBlackPoint(map, 255 - slider(Adjustment::WhitePoint), slider(Adjustment::BlackPoint));
}

NodeClass CAlgorithmColor::describe()
{
    // Both properties start at explicit neutral positions, so a new node does not begin with a
    // colour cast.
    return describeAdjustment<CAlgorithmColor>(
        nodeOf(Adjustment::Temperature),
        {{propertyOf(Adjustment::Temperature), "Temp", "temp value", kNeutralTemperatureSlider},
         {propertyOf(Adjustment::Tint), "Tint", "tint value", kNeutralTintSlider}});
}

void CAlgorithmColor::compose(ColorMap& map) const
{
    // These values are not clamped, because an automatic estimate may lie beyond the ends of the
    // sliders. They are slider positions and have to be converted to kelvin and tint before the
    // map can use them.
    ptWhiteBalanceSP(map, sliderToKelvin(value<int>(propertyOf(Adjustment::Temperature))),
                     sliderToTint(value<int>(propertyOf(Adjustment::Tint))));
}

NodeClass CAlgorithmAberration::describe()
{
    return describeAdjustment<CAlgorithmAberration>(
        nodeOf(Adjustment::AberrationRed), {{propertyOf(Adjustment::AberrationRed), "redvalue", "read value"},
                                            {propertyOf(Adjustment::AberrationBlue), "bluevalue", "blue value"}});
}

void CAlgorithmAberration::compose(ColorMap& map) const
{
    // Red and blue are read raw too, without the limits that slider() would apply.
    ptAberration(map, value<int>(propertyOf(Adjustment::AberrationRed)),
                 value<int>(propertyOf(Adjustment::AberrationBlue)));
}

NodeClass CAlgorithmLensCorrection::describe()
{
    return describeAdjustment<CAlgorithmLensCorrection>(
        nodeOf(Adjustment::VignetteAmount),
        {{propertyOf(Adjustment::VignetteAmount), "LensCorrection", "amount value"},
         {propertyOf(Adjustment::VignetteMidpoint), "LensCorrection", "midpoint value"}});
}

void CAlgorithmLensCorrection::compose(ColorMap& map) const
{
    // Amount and midpoint feed a single stage, so both are read in the same call.
    ptLensCorrection(map, slider(Adjustment::VignetteAmount), slider(Adjustment::VignetteMidpoint));
}

} // namespace IPE
