#pragma once

#include <QPointer>
#include <QWidget>

namespace ui {

/// Shows which control has the keyboard focus: a frame in the accent colour, lined with the colour of text on the
/// accent so that it shows on every face, laid over the control once the keyboard has moved the focus, and gone again
/// when the pointer presses. Most controls are pictures, and their faces have no focused state of their own. A control
/// that the keyboard reaches in a scrolling panel is scrolled into view.
class FocusFrame : public QObject
{
    Q_OBJECT

public:
    /// Follows the focus in every window of the application, for as long as the application lives.
    static void install();

    /// The frame as it stands now; null when none is shown.
    static QWidget* shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusFrame(QObject* parent) : QObject(parent) {}

    void follow(QWidget* control);
    void hide();

    bool m_keyPressed = false; ///< since the last press of the pointer
    bool m_byKeyboard = false;
    QPointer<QWidget> m_frame;
};

} // namespace ui
