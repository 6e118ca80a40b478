/*
 * Produces the working picture by one of two routes. A single integer picture with no operator
 * chosen is matched to the camera's own preview; anything else is tone-mapped from the merged
 * radiance, which may be reduced first. One table of sliders feeds both the node's properties and
 * the settings read at each step, so the two stay in agreement.
 */
#include "engine/nodes/hdr/algorithm_tone_mapping.h"

#include "engine/framework/image_entity.h"
#include "imaging/codec/picture_file.h"
#include "imaging/hdr/tone_mapping.h"
#include "imaging/hdr/tone_match.h"

namespace IPE {

namespace {

using namespace imaging::hdr;

constexpr int kPreviewSide = 1500;

const PropertyRow kMergeNameRow{
    "merge_name", "Merge Name", "merge image entity name", "", PropertyRow::Role::InputEntity, "Merge image entity"};
const PropertyRow kTypeRow{"tom_type", "Operator", "tone-mapping operator", int(ToneOperator::None)};

// Ties a property name to the setting it fills through a pointer to member. A new slider needs
// just one more row in the table below.
struct SliderRow {
    const char* name;
    const char* label;
    int ToneSettings::*setting;
};

constexpr SliderRow kSliders[] = {
    {"ltb_strength_value", "Balancer Strength", &ToneSettings::balancerStrength},
    {"ltb_locallighting_value", "Balancer Local Lighting", &ToneSettings::balancerLocalLighting},
    {"lte_strength_value", "Enhancer Strength", &ToneSettings::enhancerStrength},
    {"lte_filllight_value", "Enhancer Fill Light", &ToneSettings::enhancerFillLight},
    {"ftc_strength_value", "Compressor Strength", &ToneSettings::compressorStrength},
    {"gtm_strength_value", "Strength", &ToneSettings::generalStrength},
    {"gtm_compress_value", "Compress", &ToneSettings::generalCompress},
    {"gtm_details_value", "Details", &ToneSettings::generalDetails},
    {"gtm_smooth_value", "Smooth", &ToneSettings::generalSmooth},
    {"gtm_bright_value", "Bright", &ToneSettings::generalBright},
    {"gtm_contrast_value", "Contrast", &ToneSettings::generalContrast},
    {"gtm_saturate_value", "Saturate", &ToneSettings::generalSaturate},
    {"gtm_thickness_value", "Thickness", &ToneSettings::generalThickness},
};

ToneSettings settingsOf(const CBaseObject& node)
{
    ToneSettings settings{.kind = ToneOperator(node.value<int>(kTypeRow.name))};
    for (const SliderRow& slider : kSliders)
        settings.*slider.setting = node.value<int>(slider.name);
    return settings;
}

// Gives nothing for an entity that holds no planar radiance. The lock keeps the mark, the planes
// and the tone record from coming from different moments.
std::optional<RadianceMap> radianceIn(const CImageEntity& entity)
{
    const auto lock = entity.lock();
    if (!entity.isPlanar())
        return std::nullopt;
    return RadianceMap{.colour = entity.getImage(), .tone = entity.getTomParam()};
}

} // namespace

NodeClass CAlgorithmToneMapping::describe()
{
    std::vector properties{kTargetNameRow, kSourceNameRow, kMergeNameRow, kTypeRow};
    // The initial values are those of a default ToneSettings, so a fresh node maps with the
    // defaults.
    for (const SliderRow& slider : kSliders)
        properties.push_back({slider.name, slider.label, "tone-mapping parameter", ToneSettings().*slider.setting});
    return {.create = makeNode<CAlgorithmToneMapping>, .baseName = "AlgorithmToneMapping", .properties = properties};
}

bool CAlgorithmToneMapping::step()
{
    const CImageEntity* source = sourceEntity();
    const CImageEntity* merged = entityNamedBy(kMergeNameRow.name);
    CImageEntity* target = targetEntity();
    // A missing entity is no failure: the step succeeds and writes nothing. The merge entity must
    // exist even when the direct route does not read it.
    if (!source || !merged || !target)
        return true;

    const auto progress = [this](int percent) { reportProgress(channel::kToneMapping, QString::number(percent)); };
    const ToneSettings settings = settingsOf(*this);
    const std::vector<cv::Mat> pictures = source->getImages();
    cv::Mat result;
    // Several pictures, a floating-point picture or a chosen operator all lead to the radiance
    // route, which fails when the merge entity holds no radiance.
    if (settings.kind == ToneOperator::None && pictures.size() == 1 && pictures.front().depth() != CV_32F) {
        // Never reduced: applying and saving take this result as it is.
        progress(0);
        result = matchTones(pictures.front(), cameraPreview());
        progress(100);
    } else if (const std::optional<RadianceMap> radiance = radianceIn(*merged)) {
        // Without the resize flag the radiance is mapped at full size, even if a reduction
        // function is set. With the flag, that function takes precedence over fitting into the
        // preview side.
        const RadianceMap mapped = !m_bResizeMergeImage ? *radiance
                                   : m_reduceMergeImage ? m_reduceMergeImage(*radiance)
                                                        : fittedInto(*radiance, kPreviewSide);
        result = toneMap(mapped, settings, progress);
    } else {
        return fail(QString("Can not execute tone mapping algorithm with none image source:%1").arg(merged->getName()));
    }
    return target->cloneImage(result) ||
           fail(QString("Can not store the tone-mapped image in %1").arg(target->getName()));
}

cv::Mat CAlgorithmToneMapping::cameraPreview() const
{
    // A preview that was handed in saves opening the file again. It is used even if it is empty.
    if (m_cameraPreview)
        return *m_cameraPreview;
    const imaging::PictureFile file(m_sSourcePath);
    // Files that are not RAW give an empty matrix, so there is no preview to match to.
    return file.isRaw() ? file.embeddedPreview() : cv::Mat();
}

} // namespace IPE
