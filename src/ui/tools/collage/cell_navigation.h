#pragma once

#include "imaging/core/splice_param.h"
#include "ui/tools/collage/cell_frame.h"

#include <QWidget>

/// A small picture of a cell's photo with a frame over it, by which the user chooses what the cell shows.
class CSpliceNavigation : public QWidget
{
    Q_OBJECT

public:
    explicit CSpliceNavigation(QWidget* parent);

    /// Emits nothing.
    void setNavigationImage(const IPE::spliceParam& cell);

    void setZoomValue(int percent);
    /// `degrees` is 90 or -90.
    void setRotate(int degrees);
    void setFlip(bool leftRight);
    void deleteSpliceView();

signals:
    /// The cell is not `filled` when the user has emptied it.
    void cellEdited(const IPE::spliceParam& cell);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPhoto();
    /// Sends the cell; a drag sends its previews cut to whole photo pixels.
    void doSplice(bool nearestPixel = true);
    void switchCursor(QPoint position);

    IPE::spliceParam m_param;
    QImage m_showImage;
    ui::CellFrame m_frame;
    ui::CellFrame::Zone m_grabbed = ui::CellFrame::Zone::None;
    QPoint m_pressPos;
    QRect m_frameAtPress;
};
