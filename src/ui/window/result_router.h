#pragma once

#include "ui/window/window_parts.h"

#include <QCoreApplication>

class QObject;

namespace ui {

/// Takes the engine's rendered pictures to the canvas and the panels, and ends the busy state that waited for them.
class ResultRouter
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    /// What it works with, all of which outlives it.
    struct Parts {
        DocumentState& state;
        IPE::CIPClient& client;
        QObject& window; ///< the receiver of the engine's pictures
        CRenderViewWidget& canvas;
        CAdjustmentWidget& host;
        FilmStrip& strip;
        SelectionMarks& marks;
        MergeSources& sources;
        Popups& popups;
        Workspace& workspace;
        ViewTools& view;
        EditorCalls& calls;
    };

    explicit ResultRouter(Parts parts);

    /// Leaves the window without a picture, and says so. The tile stays current, so that its neighbours can be reached.
    void importFailed();

private:
    void onIPClientUpdateResultImg(Page page, int id, const QImage& picture);
    void imported(const QImage& picture, bool merged);
    void rendered(int id, const QImage& picture);

    const Parts m_parts;
};

} // namespace ui
