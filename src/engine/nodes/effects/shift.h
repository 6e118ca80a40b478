#pragma once

#include "engine/nodes/effects/effect_node.h"

namespace IPE {

/// The tilt-shift blur. Its geometry is given in pixels of the whole picture and mapped into the part that the source
/// shows. A strength outside 0.0001 to 0.01, a source under 50 pixels or a line without width or direction copies.
class CAlgorithmGlobalShift : public CEffectNode
{
public:
    using CEffectNode::CEffectNode;
    static NodeClass describe();

    void setRoundShiftParam(int centreX, int centreY, int innerRadius, int outerRadius, float strength);
    /// The widths are distances from the line.
    void setLineShiftParam(int x1, int y1, int x2, int y2, int innerWidth, int outerWidth, float strength);

    /// Says that the source shows a region of the whole picture at the preview's size, turned by the view's rotation.
    /// Ignored unless the region starts inside the whole.
    void setROIScale(int x, int y, int width, int height, int previewWidth, int previewHeight, int wholeWidth,
                     int wholeHeight, double scale, int rotation);
    /// Says that the source is the whole picture, of that size before its rotation, which stays that of the last
    /// preview.
    void resetROIScale(int width, int height);

    /// The node of a reduced-size worker takes the geometry as given, without mapping it.
    void setReducedSize(bool reduced) { m_reducedSize = reduced; }

private:
    enum class Mode { Round, Line };

    struct Focus {
        Mode mode = Mode::Round;
        cv::Point first = {}; ///< The centre of a round area.
        cv::Point second = {};
        int inner = 1;
        int outer = 1;
        float strength = 0;
    };

    cv::Mat render(const Job& job) override;
    cv::Point mapped(cv::Point point) const;
    /// The focus in pixels of the source.
    Focus mappedFocus() const;

    Focus m_focus;
    cv::Rect m_region;
    cv::Size m_previewSize;
    double m_scale = 1;
    int m_rotation = 0;
    bool m_reducedSize = false;
};

} // namespace IPE
