/*
 * Gives the collage tests a shown host window with its panel and three canvases, plus helpers for
 * plain photos and simulated drops. When the template canvas asks for a rendering, the fixture
 * notes the command and hands back the finished picture within the same call, so a test has no
 * wait for it.
 */
#pragma once

#include "imaging/effects/collage.h"
#include "ui/support/fake_editor_hub.h"
#include "ui/support/ui_test.h"
#include "ui/tools/collage/free_view.h"
#include "ui/tools/collage/joint_view.h"
#include "ui/tools/collage/side_panel.h"
#include "ui/tools/collage/template_view.h"
#include "ui/tools/collage/view_widget.h"

#include <QDropEvent>
#include <QMimeData>

namespace fixtures {

inline QImage plainPhoto(QSize size, const QColor& colour = Qt::red)
{
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(colour);
    return photo;
}

// The enter event has to go first, because Qt hands a drop to the widget that accepted the enter.
inline void dropOn(QWidget* widget, QPoint position, const QMimeData& data)
{
    QDragEnterEvent enter(position, Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &enter);
    QDropEvent drop(position, Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &drop);
}

/// The canvases in a host of 1024 x 768 and their panel. Templates are rendered at once.
class Collage : public UiTest
{
protected:
    Collage()
    {
        QObject::connect(&cells, &CSpliceView::renderRequested, [this](const auto& records, int commandId) {
            commandIds << commandId;
            cells.onUpdateSpliceImage(commandId, imaging::effects::composeCollage(records));
        });
        host.resize(1024, 768);
        host.show();
        panel.show();
        panel.startLayout(ui::SpliceMode::Template);
    }

    // The order of these members matters: the host takes the hub, the panel takes the host, and
    // the references are bound to canvases of the finished host.
    FakeEditorHub hub;
    CSpliceViewWidget host{hub};
    CSpliceAdjustWidget panel{host};
    CSpliceView& cells = *host.templateView();
    CSpliceJointView& strip = *host.jointView();
    CSpliceFreeView& board = *host.freeView();
    QList<int> commandIds;
};

} // namespace fixtures
