/*
 * Opens the program's question and notice dialogs, answers them by button, key or pointer, and
 * checks what each call returns and whether the dialog closes. The answer is handed to
 * expectDialog() before the call that opens the dialog, because ask() and exec() do not return
 * until the dialog has been dealt with. Later tests cover keyboard focus, dragging by the
 * background, and the notice that fades by itself.
 */
#include "ui/kit/question_dialogs.h"
#include "ui/kit/singleton.h"
#include "ui/support/ui_test.h"

#include <QTest>

namespace {

using namespace fixtures;
using Dialogs = UiTest;

TEST_F(Dialogs, EveryNoteHasItsPictureAndButtons)
{
    const QList<int> questions{3, 7, 9, 10, 14};
    CInformationDlg dialog(nullptr);
    for (int number = 0; number <= 18; ++number) {
        SCOPED_TRACE(number);
        // One dialog goes through all the numbers, so each note must also undo the buttons of the
        // one before it.
        dialog.setNoteImage(static_cast<Note>(number));
        const bool asks = questions.contains(number);
        EXPECT_EQ(child<QLabel>(dialog, "noteImageLabel")->pixmap().deviceIndependentSize(), QSizeF(237, 47));
        // The dialog is never shown here; isVisibleTo() tells whether the button would appear if
        // it were.
        EXPECT_EQ(child(dialog, "yes_btn")->isVisibleTo(&dialog), asks);
        EXPECT_EQ(child(dialog, "no_btn")->isVisibleTo(&dialog), asks);
        // Notes 0, 1 and 18 have no button at all: 2 offers OK, 3 offers Yes and No, 17 offers OK
        // again.
        EXPECT_EQ(child(dialog, "ok_btn")->isVisibleTo(&dialog), !asks && number >= 2 && number < 18);
    }
}

TEST_F(Dialogs, OnlyReturnClosesANoteAndOnlyOneWithOk)
{
    const std::tuple<Note, Qt::Key, bool> cases[] = {
        {Note::Processing, Qt::Key_Return, true},  {Note::Processing, Qt::Key_Enter, true},
        {Note::Processing, Qt::Key_Escape, false}, {Note::LeaveHdr, Qt::Key_Return, false},
        {Note::LeaveHdr, Qt::Key_Escape, false},   {Note::Saved, Qt::Key_Return, false},
    };
    for (const auto& [note, key, closes] : cases) {
        CInformationDlg dialog(nullptr);
        dialog.setNoteImage(note);
        dialog.show();
        QTest::keyClick(&dialog, key);
        EXPECT_EQ(dialog.isHidden(), closes);
        // A dialog that stays open must not have been accepted behind the scenes either, so both
        // the window and its result are compared.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, closes);
    }
    expectDialog("yes_btn");
    EXPECT_TRUE(CInformationDlg::ask(nullptr, Note::ClearHdrList));
    expectDialog("no_btn");
    EXPECT_FALSE(CInformationDlg::ask(nullptr, Note::ClearHdrList));
}

TEST_F(Dialogs, ApplyQuestionsRecordTheAnswer)
{
    // The two dialogs name the button that cancels differently, btn_Close in one and btn_Cancel in
    // the other, hence two names for each answer.
    const std::tuple<const char*, const char*, ApplyAnswer> cases[] = {
        {"btn_Yes", "btn_Yes", ApplyAnswer::Apply},
        {"btn_No", "btn_No", ApplyAnswer::Discard},
        {"btn_Close", "btn_Cancel", ApplyAnswer::Cancel}};
    for (const auto& [button, hdrButton, answer] : cases) {
        expectDialog(button);
        EXPECT_EQ(CApplyDlg(nullptr).ask(), answer);
        expectDialog(hdrButton);
        CApplyForHDRDlg raw(nullptr);
        raw.setRawBackImage();
        EXPECT_EQ(raw.ask(), answer);
        // Discard and Cancel both leave the dialog's result unaccepted; it takes the return value
        // of ask() to tell them apart.
        EXPECT_EQ(raw.result() == QDialog::Accepted, answer == ApplyAnswer::Apply);
    }
    // The first pair fixes the element type of the list, which lets the second be written as bare
    // braces.
    for (const auto& [key, answer] :
         {std::pair(Qt::Key_Escape, ApplyAnswer::Cancel), {Qt::Key_Return, ApplyAnswer::Apply}}) {
        expectDialog([key](QDialog& dialog) { QTest::keyClick(&dialog, key); });
        EXPECT_EQ(CApplyDlg(nullptr).ask(), answer);
    }
}

/// Answers a dialog from the keyboard alone: Tab until the button has the focus, then Space.
UiTest::Answer byKeyboard(const QString& buttonName)
{
    // The name is captured by value because the answer runs later, once a dialog is open and
    // byKeyboard() has long returned.
    return [buttonName](QDialog& dialog) {
        // Four Tabs at most: a button that cannot be reached ends in the failed assertion below,
        // not in an endless loop. The null check comes first since a dialog may start without a
        // focused widget.
        for (int tab = 0; tab < 4 && (!dialog.focusWidget() || dialog.focusWidget()->objectName() != buttonName); ++tab)
            QTest::keyClick(&dialog, Qt::Key_Tab);
        ASSERT_TRUE(dialog.focusWidget());
        ASSERT_EQ(dialog.focusWidget()->objectName(), buttonName);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
    };
}

TEST_F(Dialogs, TheKeyboardReachesEveryAnswer)
{
    expectDialog(byKeyboard("btn_No"));
    EXPECT_EQ(CApplyDlg(nullptr).ask(), ApplyAnswer::Discard);
    expectDialog(byKeyboard("btn_Close"));
    EXPECT_EQ(CApplyDlg(nullptr).ask(), ApplyAnswer::Cancel);
    expectDialog(byKeyboard("btn_No"));
    EXPECT_EQ(CApplyForHDRDlg(nullptr).ask(), ApplyAnswer::Discard);
    expectDialog(byKeyboard("no_btn"));
    EXPECT_FALSE(CInformationDlg::ask(nullptr, Note::ClearHdrList));
    expectDialog(byKeyboard("yes_btn"));
    EXPECT_TRUE(CInformationDlg::ask(nullptr, Note::ClearHdrList));
}

TEST_F(Dialogs, ReturnPressesTheFocusedAnswer)
{
    const std::tuple<QString, Qt::Key, ApplyAnswer> applies[] = {
        {"btn_No", Qt::Key_Return, ApplyAnswer::Discard},
        {"btn_Cancel", Qt::Key_Enter, ApplyAnswer::Cancel},
        {"btn_Yes", Qt::Key_Return, ApplyAnswer::Apply},
    };
    for (const auto& [button, key, answer] : applies) {
        expectDialog([button, key](QDialog& dialog) {
            // The list must hold the focused button alone, which shows that no default button was
            // pressed in its place or along with it.
            EXPECT_EQ(pressOnFocused(child(dialog, button), key), QStringList{button});
        });
        EXPECT_EQ(CApplyForHDRDlg(nullptr).ask(), answer) << qPrintable(button);
    }
    expectDialog([](QDialog& dialog) {
        EXPECT_EQ(pressOnFocused(child(dialog, "btn_Close"), Qt::Key_Return), QStringList{"btn_Close"});
    });
    EXPECT_EQ(CApplyDlg(nullptr).ask(), ApplyAnswer::Cancel);

    // A question answers Return on neither of its buttons when neither has the focus.
    for (const auto& [button, key, accepted] : {std::tuple("no_btn", Qt::Key_Return, false),
                                                {"yes_btn", Qt::Key_Enter, true},
                                                {"no_btn", Qt::Key_Enter, false}}) {
        expectDialog([button, key](QDialog& dialog) {
            EXPECT_EQ(pressOnFocused(child(dialog, button), key), QStringList{button});
        });
        EXPECT_EQ(CInformationDlg::ask(nullptr, Note::ClearHdrList), accepted) << button;
    }
}

TEST_F(Dialogs, AQuestionOpensWithNoAnswerChosenSoThatReturnAnswersNothingUntilTheUserTabsToOne)
{
    // Return at once presses no button: a question without a default answer waits for a click or a Tab; the save
    // question's default answers it.
    const auto returnAtOnce = [](const QStringList& pressed) {
        // Builds an answer for expectDialog() that tries Return and Enter on the untouched dialog
        // and compares the buttons they pressed with the expected list, in order.
        return [pressed](QDialog& dialog) {
            // A dialog has its focus widget settled once its window is active, so the keys wait
            // for that.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QStringList clicked;
            for (QPushButton* each : dialog.findChildren<QPushButton*>())
                QObject::connect(each, &QPushButton::clicked, [&clicked, each] { clicked << each->objectName(); });
            EXPECT_FALSE(qobject_cast<QPushButton*>(dialog.focusWidget()))
                << qPrintable(dialog.focusWidget()->objectName());
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(dialog.focusWidget(), key);
            EXPECT_EQ(clicked, pressed);
            // With nothing pressed the dialog is still open. One Tab and a Return then take the
            // first answer, which is what the ask() calls below return.
            if (pressed.isEmpty()) {
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            }
            // The save question stays open after its Yes button, so it is rejected here; otherwise
            // exec() would not return.
            if (dialog.isVisible())
                dialog.reject();
        };
    };
    expectDialog(returnAtOnce({}));
    EXPECT_EQ(CApplyForHDRDlg(nullptr).ask(), ApplyAnswer::Apply) << "Tab reaches the first answer";
    expectDialog(returnAtOnce({}));
    EXPECT_TRUE(CInformationDlg::ask(nullptr, Note::ClearHdrList)) << "Tab reaches the first answer";

    CIsSave save(nullptr);
    // The button is listed twice, once for Return and once for Enter.
    expectDialog(returnAtOnce({"btn_Yes", "btn_Yes"}));
    save.exec();
}

TEST_F(Dialogs, TheSaveQuestionLeavesYesAndNoToItsOwner)
{
    CIsSave dialog(nullptr);
    // Sets every question in turn on the same dialog; the last one, NewHdr, is the one shown and
    // clicked.
    for (int question = 0; question <= static_cast<int>(SaveQuestion::NewHdr); ++question)
        dialog.setQuestion(static_cast<SaveQuestion>(question));
    dialog.show();
    click(dialog.btn_Yes);
    click(dialog.btn_No);
    // Yes and No leave the window open for the owner to decide; btn_Close shuts it by itself.
    EXPECT_TRUE(dialog.isVisible());
    click(dialog.btn_Close);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(Dialogs, OnlyAPlainLeftPressDrags)
{
    CIsSave dialog(nullptr);
    dialog.move(100, 100);
    dialog.show();
    // With Shift held the press starts no drag, so the following move leaves the dialog at (100,
    // 100).
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::ShiftModifier, {10, 10});
    moveMouse(&dialog, {50, 50}, Qt::LeftButton);
    QTest::mouseRelease(&dialog, Qt::LeftButton);
    EXPECT_EQ(dialog.pos(), QPoint(100, 100));

    drag(&dialog, {{10, 10}, {40, 30}});
    // The drag from (10, 10) to (40, 30) shifted the dialog by (30, 20), to (130, 120). Once it is
    // released, a move with the right button held must not carry it on.
    moveMouse(&dialog, {90, 90}, Qt::RightButton);
    EXPECT_EQ(dialog.pos(), QPoint(130, 120));

    // A release that went elsewhere ends the drag as well.
    QTest::mousePress(&dialog, Qt::LeftButton, {}, {10, 10});
    moveMouse(&dialog, {60, 60}, Qt::NoButton);
    EXPECT_EQ(dialog.pos(), QPoint(130, 120));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, {10, 10});
}

