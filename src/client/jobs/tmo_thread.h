#pragma once

#include "client/algorithm_id.h"
#include "client/jobs/job.h"

namespace IPE {

struct ToneRequest {
    /// What is mapped of the radiance.
    enum class Radiance {
        Preview, ///< radiance merged by the job is mapped fitted into 1500 x 1500, unless it is floating point
        AsTwin,  ///< reduced as the store's twin of it is, merged by the job or not
        Whole,
        None, ///< the untoned picture needs none: it is left unmerged
    };

    E_TOOL_PAGE page;
    int commandId;
    ToneParameters parameters;
    QString sourcePaths;
    bool align;
    bool antiGhost;
    bool offload = false; ///< try the tone-mapping server first
    Radiance radiance = Radiance::Preview;
    std::optional<cv::Mat> cameraPreview = {}; ///< the preview inside the RAW file, when it has been read already
};

/// Merges the source into `merged`, unless that is filled, and tone-maps it. The 8-bit result comes in the report only,
/// so that a late one can be dropped.
class CTMOThread : public CJobThread
{
public:
    CTMOThread(const ToneRequest& request, CImageEntity& source, CImageEntity& merged);

    /// Whether an import is large enough to be worth sending to the server.
    static bool wantsOffload(QSize size, int pictureCount, const QString& sourcePaths);

private:
    Report work() override;

    ToneRequest m_request;
};

} // namespace IPE
