#pragma once

#include <QWidget>

#include <optional>

class QLabel;

/// The title bar of a frameless window: an icon, a title and a close area. It expects to lie 5 pixels inside the
/// window's corner, and moves and closes that window itself.
class CTitleBar : public QWidget
{
    Q_OBJECT

public:
    CTitleBar(QWidget* window, const QString& title);

    void setTitleBarName(const QString& title);
    void setCloseBtVisible(bool visible);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void createTitleBar(const QString& title);

    QLabel* m_pCloseButton = nullptr;
    QLabel* m_pTitleLabel = nullptr;
    std::optional<QPoint> m_dragOffset;
};
