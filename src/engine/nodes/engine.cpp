/*
 * Holds the table of built-in node types, and creates and deletes the engine object that works
 * with them. A row's position equals its type ID counted from ImageEntity, which is checked while
 * compiling. Both the lookup by ID and the list of factories rest on that match. The list is built
 * from the table at compile time and passed to each engine that IPE_CreateBase makes.
 */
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

// The ID is kept beside the description so that the compiler can compare it with the row's
// position, and so that it can select the row's factory type.
struct BuiltInType {
    NodeTypeId id;
    NodeType type;
};

// A new type needs a row at the place its ID has in the enumeration. The numbers in the rows are
// no keys: 18, for instance, is used by brightness, auto white balance and resize. The describe
// functions are stored here as pointers and not called, so building the table creates no node
// classes.
constexpr BuiltInType kNodeTypes[] = {
    {NodeTypeId::ImageEntity, {"ImageEntity", "Image Entity", 14, CImageEntity::describe}},
    {NodeTypeId::ImageImporter, {"ImageImporter", "Image Importer", 15, CImageImporter::describe}},
    {NodeTypeId::WidgetNotifier, {"WidgetNotifier", "Widget Notifier", 16, CWidgetNotifier::describe}},
    {NodeTypeId::AlgorithmGlobalConvertGray,
     {"AlgorithmGlobalConvertGray", "AGConvertGray", 17, CAlgorithmGlobalConvertGray::describe}},
    {NodeTypeId::AlgorithmGlobalBrightness,
     {"AlgorithmGlobalBrightness", "AGBrightness", 18, CAlgorithmGlobalBrightness::describe}},
    {NodeTypeId::ROIMaker, {"ROIMaker", "ROIMaker", 22, CROIMaker::describe}},
    {NodeTypeId::AlgorithmImageEnhance,
     {"AlgorithmImageEnhance", "ImageEnhance", 27, CAlgorithmImageEnhance::describe}},
    {NodeTypeId::AlgorithmToneMapping, {"AlgorithmToneMapping", "AGTOM", 26, CAlgorithmToneMapping::describe}},
    {NodeTypeId::AlgorithmMerge, {"AlgorithmMerge", "Merge", 29, CAlgorithmMerge::describe}},
    {NodeTypeId::AlgorithmGlobalContrast,
     {"AlgorithmGlobalContrast", "AGContrast", 30, CAlgorithmGlobalContrast::describe}},
    {NodeTypeId::AlgorithmGlobalSaturation,
     {"AlgorithmGlobalSaturation", "AGSaturation", 31, CAlgorithmGlobalSaturation::describe}},
    {NodeTypeId::AlgorithmColor, {"AlgorithmColor", "AColor", 23, CAlgorithmColor::describe}},
    {NodeTypeId::AlgorithmAutoWhiteBalance,
     {"AlgorithmAutoWhiteBalance", "AAWhiteBalance", 18, CAlgorithmAutoWhiteBalance::describe}},
    {NodeTypeId::AlgorithmLensCorrection,
     {"AlgorithmLensCorrection", "AGLensCorrection", 38, CAlgorithmLensCorrection::describe}},
    {NodeTypeId::AlgorithmImageBlend, {"AlgorithmImageBlend", "AGBlend", 32, CAlgorithmImageBlend::describe}},
    {NodeTypeId::AlgorithmAberration, {"AlgorithmAberration", "Aberration", 19, CAlgorithmAberration::describe}},
    {NodeTypeId::AlgorithmExposure, {"AlgorithmExposure", "AExposure", 33, CAlgorithmExposure::describe}},
    {NodeTypeId::AlgorithmSmoothAndSharp,
     {"AlgorithmSmoothAndSharp", "Smooth and Sharp", 20, CAlgorithmSmoothAndSharp::describe}},
    {NodeTypeId::AlgorithmLightDark, {"AlgorithmLightDark", "ALightDark", 34, CAlgorithmLightDark::describe}},
    {NodeTypeId::AlgorithmWhiteBlackPoint,
     {"AlgorithmWhiteBlackPoint", "AWhiteBlackPoint", 35, CAlgorithmWhiteBlackPoint::describe}},
    {NodeTypeId::Rotate, {"Rotate", "AGRotate", 36, CRotate::describe}},
    {NodeTypeId::AlgorithmCurve, {"AlgorithmCurve", "ACurve", 37, CAlgorithmCurve::describe}},
    {NodeTypeId::AlgorithmGlobalBegin, {"AlgorithmGlobalBegin", "AGBegin", 39, CAlgorithmGlobalBegin::describe}},
    {NodeTypeId::AlgorithmGlobalEnd, {"AlgorithmGlobalEnd", "AGEnd", 40, CAlgorithmGlobalEnd::describe}},
    {NodeTypeId::AlgorithmNoise, {"AlgorithmNoise", "Noise", 28, CAlgorithmNoise::describe}},
    {NodeTypeId::AlgorithmSaveImage, {"AlgorithmSaveImage", "AGSave", 41, CAlgorithmSave::describe}},
    {NodeTypeId::AlgorithmResize, {"AlgorithmResize", "AGResize", 18, CAlgorithmResize::describe}},
    {NodeTypeId::AlgorithmGlobalEffect, {"AlgorithmGlobalEffect", "AGEffect", 30, CAlgorithmGlobalEffect::describe}},
    {NodeTypeId::AlgorithmGlobalVignet, {"AlgorithmGlobalVignet", "AGVignet", 30, CAlgorithmGlobalVignet::describe}},
    {NodeTypeId::AlgorithmGlobalFrame, {"AlgorithmGlobalFrame", "AGFrame", 30, CAlgorithmGlobalFrame::describe}},
    {NodeTypeId::AlgorithmGlobalShift, {"AlgorithmGlobalShift", "AGShift", 30, CAlgorithmGlobalShift::describe}},
    {NodeTypeId::AlgorithmSplice, {"AlgorithmSplice", "AGSplice", 33, CAlgorithmGlobalSplice::describe}},
    {NodeTypeId::AlgorithmColorSplesh, {"AlgorithmColorSplesh", "ASplesh", 33, CAlgorithmColorSplesh::describe}},
    {NodeTypeId::PreviewImporter, {"PreviewImporter", "Preview Importer", 15, CPreviewImporter::describe}},
    {NodeTypeId::ImageCut, {"ImageCut", "ImageCut", 44, CImageCut::describe}},
};

