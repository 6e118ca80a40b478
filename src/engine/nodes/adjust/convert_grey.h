#pragma once

#include "engine/nodes/picture_node.h"

namespace IPE {

/// Writes a grey copy as three equal channels. Blue weighs 0.299 in it and red 0.114, not the other way round.
class CAlgorithmGlobalConvertGray : public CPictureNode
{
public:
    using CPictureNode::CPictureNode;
    static NodeClass describe();

private:
    bool process(const Job& job) override;
};

} // namespace IPE
