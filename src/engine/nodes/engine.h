#pragma once

#include "engine/framework/base.h"

namespace IPE {

/// The built-in node types. An engine instance numbers the types that it registers in order, its own from 0 and these
/// from 4, so each value is that type's ID.
enum class NodeTypeId : unsigned {
    ImageEntity = 4,
    ImageImporter,
    WidgetNotifier,
    AlgorithmGlobalConvertGray,
    AlgorithmGlobalBrightness,
    ROIMaker,
    AlgorithmImageEnhance,
    AlgorithmToneMapping,
    AlgorithmMerge,
    AlgorithmGlobalContrast,
    AlgorithmGlobalSaturation,
    AlgorithmColor,
    AlgorithmAutoWhiteBalance,
    AlgorithmLensCorrection,
    AlgorithmImageBlend,
    AlgorithmAberration,
    AlgorithmExposure,
    AlgorithmSmoothAndSharp,
    AlgorithmLightDark,
    AlgorithmWhiteBlackPoint,
    Rotate,
    AlgorithmCurve,
    AlgorithmGlobalBegin,
    AlgorithmGlobalEnd,
    AlgorithmNoise,
    AlgorithmSaveImage,
    AlgorithmResize,
    AlgorithmGlobalEffect,
    AlgorithmGlobalVignet,
    AlgorithmGlobalFrame,
    AlgorithmGlobalShift,
    AlgorithmSplice,
    AlgorithmColorSplesh,
    PreviewImporter,
    ImageCut,
};

/// The row of a built-in type: type name, display name, object type and class.
const NodeType& nodeTypeOf(NodeTypeId id);

/// The factory of one built-in node type.
template <NodeTypeId kId>
class TNodeFactory : public TTwinnedFactory<TNodeFactory<kId>, CNodeFactory>
{
public:
    explicit TNodeFactory(CBase& base) : TTwinnedFactory<TNodeFactory, CNodeFactory>(base, nodeTypeOf(kId)) {}
};

using CAlgorithmCurveFactory = TNodeFactory<NodeTypeId::AlgorithmCurve>;

} // namespace IPE

extern "C" {

/// A new engine instance that knows every built-in node type. Never null.
IPE::CBase* IPE_CreateBase(const QString& configPath, const QMap<QString, QString>& overrides);

/// Null does nothing.
void IPE_ReleaseBase(IPE::CBase* base);
}
