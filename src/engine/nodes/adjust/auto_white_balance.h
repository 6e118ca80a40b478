#pragma once

#include "engine/framework/node.h"

namespace IPE {

/// Estimates the light of its source. It changes nothing: the host reads the estimate and moves the sliders.
class CAlgorithmAutoWhiteBalance : public CStepNode
{
public:
    using CStepNode::CStepNode;
    static NodeClass describe();

    // The last estimate in slider units, which may lie beyond the sliders' ends.
    int m_iTempValue = 0;
    int m_iTintValue = 0;

private:
    bool step() override;
};

} // namespace IPE
