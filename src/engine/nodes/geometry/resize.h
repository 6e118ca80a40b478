#pragma once

#include "engine/nodes/picture_node.h"

namespace IPE {

/// Resamples the source to the size that the target is set to, unless that is larger in both directions.
/// Merged radiance keeps its planes and its tone-mapping record.
class CAlgorithmResize : public CPictureNode
{
public:
    explicit CAlgorithmResize(CNodeFactory& factory);
    static NodeClass describe();

private:
    bool process(const Job& job) override;
    cv::Size resultSize(const Job& job) const;
};

} // namespace IPE
