#pragma once

#include "engine/nodes/effects/effect_node.h"

namespace IPE {

/// Applies a one-click effect by its number in the catalogue; a negative number copies.
class CAlgorithmGlobalEffect : public CPlacedEffectNode
{
public:
    using CPlacedEffectNode::CPlacedEffectNode;
    static NodeClass describe();

private:
    cv::Mat apply(const Job& job, int index, const imaging::effects::_Position* position) override;
    void aboutToLoad(const std::string& name) override;
};

/// Puts a numbered frame around the photo; 0 copies.
class CAlgorithmGlobalFrame : public CPlacedEffectNode
{
public:
    using CPlacedEffectNode::CPlacedEffectNode;
    static NodeClass describe();

private:
    cv::Mat apply(const Job& job, int index, const imaging::effects::_Position* position) override;
    void aboutToLoad(const std::string& name) override;

    std::string m_lastWholeFrame;
};

/// Darkens the corners of the photo and of its reduced copy, at a strength of 1 to 100; 0 copies.
class CAlgorithmGlobalVignet : public CPlacedEffectNode
{
public:
    using CPlacedEffectNode::CPlacedEffectNode;
    static NodeClass describe();

private:
    cv::Mat apply(const Job& job, int index, const imaging::effects::_Position* position) override;
};

} // namespace IPE
