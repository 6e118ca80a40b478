/*
 * Lays out the middle bar at a wide and a narrow width and checks that neighbouring controls never
 * overlap and that the wide bar keeps its full gaps.
 */
#include "ui/window/widgets/mid_widget.h"

#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// The middle bar's controls from left to right.
QList<QWidget*> barControls(CMidWidget& middle)
{
    QList<QWidget*> controls;
    for (QWidget* control : middle.findChild<QWidget*>("midFunctionWidget")->findChildren<QWidget*>()) {
        if (qobject_cast<QPushButton*>(control) || qobject_cast<QSlider*>(control))
            controls << control;
    }
    // `findChildren` follows the object tree and not the screen, so the controls are sorted by x
    // before neighbours are compared.
    std::ranges::sort(controls, {}, [](const QWidget* control) { return control->x(); });
    return controls;
}

TEST(MidBar, ItsGapsGiveWayInANarrowWindowSoThatNoControlLiesOnAnother)
{
    // 1300 is the bar of a maximised window at 1x; 620 that of 1920 x 1080 at 2x.
    for (const int width : {1300, 620}) {
        CMidWidget middle(nullptr);
        middle.resize(width, 400);
        middle.show();
        // The positions are read only once the window is exposed, when the layout has been
        // applied.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&middle));
        const QList<QWidget*> controls = barControls(middle);
        ASSERT_EQ(controls.size(), 12);
        for (qsizetype left = 0; left + 1 < controls.size(); ++left) {
            // `right()` is the last pixel inside a control, so controls that touch still pass: a
            // right edge of 40 allows a neighbour from 41.
            EXPECT_LE(controls[left]->geometry().right(), controls[left + 1]->x() - 1)
                << width << ": " << qPrintable(controls[left]->objectName());
        }
        EXPECT_LE(controls.last()->geometry().right(), width) << "the last one whole";
        if (width == 1300) {
            // With a right edge of 40 and the next control at 50, the pixels 41 to 49 make a gap
            // of 9.
            EXPECT_EQ(controls[1]->x() - controls[0]->geometry().right() - 1, 9) << "the form's gaps where they fit";
            EXPECT_EQ(controls[10]->x() - controls[9]->geometry().right() - 1, 8);
        }
    }
}

} // namespace
