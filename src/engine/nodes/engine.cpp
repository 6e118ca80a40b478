#include "engine/nodes/engine.h"

#include "engine/framework/image_entity.h"
#include "engine/nodes/adjust/auto_white_balance.h"
#include "engine/nodes/adjust/convert_grey.h"
#include "engine/nodes/adjust/curve.h"
#include "engine/nodes/adjust/enhance.h"
#include "engine/nodes/adjust/image_blend.h"
#include "engine/nodes/adjust/map_chain.h"
#include "engine/nodes/adjust/map_steps.h"
#include "engine/nodes/adjust/noise.h"
#include "engine/nodes/adjust/smooth_and_sharp.h"
#include "engine/nodes/effects/colour_splash.h"
#include "engine/nodes/effects/placed_effects.h"
#include "engine/nodes/effects/shift.h"
#include "engine/nodes/effects/splice.h"
#include "engine/nodes/geometry/region.h"
#include "engine/nodes/geometry/resize.h"
#include "engine/nodes/geometry/rotate.h"
#include "engine/nodes/hdr/algorithm_merge.h"
#include "engine/nodes/hdr/algorithm_tone_mapping.h"
#include "engine/nodes/io/algorithm_save.h"
#include "engine/nodes/io/image_importer.h"
#include "engine/nodes/io/preview_importer.h"
#include "engine/nodes/widget_notifier.h"

namespace IPE {
namespace {

/// Type name, display name, object type and class. The order fixes the type IDs, 4 to 38.
constexpr NodeType kNodeTypes[] = {
    {"ImageEntity", "Image Entity", 14, CImageEntity::describe},
    {"ImageImporter", "Image Importer", 15, CImageImporter::describe},
    {"WidgetNotifier", "Widget Notifier", 16, CWidgetNotifier::describe},
    {"AlgorithmGlobalConvertGray", "AGConvertGray", 17, CAlgorithmGlobalConvertGray::describe},
    {"AlgorithmGlobalBrightness", "AGBrightness", 18, CAlgorithmGlobalBrightness::describe},
    {"ROIMaker", "ROIMaker", 22, CROIMaker::describe},
    {"AlgorithmImageEnhance", "ImageEnhance", 27, CAlgorithmImageEnhance::describe},
    {"AlgorithmToneMapping", "AGTOM", 26, CAlgorithmToneMapping::describe},
    {"AlgorithmMerge", "Merge", 29, CAlgorithmMerge::describe},
    {"AlgorithmGlobalContrast", "AGContrast", 30, CAlgorithmGlobalContrast::describe},
    {"AlgorithmGlobalSaturation", "AGSaturation", 31, CAlgorithmGlobalSaturation::describe},
    {"AlgorithmColor", "AColor", 23, CAlgorithmColor::describe},
    {"AlgorithmAutoWhiteBalance", "AAWhiteBalance", 18, CAlgorithmAutoWhiteBalance::describe},
    {"AlgorithmLensCorrection", "AGLensCorrection", 38, CAlgorithmLensCorrection::describe},
    {"AlgorithmImageBlend", "AGBlend", 32, CAlgorithmImageBlend::describe},
    {"AlgorithmAberration", "Aberration", 19, CAlgorithmAberration::describe},
    {"AlgorithmExposure", "AExposure", 33, CAlgorithmExposure::describe},
    {"AlgorithmSmoothAndSharp", "Smooth and Sharp", 20, CAlgorithmSmoothAndSharp::describe},
    {"AlgorithmLightDark", "ALightDark", 34, CAlgorithmLightDark::describe},
    {"AlgorithmWhiteBlackPoint", "AWhiteBlackPoint", 35, CAlgorithmWhiteBlackPoint::describe},
    {"Rotate", "AGRotate", 36, CRotate::describe},
    {"AlgorithmCurve", "ACurve", 37, CAlgorithmCurve::describe},
    {"AlgorithmGlobalBegin", "AGBegin", 39, CAlgorithmGlobalBegin::describe},
    {"AlgorithmGlobalEnd", "AGEnd", 40, CAlgorithmGlobalEnd::describe},
    {"AlgorithmNoise", "Noise", 28, CAlgorithmNoise::describe},
    {"AlgorithmSaveImage", "AGSave", 41, CAlgorithmSave::describe},
    {"AlgorithmResize", "AGResize", 18, CAlgorithmResize::describe},
    {"AlgorithmGlobalEffect", "AGEffect", 30, CAlgorithmGlobalEffect::describe},
    {"AlgorithmGlobalVignet", "AGVignet", 30, CAlgorithmGlobalVignet::describe},
    {"AlgorithmGlobalFrame", "AGFrame", 30, CAlgorithmGlobalFrame::describe},
    {"AlgorithmGlobalShift", "AGShift", 30, CAlgorithmGlobalShift::describe},
    {"AlgorithmSplice", "AGSplice", 33, CAlgorithmGlobalSplice::describe},
    {"AlgorithmColorSplesh", "ASplesh", 33, CAlgorithmColorSplesh::describe},
    {"PreviewImporter", "Preview Importer", 15, CPreviewImporter::describe},
    {"ImageCut", "ImageCut", 44, CImageCut::describe},
};

} // namespace
} // namespace IPE

IPE::CBase* IPE_CreateBase(const QString& configPath, const QMap<QString, QString>& overrides)
{
    return new IPE::CBase(configPath, overrides, IPE::kNodeTypes);
}

void IPE_ReleaseBase(IPE::CBase* base)
{
    delete base;
}
