/*
 * Sets up the effects page as a chain of effect, blend, vignette and frame. Commands store an
 * index or a share in a node and render from that node on. Before a preview the placed nodes learn
 * where the visible part lies in the whole picture, and before a whole picture they are reset.
 */
#include "client/pages/effect_thread.h"

#include "client/pages/placement.h"
#include "engine/nodes/effects/placed_effects.h"

namespace IPE {

using Effect = E_EFFECT_ALGORIGHTM_TYPE;

CEffectThread::CEffectThread(bool small)
    : CPageThread({.ids = idsOf<Effect>(),
                   .config = "effect",
                   .chain = {kEffectNode, kBlendNode, kVignetteNode, kFrameNode},
                   .stages = {"EffectImageEntity", "BlendImageEntity", "VignetImageEntity"}},
                  small)
{
    // This id switches the effect node only, although its command also sets the frame; the frame
    // has a switch of its own.
    addSwitch(Effect::EffectAndFrame, kEffectNode);
    CBaseObject& blend = addSwitch(Effect::Blend, kBlendNode);
    addSwitch(Effect::Vignette, kVignetteNode);
    addSwitch(Effect::Frame, kFrameNode);
    addSwitch(Effect::Rotate, "Rotate");

    addEffectAndFrame(Effect::EffectAndFrame);
    addCommand(Effect::Blend, {[this, &blend](const SOperateParam& param) {
                   TProperty<int>& share = blend.property<int>("blend_value");
                   // The run starts at the blend, so a new strength does not work out the effect
                   // before it again.
                   return change(
                       blend, share.get() == param.iValue, [&] { share.set(param.iValue); }, blend);
               }});
    addIndexCommand(Effect::Vignette, kVignetteNode);
    addIndexCommand(Effect::Frame, kFrameNode);
    addCropCommand(Effect::Crop);
}

void CEffectThread::setApplyTransParam(const PreviewRegion& view, QSize whole)
{
    // One placement serves all the placed nodes, so they agree on where the picture lies.
    const QRect placement = placementOf(view, whole);
    for (const char* name : kPlacedNodes) {
        auto& node = m_engine.object<CPlacedEffectNode>(name);
        changeQuietly(node,
                      [&] { node.setROIScale(placement.x(), placement.y(), placement.width(), placement.height()); });
    }
}

void CEffectThread::resetApplyTransParam()
{
    for (const char* name : kPlacedNodes) {
        auto& node = m_engine.object<CPlacedEffectNode>(name);
        changeQuietly(node, [&node] { node.resetROIScale(); });
    }
}

} // namespace IPE
