#pragma once

#include "engine/framework/node.h"

namespace IPE {

/// Merges the pictures of the source entity into radiance in the target entity. A target that is already filled is left
/// as it is, so that tone mapping can be repeated cheaply. The chain goes on either way.
class CAlgorithmMerge : public CStepNode
{
public:
    using CStepNode::CStepNode;
    static NodeClass describe();

    bool m_bAlign = false;
    bool m_bAntiGhost = false;
    bool m_bSaveMode = false; ///< merge only when `m_bFloatOutput` says that the file needs radiance
    bool m_bFloatOutput = false;
    bool m_bLeaveOut = false; ///< pass on without merging: what follows needs no radiance

protected:
    bool step() override;
};

} // namespace IPE
