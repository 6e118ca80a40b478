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
namespace node_type {

const NodeType kImageEntity{"ImageEntity", "Image Entity", 14, CImageEntity::describe};
const NodeType kImageImporter{"ImageImporter", "Image Importer", 15, CImageImporter::describe};
const NodeType kWidgetNotifier{"WidgetNotifier", "Widget Notifier", 16, CWidgetNotifier::describe};
const NodeType kAlgorithmGlobalConvertGray{"AlgorithmGlobalConvertGray", "AGConvertGray", 17,
                                           CAlgorithmGlobalConvertGray::describe};
const NodeType kAlgorithmGlobalBrightness{"AlgorithmGlobalBrightness", "AGBrightness", 18,
                                          CAlgorithmGlobalBrightness::describe};
const NodeType kROIMaker{"ROIMaker", "ROIMaker", 22, CROIMaker::describe};
const NodeType kAlgorithmImageEnhance{"AlgorithmImageEnhance", "ImageEnhance", 27, CAlgorithmImageEnhance::describe};
const NodeType kAlgorithmToneMapping{"AlgorithmToneMapping", "AGTOM", 26, CAlgorithmToneMapping::describe};
const NodeType kAlgorithmMerge{"AlgorithmMerge", "Merge", 29, CAlgorithmMerge::describe};
const NodeType kAlgorithmGlobalContrast{"AlgorithmGlobalContrast", "AGContrast", 30,
                                        CAlgorithmGlobalContrast::describe};
const NodeType kAlgorithmGlobalSaturation{"AlgorithmGlobalSaturation", "AGSaturation", 31,
                                          CAlgorithmGlobalSaturation::describe};
const NodeType kAlgorithmColor{"AlgorithmColor", "AColor", 23, CAlgorithmColor::describe};
const NodeType kAlgorithmAutoWhiteBalance{"AlgorithmAutoWhiteBalance", "AAWhiteBalance", 18,
                                          CAlgorithmAutoWhiteBalance::describe};
const NodeType kAlgorithmLensCorrection{"AlgorithmLensCorrection", "AGLensCorrection", 38,
                                        CAlgorithmLensCorrection::describe};
const NodeType kAlgorithmImageBlend{"AlgorithmImageBlend", "AGBlend", 32, CAlgorithmImageBlend::describe};
const NodeType kAlgorithmAberration{"AlgorithmAberration", "Aberration", 19, CAlgorithmAberration::describe};
const NodeType kAlgorithmExposure{"AlgorithmExposure", "AExposure", 33, CAlgorithmExposure::describe};
const NodeType kAlgorithmSmoothAndSharp{"AlgorithmSmoothAndSharp", "Smooth and Sharp", 20,
                                        CAlgorithmSmoothAndSharp::describe};
const NodeType kAlgorithmLightDark{"AlgorithmLightDark", "ALightDark", 34, CAlgorithmLightDark::describe};
const NodeType kAlgorithmWhiteBlackPoint{"AlgorithmWhiteBlackPoint", "AWhiteBlackPoint", 35,
                                         CAlgorithmWhiteBlackPoint::describe};
const NodeType kRotate{"Rotate", "AGRotate", 36, CRotate::describe};
const NodeType kAlgorithmCurve{"AlgorithmCurve", "ACurve", 37, CAlgorithmCurve::describe};
const NodeType kAlgorithmGlobalBegin{"AlgorithmGlobalBegin", "AGBegin", 39, CAlgorithmGlobalBegin::describe};
const NodeType kAlgorithmGlobalEnd{"AlgorithmGlobalEnd", "AGEnd", 40, CAlgorithmGlobalEnd::describe};
const NodeType kAlgorithmNoise{"AlgorithmNoise", "Noise", 28, CAlgorithmNoise::describe};
const NodeType kAlgorithmSaveImage{"AlgorithmSaveImage", "AGSave", 41, CAlgorithmSave::describe};
const NodeType kAlgorithmResize{"AlgorithmResize", "AGResize", 18, CAlgorithmResize::describe};
const NodeType kAlgorithmGlobalEffect{"AlgorithmGlobalEffect", "AGEffect", 30, CAlgorithmGlobalEffect::describe};
const NodeType kAlgorithmGlobalVignet{"AlgorithmGlobalVignet", "AGVignet", 30, CAlgorithmGlobalVignet::describe};
const NodeType kAlgorithmGlobalFrame{"AlgorithmGlobalFrame", "AGFrame", 30, CAlgorithmGlobalFrame::describe};
const NodeType kAlgorithmGlobalShift{"AlgorithmGlobalShift", "AGShift", 30, CAlgorithmGlobalShift::describe};
const NodeType kAlgorithmSplice{"AlgorithmSplice", "AGSplice", 33, CAlgorithmGlobalSplice::describe};
const NodeType kAlgorithmColorSplesh{"AlgorithmColorSplesh", "ASplesh", 33, CAlgorithmColorSplesh::describe};
const NodeType kPreviewImporter{"PreviewImporter", "Preview Importer", 15, CPreviewImporter::describe};
const NodeType kImageCut{"ImageCut", "ImageCut", 44, CImageCut::describe};

} // namespace node_type

