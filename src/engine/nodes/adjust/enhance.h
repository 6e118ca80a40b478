#pragma once

#include "engine/nodes/picture_node.h"

namespace IPE {

/// One-click enhancement at a strength from 0, which copies, to 100.
/// A picture that cannot be enhanced is passed on as it is, and the run reports a failure.
class CAlgorithmImageEnhance : public CPictureNode
{
public:
    explicit CAlgorithmImageEnhance(CNodeFactory& factory);
    static NodeClass describe();

private:
    bool process(const Job& job) override;
};

} // namespace IPE
