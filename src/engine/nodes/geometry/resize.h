#pragma once

#include "engine/nodes/picture_node.h"

#include <utility>

namespace IPE {

/// The size that a picture of `source` is resampled to for a target set to `box`: the source's own when that is
/// smaller in both directions.
cv::Size resampledSize(cv::Size source, cv::Size box, bool keepRatio);

/// Merged radiance resampled as the node resamples it, whatever the size: the planes by area, the luminance bilinearly.
std::pair<cv::Mat, tomParam> resampledRadiance(const cv::Mat& planes, tomParam param, cv::Size size);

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