// ImageEntity gives 0 and ImageImporter gives 1. The subtraction is unsigned, so an ID below
// ImageEntity would wrap round to a huge index.
constexpr std::size_t indexOf(NodeTypeId id)
{
    return std::size_t(id) - std::size_t(NodeTypeId::ImageEntity);
}

// The loop finds rows that are swapped, doubled or left out in the middle, because from there on
// the position and the ID disagree.
constexpr bool inOrderOfIds()
{
    for (std::size_t index = 0; index < std::size(kNodeTypes); ++index) {
        if (indexOf(kNodeTypes[index].id) != index)
            return false;
    }
    // Catches what the loop can't see, rows missing at the end. Without the row for ImageCut the
    // other 34 would still match, but 34 is not 35. A type added after ImageCut must take its
    // place in this line, or the check fails.
    return std::size(kNodeTypes) == indexOf(NodeTypeId::ImageCut) + 1;
}
static_assert(inOrderOfIds(), "one row for each node type, in the order of the type IDs");

// Expands to one factory maker for each row. The row's ID becomes a template argument, which is
// possible only because the table is constexpr. The makers are merely listed here; none of them
// runs.
template <std::size_t... index>
constexpr auto factoriesOf(std::index_sequence<index...>)
{
    return std::array<FactoryMaker, sizeof...(index)>{makeFactory<TNodeFactory<kNodeTypes[index].id>>...};
}

// An instance registers the factories in this order, which gives each type its ID.
constexpr auto kNodeFactories = factoriesOf(std::make_index_sequence<std::size(kNodeTypes)>());

} // namespace

// The ID must lie between ImageEntity and ImageCut, as the lookup has no range check of its own.
// The reference points into the static table, so it stays valid and can be kept.
const NodeType& nodeTypeOf(NodeTypeId id)
{
    return kNodeTypes[indexOf(id)].type;
}

} // namespace IPE

// Each call makes a separate engine, which the caller owns and must give back through
// IPE_ReleaseBase. The factory list has static storage and outlives it.
IPE::CBase* IPE_CreateBase(const QString& configPath, const QMap<QString, QString>& overrides)
{
    return new IPE::CBase(configPath, overrides, IPE::kNodeFactories);
}

// Accepts null, for which delete does nothing. Any other pointer must come from IPE_CreateBase and
// be released only once; it must not be used afterwards.
void IPE_ReleaseBase(IPE::CBase* base)
{
    delete base;
}
