/*
 * Lets widget tests run with nobody at the screen. A message handler sorts Qt's output into two
 * global lists, while a short timer looks for a modal dialog and hands it to the oldest queued
 * answer. The expect functions merely wrap an answer in a closure and queue it, so they have to
 * run before the code that opens the dialog. The destructor turns leftover warnings and unused
 * answers into failures. The free functions below the fixture produce the mouse and key events.
 */
#include "ui/support/ui_test.h"

#include "ui/kit/singleton.h"
#include "ui/kit/skin.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <mutex>

namespace fixtures {
namespace {

// Guards both lists below, because Qt calls the message handler on whichever thread logs.
std::mutex warningsMutex;
QStringList warnings;
QStringList logged;

// Debug and information lines are kept apart and fail nothing; what is more severe counts as a
// warning.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        const std::lock_guard lock(warningsMutex);
        logged << message;
        return;
    }
    // The offscreen platform lacks much that a desktop has, and says so.
    if (message.startsWith("This plugin does not support"))
        return;
    // Printed at once, since Qt aborts after the handler returns from a fatal message and the
    // destructor would never report it.
    fprintf(stderr, "%s\n", qUtf8Printable(message));
    const std::lock_guard lock(warningsMutex);
    warnings << message;
}

// A fading notice is told from a note that waits for an answer by having no parent and not being
// modal.
CInformationDlg* visibleFadingNotice()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* notice = qobject_cast<CInformationDlg*>(window);
        if (notice && notice->isVisible() && !notice->parent() && !notice->isModal())
            return notice;
    }
    return nullptr;
}

} // namespace

// The handler goes in before the skin, so a warning from installing the skin counts too.
UiTest::UiTest() : m_previousHandler(qInstallMessageHandler(recordWarning))
{
    // Qt's own file dialog has the child "fileNameEdit" that expectFileDialog() fills in; a native
    // one has no such widget.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The lists are global, so lines of an earlier test are dropped here.
    takeLogged();
    ui::installSkin(true);
    // The timer also fires inside the nested event loop of exec(), which is how a dialog gets
    // answered while the test's own code is blocked.
    QObject::connect(&m_watch, &QTimer::timeout, [this] { watchForDialog(); });
    m_watch.start(5);
}

// Runs after the members of the derived fixture are gone, so warnings from destroying its widgets
// still count.
UiTest::~UiTest()
{
    // The search goes over the application's top-level windows, so a notice left visible could be
    // taken for the next test's.
    if (CInformationDlg* notice = visibleFadingNotice())
        notice->hide();
    CSingleton::getSingleton()->setCMainWindow(nullptr);
    qInstallMessageHandler(m_previousHandler);
    // Taking the warnings also empties the list, which keeps them out of the next test.
    EXPECT_EQ(takeWarnings().join('\n'), "") << "Qt warned";
    EXPECT_EQ(m_answers.size(), 0u) << "an expected dialog did not open";
}

