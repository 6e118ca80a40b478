#pragma once

#include "engine/nodes/picture_node.h"

namespace IPE {

/// Mixes a percentage of a second picture into the source; 0 or less copies the source.
/// When the two cannot be mixed the source is passed on, and the run reports a failure.
class CAlgorithmImageBlend : public CPictureNode
{
public:
    explicit CAlgorithmImageBlend(CNodeFactory& factory);
    static NodeClass describe();

private:
    bool process(const Job& job) override;
};

} // namespace IPE
