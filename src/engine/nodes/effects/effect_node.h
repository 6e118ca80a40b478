#pragma once

#include "engine/nodes/picture_node.h"
#include "imaging/effects/picture_store.h"
#include "imaging/effects/script.h"

namespace IPE {

/// A node that renders an effect on an 8-bit photo. A picture one pixel wide or high is passed on as it is.
class CEffectNode : public CPictureNode
{
public:
    explicit CEffectNode(CNodeFactory& factory);

protected:
    /// Answers the target's picture, which is `job.picture` itself when there is nothing to do.
    virtual cv::Mat render(const Job& job) = 0;

private:
    bool process(const Job& job) final;
};

/// A node of the effects page: it applies the effect chosen by "index_value", and can be told that its source is only
/// a window of the whole picture. The source's reduced copy is made when missing, and handed on to the target.
class CPlacedEffectNode : public CEffectNode
{
public:
    using CEffectNode::CEffectNode;

    /// Where the source lies in a whole picture of that size, at the source's scale. Ignored unless it starts inside.
    void setROIScale(int x, int y, int width, int height);
    void resetROIScale() { m_placement = {}; }

protected:
    inline static const PropertyRow kIndexRow{"index_value", "index", "index value"};

    virtual cv::Mat apply(const Job& job, int index, const imaging::effects::_Position* position) = 0;

    /// `fx` with the pictures of the Resources folder; what it has to leave out is logged.
    cv::Mat runFx(const cv::Mat& picture, int script, const QString& frameSpec,
                  const imaging::effects::_Position* position);
    /// Told the name of each picture that `fx` asks for.
    virtual void aboutToLoad(const std::string& /*name*/) {}

private:
    cv::Mat render(const Job& job) final;
    cv::Mat reducedCopy(const Job& job) const;

    cv::Rect m_placement;
    imaging::effects::PictureStore m_pictures;
};

} // namespace IPE