TEST_F(Dialogs, AnAnswerPressedStaysDownWhereverThePointerGoesUntilItsRelease)
{
    CInformationDlg notice(nullptr);
    notice.setNoteImage(Note::ClearHdrList);
    CIsSave question(nullptr);
    CApplyForHDRDlg hdr(nullptr);
    // The list type is spelled out because the three addresses have different types, from which no
    // common one can be deduced.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&notice, &question, &hdr}) {
        dialog->show();
        for (auto* answer : dialog->findChildren<QPushButton*>()) {
            // Every button that the current note does not use is hidden and is passed over.
            if (!answer->isVisible())
                continue;
            SCOPED_TRACE(qPrintable(answer->objectName()));
            QTest::mousePress(answer, Qt::LeftButton, {}, {5, 5});
            // An ordinary QPushButton comes up again as soon as the pointer is dragged off it;
            // these must stay down until the release.
            moveMouse(answer, {200, 200}, Qt::LeftButton);
            EXPECT_TRUE(answer->isDown());
            QTest::mouseRelease(answer, Qt::LeftButton, {}, {200, 200});
            EXPECT_FALSE(answer->isDown());
        }
        dialog->hide();
    }
}

TEST_F(Dialogs, TheSaveNoticeShowsTheLatestNoteAndFades)
{
    CSingleton::getSingleton()->setInformationDlgShow(Note::Saved);
    CSingleton::getSingleton()->setInformationDlgShow(Note::SaveFailed);
    // The second note takes the place of the first at once and does not wait for it to fade.
    EXPECT_EQ(fadingNote(), Note::SaveFailed);
    EXPECT_TRUE(QTest::qWaitFor([] { return !fadingNote(); }, 30000));
}

} // namespace
