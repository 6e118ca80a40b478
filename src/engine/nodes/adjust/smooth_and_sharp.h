#pragma once

#include "engine/nodes/picture_node.h"

namespace IPE {

/// Sharpens, or for a negative amount smooths, the picture that the target holds against the blurred source.
/// Usually both are the same entity; a target without a matching picture starts from the source's.
class CAlgorithmSmoothAndSharp : public CPictureNode
{
public:
    using CPictureNode::CPictureNode;
    static NodeClass describe();

    /// Whether a run would change the picture: the step is switched on and has an amount.
    bool changesPicture() const;

    // The size of the picture that the radius is meant for, so that a reduced copy gets the same look; 0 for any.
    int m_iScaleWidth = 0;
    int m_iScaleHeight = 0;

private:
    bool process(const Job& job) override;
    std::optional<bool> processUndecoded(CImageEntity& source, CImageEntity& target,
                                         const std::shared_ptr<const imaging::DeferredPicture>& picture) override;
    double sigmaFor(cv::Size size) const;
};

} // namespace IPE
