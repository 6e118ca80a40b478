#pragma once

#include "imaging/core/splice_param.h"

#include <QWidget>

#include <optional>

class CSpliceNavigation;
class IEditorHub;
class QPushButton;
class QSlider;

namespace ui {

/// A few photo tools that float over the collage until they lose the focus. They live inside the window, so that their
/// place and their focus do not depend on the window manager.
class FloatingTools : public QWidget
{
    Q_OBJECT

public:
    /// Shows it where it last stood, with the focus.
    void popUp();

protected:
    /// It is dragged by the top `gripHeight` pixels.
    FloatingTools(QWidget* parent, IEditorHub& hub, const QString& background, int gripHeight);

    QPushButton* addButton(const char* objectName, const QRect& area, const QString& caption);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void moveWithinParent(QPoint position);

    IEditorHub& m_hub;
    QString m_background;
    int m_gripHeight;
    std::optional<QPoint> m_grip;
};

} // namespace ui

/// The tools for the photo in a cell of a template.
class CSpliceToolDialog : public ui::FloatingTools
{
    Q_OBJECT

public:
    CSpliceToolDialog(QWidget* parent, IEditorHub& hub);

    /// Shows a cell without changing it.
    void initSpliceTool(const IPE::spliceParam& cell);

    CSpliceNavigation* navigation() const { return m_navigation; }

private:
    CSpliceNavigation* m_navigation;
    QSlider* m_zoomSlider;
};

/// The tools for a photo of the joint strip.
class CSpliceJointDialog : public ui::FloatingTools
{
    Q_OBJECT

public:
    CSpliceJointDialog(QWidget* parent, IEditorHub& hub);

signals:
    void signalDeleteItem();
    void signalLeftAndRight();
    void signalLeftRotate();
    void signalRightRotate();
    void signalUpAndDown();
};
