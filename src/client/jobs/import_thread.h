#pragma once

#include "client/jobs/job.h"
#include "client/requests.h"

namespace IPE {

/// Reads a photo or its thumbnail into an entity of the store. On success the report's message is the size of the
/// file's picture as "width,height".
class CImportThread : public CJobThread
{
public:
    /// With `forView`, an 8-bit photo also comes converted for the window.
    CImportThread(const ImportRequest& request, CImageEntity& target, bool forView);
    /// A thumbnail fitted into `box`; it reports no progress.
    CImportThread(E_TOOL_PAGE page, const QString& path, QSize box, int commandId, CImageEntity& target);

    /// Makes a RAW development fail; other formats are read to the end.
    void cancelRead();
    void stop() override { cancelRead(); }

private:
    Report work() override;

    bool m_forView = true; ///< a thumbnail is always for the window
    QString m_rawPath;     ///< the one RAW file of an import, whose preview the tone step will ask for
};

} // namespace IPE
