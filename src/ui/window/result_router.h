#pragma once

#include "ui/window/editor.h"

#include <QCoreApplication>

namespace ui {

/// Takes the engine's rendered pictures to the canvas and the panels, and ends the busy state that waited for them.
class ResultRouter
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    explicit ResultRouter(Editor& editor);

    /// Leaves the window without a picture, and says so. The tile stays current, so that its neighbours can be reached.
    void importFailed();

private:
    void onIPClientUpdateResultImg(Page page, int id, const QImage& picture);
    void imported(const QImage& picture, bool merged);
    void rendered(int id, const QImage& picture);

    Editor& m_editor;
};

} // namespace ui
