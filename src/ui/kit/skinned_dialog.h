#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QRect>

#include <optional>

namespace ui {

/// A frameless dialog whose background is a skin picture, and which is dragged by any free spot unless it says
/// otherwise.
class SkinnedDialog : public QDialog
{
    Q_OBJECT

public:
    /// The dialog is fixed at the size of the picture. With Qt::Popup as `type` it is a drop-down menu: it takes the
    /// focus when shown, is not dragged, and Up and Down move the focus among its buttons, which must take it by Tab.
    /// It is no Qt pop-up, which would swallow the press that closes it: it closes when it loses the focus, so a
    /// click elsewhere still acts. A click on the button that opened it closes it as well: it is not shown again at
    /// once.
    SkinnedDialog(const QString& background, QWidget* parent, Qt::WindowType type = Qt::Dialog);

    void setBackground(const QString& name);

    /// How a press on a free spot moves the dialog.
    struct Dragging {
        bool allowed = true;
        int gripHeight = 0;          ///< only a press this near the top starts a drag; 0 for anywhere
        bool keptOnDesktop = false;  ///< the whole dialog stays on the desktop
        QList<QRect> stopAreas = {}; ///< the pointer over one of these ends the drag
        int bottomMargin = -1;       ///< the pointer this near the screen's available height holds the dialog still
    };
    void setDragging(const Dragging& dragging) { m_dragging = dragging; }

    /// A dialog opens in the middle of the main window, as often as it is shown.
    void setVisible(bool visible) override;
    /// Whether losing the focus closed the drop-down a moment ago: the press that took the focus is not a call to
    /// open it again.
    bool justLostFocus() const;

public slots:
    void onSwitchThemeSignal() { update(); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// Presses the push button that has the focus when `event` is Return or Enter, which its buttons leave to the
    /// dialog when they are not auto-default; answers whether it did. The dialog's own answer to those keys, and its
    /// default button, are for when no push button has the focus.
    bool pressFocusedButton(const QKeyEvent* event);
    /// The widget that Tab reaches first, which Qt gives the focus when the dialog opens; none when nothing takes it.
    QWidget* firstToTakeFocus() const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void closeDropDown();
    void centreOnWindow();

    QString m_background;
    bool m_dropDown;
    QElapsedTimer m_closedByFocus; ///< since the drop-down last closed for losing the focus
    Dragging m_dragging;
    std::optional<QPoint> m_dragOffset; ///< set during a drag
};

} // namespace ui
