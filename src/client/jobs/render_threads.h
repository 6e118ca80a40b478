#pragma once

#include "client/jobs/job.h"
#include "imaging/core/splice_param.h"

namespace IPE {

/// Enhances the working picture. The result comes in the report only, so that a late one can be dropped.
class CIEThread : public CJobThread
{
public:
    CIEThread(E_TOOL_PAGE page, CImageEntity& source, int strength, int commandId);
};

/// Renders a template collage.
class CSpliceThread : public CJobThread
{
public:
    CSpliceThread(CImageEntity& result, const QList<spliceParam>& cells, int commandId);

private:
    Report work() override;
};

/// Renders the thumbnail of one effect per start; the index comes back as the report's command id.
class CEffectIconThread : public CJobThread
{
public:
    CEffectIconThread(CImageEntity& source, CImageEntity& result);

    void render(int index);
    /// From `render` until the report has been delivered.
    bool isWorking() const { return m_working; }

private:
    bool m_working = false;
};

} // namespace IPE
