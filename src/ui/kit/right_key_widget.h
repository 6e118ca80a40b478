#pragma once

#include <QDialog>

/// The one-button pop-up that offers to copy the picture under a right click.
class CRightKeyWidget : public QDialog
{
    Q_OBJECT

public:
    explicit CRightKeyWidget(QWidget* parent);

    /// Opens with the top-left corner at a global position.
    void show(const QPoint& position);

    /// Being dismissed is not a refusal.
    void reject() override { accept(); }

signals:
    void signalCopyImage();
};
