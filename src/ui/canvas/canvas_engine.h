#pragma once

#include "platform/tool_page.h"
#include "ui/canvas/view_geometry.h"

#include <QList>

#include <memory>

namespace IPE {
class CIPClient;
}

namespace ui {

/// What the canvas asks of the engine.
class CanvasEngine
{
public:
    virtual ~CanvasEngine() = default;

    /// The one that talks to `client`, which outlives it.
    static std::unique_ptr<CanvasEngine> over(IPE::CIPClient& client);

    virtual QSize workingSize() const = 0;
    virtual void requestPreview(IPE::E_TOOL_PAGE page, const PreviewRequest& request, int commandId) = 0;
    /// `values` are x, y, width and height of the cut, the size of the view, and the frame in the view.
    virtual void requestCut(IPE::E_TOOL_PAGE page, const QList<double>& values) = 0;
    /// How much of the unchanged photo shows through the effect, 0 to 100.
    virtual void requestBlend(IPE::E_TOOL_PAGE page, int originalShare) = 0;
};

} // namespace ui
