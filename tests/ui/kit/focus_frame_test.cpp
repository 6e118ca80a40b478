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
    for (QWidget* control : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(field)})
        row->addWidget(control);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::mouseClick(first, Qt::LeftButton);
    // As a window does when it first shows.
    field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ui::FocusFrame::shown(), nullptr);
    first->setFocus(Qt::MouseFocusReason);

    for (QWidget* control : {static_cast<QWidget*>(second), static_cast<QWidget*>(field)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control);
        QWidget* frame = ui::FocusFrame::shown();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parentWidget(), control);
        EXPECT_EQ(frame->geometry(), control->rect());
        const QImage drawn = control->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 0), ui::colours().accent);
    }
    field->resize(field->width() + 30, field->height());
    EXPECT_EQ(ui::FocusFrame::shown()->geometry(), field->rect());

    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(ui::FocusFrame::shown(), nullptr);
}

} // namespace
