#pragma once

#include "client/pages/page_thread.h"

namespace IPE {

/// The worker of the effects page: an effect, its strength, a vignette and a frame.
class CEffectThread : public CPageThread
{
public:
    explicit CEffectThread(bool small);

private:
    void setApplyTransParam(const PreviewRegion& view, QSize whole) override;
    void resetApplyTransParam() override;

    static constexpr char kVignetteNode[] = "AlgorithmGlobal_Vignet";
    static constexpr std::array<const char*, 3> kPlacedNodes{kEffectNode, kVignetteNode, kFrameNode};
};

} // namespace IPE
