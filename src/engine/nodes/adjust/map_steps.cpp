#include "engine/nodes/adjust/map_steps.h"

#include "engine/framework/object_manager.h"
#include "engine/nodes/picture_node.h"
#include "imaging/pixeltrans/colour_map.h"

namespace IPE {

using namespace imaging;

bool CMapStepNode::step()
{
    compose(*scene().m_pColorMap);
    return true;
}

int CMapStepNode::slider(const char* name, int low, int high) const
{
    return std::clamp(value<int>(name), low, high);
}

NodeClass CAlgorithmExposure::describe()
{
    return describeNode<CAlgorithmExposure>("AlgorithmGlobal_Exposure",
                                            {{"exposure_value", "Exposure", "exposure value"}});
}

void CAlgorithmExposure::compose(ColorMap& map) const
{
    ptExposureSP(map, slider("exposure_value"));
}

NodeClass CAlgorithmGlobalBrightness::describe()
{
    return describeNode<CAlgorithmGlobalBrightness>("AlgorithmGlobal_Brightness",
                                                    {{"brightness_value", "Brightness", "brightness value"}});
}

void CAlgorithmGlobalBrightness::compose(ColorMap& map) const
{
    ptBrightnessSP(map, slider("brightness_value"));
}

NodeClass CAlgorithmGlobalContrast::describe()
{
    return describeNode<CAlgorithmGlobalContrast>("AlgorithmGlobal_Contrast",
                                                  {{"contrast_value", "Contrast", "contrast value"}});
}

void CAlgorithmGlobalContrast::compose(ColorMap& map) const
{
    // The curve can steepen much further than it can flatten.
    const int contrast = slider("contrast_value");
    ptContrastSP(map, contrast * (contrast < 0 ? 33 : 167) / 100);
}

NodeClass CAlgorithmGlobalSaturation::describe()
{
    return describeNode<CAlgorithmGlobalSaturation>("AlgorithmGlobal_Saturation",
                                                    {{"saturation_value", "Saturation", "saturation value"}});
}

void CAlgorithmGlobalSaturation::compose(ColorMap& map) const
{
    ptAdjustColorGlobalSP(map, 0, slider("saturation_value"));
}

NodeClass CAlgorithmLightDark::describe()
{
    return describeNode<CAlgorithmLightDark>(
        "AlgorithmGlobal_LightDark", {{"light_value", "Light", "light value"}, {"dark_value", "Dark", "dark value"}});
}

void CAlgorithmLightDark::compose(ColorMap& map) const
{
    ptLightDarkSP(map, slider("light_value"), slider("dark_value"));
}

NodeClass CAlgorithmWhiteBlackPoint::describe()
{
    return describeNode<CAlgorithmWhiteBlackPoint>(
        "AlgorithmGlobal_WhiteBlackPoint",
        {{"white_value", "White", "white value"}, {"black_value", "Black", "black value"}});
}

void CAlgorithmWhiteBlackPoint::compose(ColorMap& map) const
{
    ptWhiteBlackPoint(map, 255 - slider("white_value", 0, 127), slider("black_value", 0, 127));
}

NodeClass CAlgorithmColor::describe()
{
    return describeNode<CAlgorithmColor>("AlgorithmColor",
                                         {{"temp_value", "Temp", "temp value", kNeutralTemperatureSlider},
                                          {"tint_value", "Tint", "tint value", kNeutralTintSlider}});
}

void CAlgorithmColor::compose(ColorMap& map) const
{
    ptWhiteBalanceSP(map, sliderToKelvin(value<int>("temp_value")), sliderToTint(value<int>("tint_value")));
}

NodeClass CAlgorithmAberration::describe()
{
    return describeNode<CAlgorithmAberration>(
        "Algorithm_Aberration",
        {{"aberration_red_value", "redvalue", "read value"}, {"aberration_blue_value", "bluevalue", "blue value"}});
}

void CAlgorithmAberration::compose(ColorMap& map) const
{
    ptAberration(map, value<int>("aberration_red_value"), value<int>("aberration_blue_value"));
}

NodeClass CAlgorithmLensCorrection::describe()
{
    return describeNode<CAlgorithmLensCorrection>(
        "Algorithm_LensCorrection",
        {{"amount_value", "LensCorrection", "amount value"}, {"midpoint_value", "LensCorrection", "midpoint value"}});
}

void CAlgorithmLensCorrection::compose(ColorMap& map) const
{
    ptLensCorrection(map, slider("amount_value"), slider("midpoint_value", -150, 150));
}

} // namespace IPE
