/*
 * Measures one step of a brush stroke in the splash view, from the mouse event to the handling of
 * what it posts. The button is pressed once before the timing, and each run then drags the pointer
 * on.
 */
#include "bench.h"

#include "imaging/core/qimage.h"
#include "ui/kit/skin.h"
#include "ui/support/fake_editor_hub.h"
#include "ui/tools/splash/splash_panel.h"
#include "ui/tools/splash/splash_view.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

const bench::Case kBrushMove("splash/brush-move", 4, bench::Unit::L, [] {
    ui::installSkin(true);
    fixtures::FakeEditorHub hub;
    CColorSplesh panel;
    CColorSpleshViewWidget view(hub, panel);
    view.resize(1400, 900);
    view.show();
    view.setCurrentShowImg(imaging::toQImage(bench::photo()));

    QPoint pointer(200, 200);
    const auto send = [&](QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent event(type, pointer, view.mapToGlobal(pointer), button, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&view, &event);
        // Lets a repaint posted by the handler happen within the timed step.
        QCoreApplication::processEvents();
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    const auto move = [&] {
        // Twenty steps lead from (200, 200) to (1100, 700), still inside the view of 1400 by 900.
        pointer += QPoint(45, 25);
        send(QEvent::MouseMove, Qt::NoButton);
    };
    return bench::bestTime(move, 20);
});

} // namespace
