#pragma once

#include "engine/nodes/picture_node.h"
#include "imaging/core/banded_picture.h"
#include "imaging/pixeltrans/transform.h"

#include <optional>
#include <utility>

namespace IPE {

/// Starts a chain of adjustments: checks the source, sizes the target and resets the scene's colour map.
class CAlgorithmGlobalBegin : public CPictureNode
{
public:
    using CPictureNode::CPictureNode;
    static NodeClass describe();

private:
    bool process(const Job& job) override;
    std::optional<bool> processUndecoded(CImageEntity& source, CImageEntity& target,
                                         const std::shared_ptr<const imaging::DeferredPicture>& picture) override;
};

/// Ends a chain of adjustments: applies the scene's colour map in one pass, which gives an 8-bit picture.
class CAlgorithmGlobalEnd : public CPictureNode
{
public:
    using CPictureNode::CPictureNode;
    static NodeClass describe();

    /// Says that the source is the window at (left, top) of a whole picture of that size, so that vignette and
    /// aberration stay where they belong. A corner outside the picture, as in (0, 0, 0, 0), ends this.
    void createTransformParam(int left, int top, int frameWidth, int frameHeight);

    /// Until it is switched off, a run of the whole picture stores nothing and leaves the pass to whoever writes the
    /// picture, a band of rows at a time, so that the result is never held whole. Only for runs after which no step
    /// changes the picture.
    void leavePass(bool leave)
    {
        m_bLeavesPass = leave;
        m_leftPass = {};
    }
    /// The pass that the last run left; empty when it left none.
    imaging::BandedPicture takeLeftPass() { return std::exchange(m_leftPass, {}); }

private:
    bool process(const Job& job) override;
    /// Leaves a pass that reads the picture from its file as it is written.
    std::optional<bool> processUndecoded(CImageEntity& source, CImageEntity& target,
                                         const std::shared_ptr<const imaging::DeferredPicture>& picture) override;
    bool isWindow(cv::Size picture) const;

    std::optional<imaging::PTransform> m_pTrans;
    bool m_bLeavesPass = false;
    imaging::BandedPicture m_leftPass;
};

} // namespace IPE
