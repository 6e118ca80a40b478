#pragma once

#include "client/jobs/job.h"
#include "client/requests.h"

namespace IPE {

/// Writes a file. It holds on to its pictures itself, so nothing that happens to the store meanwhile reaches the file.
class CSaveThread : public CJobThread
{
public:
    struct Content {
        cv::Mat picture = {};
        imaging::BandedPicture bands = {}; ///< in place of the picture, made as the file is written
        cv::Mat radiance = {};             ///< planar; empty when the photo has none
        cv::Mat unmerged = {}; ///< the source, when its radiance is deferred: a Radiance file is merged from it
        tomParam tone = {};
        QString sourcePaths = {};
        bool copyMetadata = false;
    };

    CSaveThread(const SaveRequest& request, const Content& content);
};

} // namespace IPE
