/*
 * Checks the frame that marks the focused control: it appears when the Tab key moves the focus,
 * follows the control's size, and goes when the mouse is used. The controls stand in one row, and
 * each Tab is expected to reach the next of them.
 */
#include "ui/kit/focus_frame.h"
#include "ui/kit/skin.h"
#include "ui/support/ui_test.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace fixtures;
using FocusFrameTest = UiTest;

TEST_F(FocusFrameTest, ShowsWhereTheKeyboardMovedTheFocusInTheAccentColour)
{
    ui::FocusFrame::install();
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* first = new QPushButton("first");
    auto* second = new QPushButton("second");
    auto* field = new QLineEdit;
    // An answer that is asked for first has the accent colour for its face.
    auto* answer = new QPushButton("OK");
    answer->setProperty("primary", true);
    const QList<QWidget*> controls{first, second, field, answer};
    for (QWidget* control : controls)
        row->addWidget(control);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // A focus change that gives Tab as its reason is not enough to show the frame; no key has been
    // pressed here since the click.
    QTest::mouseClick(first, Qt::LeftButton);
    // As a window does when it first shows.
    field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ui::FocusFrame::shown(), nullptr);
    first->setFocus(Qt::MouseFocusReason);

    // The first control has the focus already, so the walk starts with the second.
    for (QWidget* control : controls.mid(1)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control);
        QWidget* frame = ui::FocusFrame::shown();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parentWidget(), control);
        EXPECT_EQ(frame->geometry(), control->rect());
        const QImage drawn = control->grab().toImage();
        // The outer line has the accent colour and the one inside it the contrasting colour, which
        // keeps the ring visible on a face that is itself in the accent colour.
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 0), ui::colours().accent);
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 2), ui::colours().onAccent);
    }
    answer->resize(answer->width() + 30, answer->height());
    EXPECT_EQ(ui::FocusFrame::shown()->geometry(), answer->rect());

    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(ui::FocusFrame::shown(), nullptr);
}

} // namespace
