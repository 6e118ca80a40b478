#pragma once

#include <QDialog>

#include <optional>

namespace ui {

/// A frameless dialog whose background is a skin picture, and which is dragged by any free spot.
class SkinnedDialog : public QDialog
{
    Q_OBJECT

public:
    /// The dialog is fixed at the size of the picture. With Qt::Popup as `type` it is not dragged, closes at a press
    /// outside, and Up and Down move the focus among its buttons, which must take it by Tab.
    SkinnedDialog(const QString& background, QWidget* parent, Qt::WindowType type = Qt::Dialog);

    void setBackground(const QString& name);

public slots:
    void onSwitchThemeSignal() { update(); }

protected:
    /// A dialog opens in the middle of the main window, as often as it is shown.
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_background;
    std::optional<QPoint> m_dragOffset; ///< set during a drag that the window system has not taken over
    bool m_moveOffered = false;         ///< to the window system, in this drag
};

} // namespace ui
