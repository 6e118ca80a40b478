#pragma once

#include "engine/framework/base.h"

namespace IPE {

/// The rows of the built-in node types: type name, display name, object type and class.
namespace node_type {
extern const NodeType kImageEntity, kImageImporter, kWidgetNotifier, kAlgorithmGlobalConvertGray,
    kAlgorithmGlobalBrightness, kROIMaker, kAlgorithmImageEnhance, kAlgorithmToneMapping, kAlgorithmMerge,
    kAlgorithmGlobalContrast, kAlgorithmGlobalSaturation, kAlgorithmColor, kAlgorithmAutoWhiteBalance,
    kAlgorithmLensCorrection, kAlgorithmImageBlend, kAlgorithmAberration, kAlgorithmExposure, kAlgorithmSmoothAndSharp,
    kAlgorithmLightDark, kAlgorithmWhiteBlackPoint, kRotate, kAlgorithmCurve, kAlgorithmGlobalBegin,
    kAlgorithmGlobalEnd, kAlgorithmNoise, kAlgorithmSaveImage, kAlgorithmResize, kAlgorithmGlobalEffect,
    kAlgorithmGlobalVignet, kAlgorithmGlobalFrame, kAlgorithmGlobalShift, kAlgorithmSplice, kAlgorithmColorSplesh,
    kPreviewImporter, kImageCut;
} // namespace node_type

using CImageEntityFactory = TNodeFactory<node_type::kImageEntity>;
using CImageImporterFactory = TNodeFactory<node_type::kImageImporter>;
using CWidgetNotifierFactory = TNodeFactory<node_type::kWidgetNotifier>;
using CAlgorithmGlobalConvertGrayFactory = TNodeFactory<node_type::kAlgorithmGlobalConvertGray>;
using CAlgorithmGlobalBrightnessFactory = TNodeFactory<node_type::kAlgorithmGlobalBrightness>;
using CROIMakerFactory = TNodeFactory<node_type::kROIMaker>;
using CAlgorithmImageEnhanceFactory = TNodeFactory<node_type::kAlgorithmImageEnhance>;
using CAlgorithmToneMappingFactory = TNodeFactory<node_type::kAlgorithmToneMapping>;
using CAlgorithmMergeFactory = TNodeFactory<node_type::kAlgorithmMerge>;
using CAlgorithmGlobalContrastFactory = TNodeFactory<node_type::kAlgorithmGlobalContrast>;
using CAlgorithmGlobalSaturationFactory = TNodeFactory<node_type::kAlgorithmGlobalSaturation>;
using CAlgorithmColorFactory = TNodeFactory<node_type::kAlgorithmColor>;
using CAlgorithmAutoWhiteBalanceFactory = TNodeFactory<node_type::kAlgorithmAutoWhiteBalance>;
using CAlgorithmLensCorrectionFactory = TNodeFactory<node_type::kAlgorithmLensCorrection>;
using CAlgorithmImageBlendFactory = TNodeFactory<node_type::kAlgorithmImageBlend>;
using CAlgorithmAberrationFactory = TNodeFactory<node_type::kAlgorithmAberration>;
using CAlgorithmExposureFactory = TNodeFactory<node_type::kAlgorithmExposure>;
using CAlgorithmSmoothAndSharpFactory = TNodeFactory<node_type::kAlgorithmSmoothAndSharp>;
using CAlgorithmLightDarkFactory = TNodeFactory<node_type::kAlgorithmLightDark>;
using CAlgorithmWhiteBlackPointFactory = TNodeFactory<node_type::kAlgorithmWhiteBlackPoint>;
using CRotateFactory = TNodeFactory<node_type::kRotate>;
using CAlgorithmCurveFactory = TNodeFactory<node_type::kAlgorithmCurve>;
using CAlgorithmGlobalBeginFactory = TNodeFactory<node_type::kAlgorithmGlobalBegin>;
using CAlgorithmGlobalEndFactory = TNodeFactory<node_type::kAlgorithmGlobalEnd>;
using CAlgorithmNoiseFactory = TNodeFactory<node_type::kAlgorithmNoise>;
using CAlgorithmSaveFactory = TNodeFactory<node_type::kAlgorithmSaveImage>;
using CAlgorithmResizeFactory = TNodeFactory<node_type::kAlgorithmResize>;
using CAlgorithmGlobalEffectFactory = TNodeFactory<node_type::kAlgorithmGlobalEffect>;
using CAlgorithmGlobalVignetFactory = TNodeFactory<node_type::kAlgorithmGlobalVignet>;
using CAlgorithmGlobalFrameFactory = TNodeFactory<node_type::kAlgorithmGlobalFrame>;
using CAlgorithmGlobalShiftFactory = TNodeFactory<node_type::kAlgorithmGlobalShift>;
using CAlgorithmGlobalSpliceFactory = TNodeFactory<node_type::kAlgorithmSplice>;
using CAlgorithmColorSpleshFactory = TNodeFactory<node_type::kAlgorithmColorSplesh>;
using CPreviewImporterFactory = TNodeFactory<node_type::kPreviewImporter>;
using CImageCutFactory = TNodeFactory<node_type::kImageCut>;

} // namespace IPE

extern "C" {

/// A new engine instance that knows every built-in node type. Never null.
IPE::CBase* IPE_CreateBase(const QString& configPath, const QMap<QString, QString>& overrides);

/// Null does nothing.
void IPE_ReleaseBase(IPE::CBase* base);
}