namespace {

/// The order fixes the type IDs, 4 to 38.
constexpr FactoryMaker kNodeFactories[] = {
    makeFactory<CImageEntityFactory>,
    makeFactory<CImageImporterFactory>,
    makeFactory<CWidgetNotifierFactory>,
    makeFactory<CAlgorithmGlobalConvertGrayFactory>,
    makeFactory<CAlgorithmGlobalBrightnessFactory>,
    makeFactory<CROIMakerFactory>,
    makeFactory<CAlgorithmImageEnhanceFactory>,
    makeFactory<CAlgorithmToneMappingFactory>,
    makeFactory<CAlgorithmMergeFactory>,
    makeFactory<CAlgorithmGlobalContrastFactory>,
    makeFactory<CAlgorithmGlobalSaturationFactory>,
    makeFactory<CAlgorithmColorFactory>,
    makeFactory<CAlgorithmAutoWhiteBalanceFactory>,
    makeFactory<CAlgorithmLensCorrectionFactory>,
    makeFactory<CAlgorithmImageBlendFactory>,
    makeFactory<CAlgorithmAberrationFactory>,
    makeFactory<CAlgorithmExposureFactory>,
    makeFactory<CAlgorithmSmoothAndSharpFactory>,
    makeFactory<CAlgorithmLightDarkFactory>,
    makeFactory<CAlgorithmWhiteBlackPointFactory>,
    makeFactory<CRotateFactory>,
    makeFactory<CAlgorithmCurveFactory>,
    makeFactory<CAlgorithmGlobalBeginFactory>,
    makeFactory<CAlgorithmGlobalEndFactory>,
    makeFactory<CAlgorithmNoiseFactory>,
    makeFactory<CAlgorithmSaveFactory>,
    makeFactory<CAlgorithmResizeFactory>,
    makeFactory<CAlgorithmGlobalEffectFactory>,
    makeFactory<CAlgorithmGlobalVignetFactory>,
    makeFactory<CAlgorithmGlobalFrameFactory>,
    makeFactory<CAlgorithmGlobalShiftFactory>,
    makeFactory<CAlgorithmGlobalSpliceFactory>,
    makeFactory<CAlgorithmColorSpleshFactory>,
    makeFactory<CPreviewImporterFactory>,
    makeFactory<CImageCutFactory>,
};

} // namespace
} // namespace IPE

IPE::CBase* IPE_CreateBase(const QString& configPath, const QMap<QString, QString>& overrides)
{
    return new IPE::CBase(configPath, overrides, IPE::kNodeFactories);
}

void IPE_ReleaseBase(IPE::CBase* base)
{
    delete base;
}
