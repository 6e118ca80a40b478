#pragma once

#include "engine/nodes/picture_node.h"

namespace IPE {

/// Reduces noise with a bilateral filter. At a strength of 0 or less it links the target to the source instead.
class CAlgorithmNoise : public CPictureNode
{
public:
    explicit CAlgorithmNoise(CNodeFactory& factory);
    static NodeClass describe();

private:
    bool process(const Job& job) override;
};

} // namespace IPE
