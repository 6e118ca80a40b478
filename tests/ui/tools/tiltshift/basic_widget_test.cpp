/*
 * Drives the tilt-shift panel and its canvas with simulated clicks and drags and compares the
 * lists of integers that the panel emits. The fixture sorts each list by its flag, into `live`
 * when droppable and otherwise into `sent`. A list starts with 0 for a circle or 1 for a band,
 * then the strength, then the geometry in pixels of the photo. The tests read `sent` by position,
 * so the order of presses and drags matters.
 */
#include "ui/tools/tiltshift/basic_widget.h"

#include "ui/canvas/render_view_widget.h"
#include "ui/support/fake_editor_hub.h"
#include "ui/support/ui_test.h"

#include <QPushButton>

namespace {

using fixtures::child;
using fixtures::drag;

struct SilentEngine : ui::CanvasEngine {
    QSize workingSize() const override { return {1500, 1000}; }
    void requestPreview(IPE::E_TOOL_PAGE, const ui::PreviewRequest&, int) override {}
    void requestCut(IPE::E_TOOL_PAGE, const QList<double>&) override {}
    void requestBlend(IPE::E_TOOL_PAGE, int) override {}
};

/// A 1500 x 1000 photo that fills a 750 x 500 canvas.
class TiltShift : public fixtures::UiTest
{
protected:
    TiltShift()
    {
        canvas.resize(750, 500);
        canvas.show();
        canvas.initCutParam();
        canvas.setFitScale();
        QImage photo(750, 500, QImage::Format_RGB32);
        photo.fill(Qt::gray);
        canvas.setCurrentShowImg(photo, true);
        panel.show();
        QObject::connect(&panel, &CBasicWidget::geometryRequested, [this](const QList<int>& values, bool droppable) {
            (droppable ? live : sent).append(values);
        });
    }

    QPushButton* button(const char* name) { return child<QPushButton>(panel, name); }
    void press(const char* name) { fixtures::click(button(name)); }

    // The hub and the engine stand before the canvas, and the canvas before the panel, because
    // each is handed to a constructor further down.
    fixtures::FakeEditorHub hub;
    SilentEngine engine;
    CRenderViewWidget canvas{nullptr, &hub, engine};
    CBasicWidget panel{nullptr, &hub, &canvas};
    QList<QList<int>> live;
    QList<QList<int>> sent;
};

TEST_F(TiltShift, ACircleIsMovedAndResizedInPixelsOfThePhoto)
{
    press("circleTiltShiftPushButton");
    drag(&canvas, {{375, 250}, {350, 240}, {300, 200}});
    // Two photo pixels lie under each canvas pixel: the inner ring is gripped 60 from the centre
    // (120) and pulled to 80 (160).
    drag(&canvas, {{360, 200}, {380, 200}});
    // The outer ring is pulled right onto the centre, yet its radius stops at 188, which is 28
    // above the inner 160.
    drag(&canvas, {{300, 340}, {300, 200}});
    // This drag begins outside both rings and adds to neither list; the four live entries come
    // from the two moves of the first drag and one move each of the next two.
    drag(&canvas, {{700, 450}, {650, 450}});
    EXPECT_EQ(sent, (QList<QList<int>>{{0, 56, 750, 500, 120, 280},
                                       {0, 56, 600, 400, 120, 280},
                                       {0, 56, 600, 400, 160, 280},
                                       {0, 56, 600, 400, 160, 188}}));
    EXPECT_EQ(live.size(), 4);
    EXPECT_TRUE(hub.modified && hub.toApply);

    fixtures::moveMouse(&canvas, {380, 200});
    EXPECT_EQ(canvas.cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(TiltShift, ABandStartsAsTheViewShowsItAndFollowsItsKnob)
{
    canvas.setRotateAngle(90);
    press("lineTiltShiftPushButton");
    EXPECT_EQ(sent.last(), (QList{1, 56, 750, -250, 750, 1250, 100, 260}));

    // The knob to the right is dragged down: clockwise by 45 degrees.
    drag(&canvas, {{475, 250}, {475, 350}});
    const QLineF shown =
        canvas.view().toView().map(QLineF(sent.last()[2], sent.last()[3], sent.last()[4], sent.last()[5]));
    // QLineF counts angles counter-clockwise, so 45 degrees clockwise reads as 315; the tolerance
    // allows for end points held as integers.
    EXPECT_NEAR(shown.angle(), 315, 0.5);
}

TEST_F(TiltShift, HistoryRestoresModeStrengthAndGeometry)
{
    EXPECT_FALSE(button("strengthButton1")->isEnabled() || button("resetButton")->isEnabled());
    press("circleTiltShiftPushButton2");
    // Pressing the chosen mode again adds no step, which is why five presses leave four lists.
    press("circleTiltShiftPushButton2");
    press("strengthButton8");
    press("lineTiltShiftPushButton2");
    press("resetButton");
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[3][1], 0);

    for (const int step : {2, 1, 0}) {
        EXPECT_FALSE(panel.undoAperture());
        EXPECT_EQ(sent.last(), sent[step]);
    }
    EXPECT_TRUE(button("circleTiltShiftPushButton2")->isChecked() && button("strengthButton4")->isChecked());
    EXPECT_FALSE(button("lineTiltShiftPushButton2")->isChecked() || button("strengthButton8")->isChecked());
    // Undoing past the first step returns true and sends a strength of 0, where the earlier undos
    // returned false.
    EXPECT_TRUE(panel.undoAperture());
    EXPECT_EQ(sent.last()[1], 0);
    EXPECT_FALSE(panel.redoAperture());

    sent.clear();
    panel.setTiltShiftButtonUnchecked();
    drag(&canvas, {{375, 250}, {300, 200}});
    EXPECT_TRUE(panel.redoAperture());
    EXPECT_TRUE(sent.isEmpty());
}

} // namespace
