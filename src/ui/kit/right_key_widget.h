#pragma once

#include <QDialog>

/// The one-button pop-up that offers to copy the picture under a right click. It is an ordinary window that closes
/// once it loses the focus, so the click that takes the focus away still reaches what it was aimed at.
class CRightKeyWidget : public QDialog
{
    Q_OBJECT

public:
    explicit CRightKeyWidget(QWidget* parent);

    /// Opens with the top-left corner at a global position, or moves there when it is open already.
    void show(const QPoint& position);

    /// Being dismissed is not a refusal.
    void reject() override { accept(); }

signals:
    void signalCopyImage();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPushButton* m_pCopyButton;
};
