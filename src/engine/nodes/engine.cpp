#include "engine/nodes/engine.h"

#include "engine/framework/image_entity.h"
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
    {"AlgorithmGlobalConvertGray", "AGConvertGray", 17, nullptr},
    {"AlgorithmGlobalBrightness", "AGBrightness", 18, nullptr},
    {"ROIMaker", "ROIMaker", 22, nullptr},
    {"AlgorithmImageEnhance", "ImageEnhance", 27, nullptr},
    {"AlgorithmToneMapping", "AGTOM", 26, CAlgorithmToneMapping::describe},
    {"AlgorithmMerge", "Merge", 29, CAlgorithmMerge::describe},
    {"AlgorithmGlobalContrast", "AGContrast", 30, nullptr},
    {"AlgorithmGlobalSaturation", "AGSaturation", 31, nullptr},
    {"AlgorithmColor", "AColor", 23, nullptr},
    {"AlgorithmAutoWhiteBalance", "AAWhiteBalance", 18, nullptr},
    {"AlgorithmLensCorrection", "AGLensCorrection", 38, nullptr},
    {"AlgorithmImageBlend", "AGBlend", 32, nullptr},
    {"AlgorithmAberration", "Aberration", 19, nullptr},
    {"AlgorithmExposure", "AExposure", 33, nullptr},
    {"AlgorithmSmoothAndSharp", "Smooth and Sharp", 20, nullptr},
    {"AlgorithmLightDark", "ALightDark", 34, nullptr},
    {"AlgorithmWhiteBlackPoint", "AWhiteBlackPoint", 35, nullptr},
    {"Rotate", "AGRotate", 36, nullptr},
    {"AlgorithmCurve", "ACurve", 37, nullptr},
    {"AlgorithmGlobalBegin", "AGBegin", 39, nullptr},
    {"AlgorithmGlobalEnd", "AGEnd", 40, nullptr},
    {"AlgorithmNoise", "Noise", 28, nullptr},
    {"AlgorithmSaveImage", "AGSave", 41, CAlgorithmSave::describe},
    {"AlgorithmResize", "AGResize", 18, nullptr},
    {"AlgorithmGlobalEffect", "AGEffect", 30, nullptr},
    {"AlgorithmGlobalVignet", "AGVignet", 30, nullptr},
    {"AlgorithmGlobalFrame", "AGFrame", 30, nullptr},
    {"AlgorithmGlobalShift", "AGShift", 30, nullptr},
    {"AlgorithmSplice", "AGSplice", 33, nullptr},
    {"AlgorithmColorSplesh", "ASplesh", 33, nullptr},
    {"PreviewImporter", "Preview Importer", 15, CPreviewImporter::describe},
    {"ImageCut", "ImageCut", 44, nullptr},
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
