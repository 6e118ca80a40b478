#pragma once

#include "engine/nodes/picture_node.h"

namespace IPE {

/// Hands its source's picture on, if there is one. The painting itself is done by the colour-splash tool.
class CAlgorithmColorSplesh : public CPictureNode
{
public:
    using CPictureNode::CPictureNode;
    static NodeClass describe() { return describeNode<CAlgorithmColorSplesh>("AlgorithmGlobal_ColorSplesh"); }

private:
    bool isBypassed(const CImageEntity& source, const CImageEntity&) const override
    {
        return source.getImage().empty();
    }
    bool process(const Job& job) override { return store(job, job.picture); }
};

} // namespace IPE
