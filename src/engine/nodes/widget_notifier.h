#pragma once

#include "engine/framework/node.h"

namespace IPE {

/// Tells the host that an image entity has new content.
class CWidgetNotifier : public CStepNode
{
public:
    using CStepNode::CStepNode;
    static NodeClass describe();

protected:
    bool step() override;
};

} // namespace IPE
