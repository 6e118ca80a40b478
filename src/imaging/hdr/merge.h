#pragma once

#include "imaging/hdr/progress.h"
#include "imaging/hdr/radiance_map.h"

#include <vector>

namespace imaging::hdr {

struct MergeOptions {
    bool align = false;        ///< undo camera movement, taking the middle exposure as fixed
    bool removeGhosts = false; ///< show things that moved only where the middle exposure has them
    Progress alignmentProgress = ignoreProgress;
    Progress mergeProgress = ignoreProgress;
};

struct MergeResult {
    RadianceMap radiance;
    std::vector<int> unaligned; ///< the pictures, by their place in the input, for which too few features matched
};

/// Merges one or more exposures of a scene, in any order. They are BGR pictures of one size and depth, sRGB-encoded
/// at 8 and 16 bits and linear in floating point; anything else throws `cv::Exception`.
MergeResult mergeExposures(std::span<const cv::Mat> pictures, const MergeOptions& options = {});

} // namespace imaging::hdr
