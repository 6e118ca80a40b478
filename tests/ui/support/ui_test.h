#pragma once

#include "support/fixtures.h"
#include "ui/kit/information_dialog.h"

#include <QTimer>
#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <stdexcept>

namespace fixtures {

/// The base of tests with widgets. It installs the Gray skin, and fails the test on any Qt warning, on a modal dialog
/// that the test did not expect and on an expected one that never came.
class UiTest : public testing::Test
{
public:
    using Answer = std::function<void(QDialog&)>;

    /// Queues what to do with the next modal dialog; call it before whatever opens the dialog. The answer must close
    /// it.
    void expectDialog(Answer answer);

    /// Expects a dialog, and clicks its button with the given object name.
    void expectDialog(const QString& buttonName);

    /// Expects this note, and clicks OK or Yes; or No, when `accept` is false.
    void expectNote(Note note, bool accept = true);

    /// Expects a notice in words that contain `text`, and clicks OK.
    void expectMessage(const QString& text);

    /// Expects a file dialog, and enters `path`; an empty path cancels.
    void expectFileDialog(const QString& path, const QString& filterContaining = {});

    /// The warnings so far, which then no longer fail the test.
    QStringList takeWarnings();

    /// The debug and information lines so far.
    static QStringList takeLogged();

protected:
    UiTest();
    ~UiTest() override;

private:
    void watchForDialog();

    std::deque<Answer> m_answers;
    QList<QDialog*> m_beingAnswered;
    QTimer m_watch;
    QtMessageHandler m_previousHandler;
};

/// The descendant with this object name; a missing one ends the test.
template <typename Widget = QWidget>
Widget* child(const QObject& parent, const QString& name)
{
    if (auto* found = parent.findChild<Widget*>(name))
        return found;
    throw std::runtime_error("no child named " + name.toStdString());
}

/// A left click in the middle of a widget.
void click(QWidget* widget);

/// Tabs the focus onto `button` and presses `key` where a user's press arrives, at the focused widget; answers the
/// object names of the push buttons of its window that it clicked.
QStringList pressOnFocused(QWidget* button, Qt::Key key);

/// Sends a mouse move with the given buttons held, whatever is under the real pointer.
void moveMouse(QWidget* widget, QPoint position, Qt::MouseButtons held = Qt::NoButton);

/// Presses the left button at the first point, moves through the others and releases at the last.
void drag(QWidget* widget, const QList<QPoint>& path);

/// The note that the fading notice shows, if it is visible.
std::optional<Note> fadingNote();

} // namespace fixtures