void UiTest::expectDialog(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

void UiTest::expectDialog(const QString& buttonName)
{
    // The button is looked up when the dialog opens; child() throws if it is absent, and
    // watchForDialog() reports that.
    expectDialog([buttonName](QDialog& dialog) { click(child(dialog, buttonName)); });
}

void UiTest::expectNote(Note note, bool accept)
{
    expectDialog([=](QDialog& dialog) {
        const auto* notice = qobject_cast<CInformationDlg*>(&dialog);
        // A failed ASSERT leaves just this closure, with the dialog still open; watchForDialog()
        // then closes it.
        ASSERT_TRUE(notice) << dialog.metaObject()->className() << " opened in place of a note";
        EXPECT_EQ(notice->note(), note);
        // The result code is set directly, without a button being pressed.
        dialog.done(accept ? QDialog::Accepted : QDialog::Rejected);
    });
}

void UiTest::expectMessage(const QString& text)
{
    expectDialog([text](QDialog& dialog) {
        EXPECT_THAT(child<QLabel>(dialog, "noteImageLabel")->text().toStdString(),
                    testing::HasSubstr(text.toStdString()));
        click(child(dialog, "ok_btn"));
    });
}

void UiTest::expectFileDialog(const QString& path, const QString& filterContaining)
{
    expectDialog([=](QDialog& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_TRUE(chooser) << dialog.metaObject()->className() << " opened in place of a file dialog";
        if (path.isEmpty())
            return dialog.reject();
        // Takes the first name filter that contains the text.
        if (!filterContaining.isEmpty())
            chooser->selectNameFilter(chooser->nameFilters().filter(filterContaining).value(0));
        // accept() reads the chosen file from this edit, so the path has to be in it first.
        child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
        dialog.accept();
    });
}

QStringList UiTest::takeWarnings()
{
    const std::lock_guard lock(warningsMutex);
    return std::exchange(warnings, {});
}

QStringList UiTest::takeLogged()
{
    const std::lock_guard lock(warningsMutex);
    return std::exchange(logged, {});
}

void UiTest::watchForDialog()
{
    // Passed over are window-modal dialogs, those already scheduled and, with no answer queued, a
    // dialog shown while no event loop runs. With an answer queued, a modal dialog is answered
    // even if it was merely shown.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Only exec() blocks the test; a dialog that was merely shown is left to it.
    if (!dialog || dialog->windowModality() == Qt::WindowModal || m_beingAnswered.contains(dialog) ||
        (m_answers.empty() && QThread::currentThread()->loopLevel() == 0))
        return;
    // Without this mark the next tick, 5 ms later, would spend a second answer on the same dialog.
    m_beingAnswered << dialog;
    // A timer does not fire inside its own slot, and an answer may open the next dialog.
    QTimer::singleShot(0, &m_watch, [this, dialog, alive = QPointer(dialog)] {
        if (alive && m_answers.empty()) {
            ADD_FAILURE() << "unexpected dialog " << dialog->metaObject()->className();
        } else if (alive) {
            // Removed from the queue before it runs, because an answer that opens another dialog
            // brings this code in again for the next one.
            const Answer answer = std::move(m_answers.front());
            m_answers.pop_front();
            // Exceptions must not pass through Qt's event loop.
            try {
                answer(*dialog);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
        }
        // Checked again, as the answer may have deleted the dialog.
        if (alive && dialog->isVisible()) {
            ADD_FAILURE() << dialog->metaObject()->className() << " was left open";
            // The qualified call bypasses overrides of done() that might keep the dialog open and
            // the test hanging.
            dialog->QDialog::done(QDialog::Rejected);
        }
        // The pointer is just compared, so this works for a deleted dialog as well, and a later
        // one at the same address is not mistaken for it.
        m_beingAnswered.removeOne(dialog);
    });
}

QStringList pressOnFocused(QWidget* button, Qt::Key key)
{
    QStringList clicked;
    QList<QMetaObject::Connection> watched;
    // The window's push buttons are all watched, so a key that sets off a different button shows
    // in the result.
    for (QPushButton* each : button->window()->findChildren<QPushButton*>())
        watched << QObject::connect(each, &QPushButton::clicked, [&clicked, each] { clicked << each->objectName(); });
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(button->window()->focusWidget(), button) << qPrintable(button->objectName());
    QTest::keyClick(button->window()->focusWidget(), key);
    // The lambdas refer to the local list and must not outlive it.
    for (const QMetaObject::Connection& connection : watched)
        QObject::disconnect(connection);
    return clicked;
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void moveMouse(QWidget* widget, QPoint position, Qt::MouseButtons held)
{
    // A move has no button of its own; the held ones go in the separate argument.
    QMouseEvent event(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The path needs at least one point. With several, the last one gets both a move and the release.
void drag(QWidget* widget, const QList<QPoint>& path)
{
    const auto send = [widget](QEvent::Type type, QPoint position, Qt::MouseButtons held) {
        QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, path.first(), Qt::LeftButton);
    for (const QPoint& position : path.mid(1))
        moveMouse(widget, position, Qt::LeftButton);
    // The released button no longer counts as held.
    send(QEvent::MouseButtonRelease, path.last(), Qt::NoButton);
}

// Empty when no notice is visible, and also when the visible one carries no note.
std::optional<Note> fadingNote()
{
    const CInformationDlg* notice = visibleFadingNotice();
    return notice ? notice->note() : std::nullopt;
}

} // namespace fixtures
