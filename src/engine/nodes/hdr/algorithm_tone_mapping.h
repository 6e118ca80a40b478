#pragma once

#include "engine/framework/node.h"
#include "imaging/hdr/radiance_map.h"

#include <functional>
#include <optional>

namespace IPE {

/// Writes the 8-bit working picture into the target entity: the radiance of the entity "merge_name" under the operator
/// "tom_type", or, with no operator, the source entity's one 8- or 16-bit picture.
class CAlgorithmToneMapping : public CStepNode
{
public:
    using CStepNode::CStepNode;
    static NodeClass describe();

    using Reduction = std::function<imaging::hdr::RadianceMap(const imaging::hdr::RadianceMap&)>;

    QString m_sSourcePath;                  ///< a RAW file's picture is matched to the preview inside it
    bool m_bResizeMergeImage = false;       ///< map a copy of the radiance fitted into 1500 x 1500
    Reduction m_reduceMergeImage;           ///< when set, makes that copy in place of the fitted one
    std::optional<cv::Mat> m_cameraPreview; ///< the preview of `m_sSourcePath`, when it has been read already

protected:
    bool step() override;

private:
    cv::Mat cameraPreview() const;
};

} // namespace IPE
