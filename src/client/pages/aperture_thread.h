/*
 * Declares the tilt-shift worker, whose geometry command and overrides all act on one engine node,
 * held by reference from construction on.
 */
#pragma once

#include "client/pages/page_thread.h"

namespace IPE {

class CAlgorithmGlobalShift;

/// The worker of the tilt-shift page.
class CApertureThread : public CPageThread
{
public:
    explicit CApertureThread(bool small);

private:
    Report setGeometry(const SOperateParam& param);
    void setApplyTransParam(const PreviewRegion& view, QSize whole) override;
    void resetApplyTransParam() override;

    CAlgorithmGlobalShift& m_shift;
};

} // namespace IPE
