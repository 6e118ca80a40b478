#pragma once

#include "imaging/core/splice_param.h"
#include "ui/tools/collage/collage_canvas.h"

class CSpliceToolDialog;

/// The canvas of a template collage. It keeps the cells, asks for them to be rendered and shows the result. Cells are
/// addressed by their index in the list, from 1; 0 stands for none.
class CSpliceView : public ui::CollageCanvas
{
    Q_OBJECT

public:
    /// The cell tools float in `parent`.
    CSpliceView(QWidget* parent, IEditorHub& hub);

    /// Installs a template and carries the photos over, as far as it has room. An empty list empties the canvas.
    void setTemplateMap(const QList<IPE::spliceParam>& records);
    void setBackgroundTexture(const QColor& colour);

    /// Puts a photo into a cell, if there is one with that index.
    void getClickedImage(const QImage& image, const QString& path, int index);

    /// Puts a photo into a cell as a drop of its film-strip tile does.
    void dropPhoto(const QImage& image, const QString& path, int index);

    /// Moves a photo to another cell; one that is there takes its place.
    void movePhoto(int from, int to);

    /// Drops the rendering, the selection and the size; the cells stay.
    void clearView();

    /// The topmost cell at a position that takes photos.
    int getImageID(QPoint position) const;
    const QList<IPE::spliceParam>& cells() const { return m_cells; }

    bool hasPhotos() const override;
    QStringList getImagePaths() const override;
    QImage getCurrentImage() override { return hasPhotos() ? m_resultImage : QImage(); }
    /// The last rendering, also of a template without photos.
    QImage renderedImage() const { return m_resultImage; }
    void clearData() override;
    void setFitScale(int width, int height) override;
    void hideToolDialog() override;

public slots:
    void onUpdateSpliceImage(int commandId, const QImage& image);

signals:
    /// Return or Space on a cell that has the focus asks for the film strip's current photo, to be given to
    /// dropPhoto().
    void photoWanted(int index);
    /// A cell has taken the focus, for the film strip to show the photo that it would take.
    void cellFocused();
    /// To be answered with onUpdateSpliceImage().
    void renderRequested(const QList<IPE::spliceParam>& cells, int commandId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void doSplice(const IPE::spliceParam& cell);
    void select(int index);
    void commit(int commandId);
    void requestRendering(int commandId);
    void refit();
    QRect areaOf(const IPE::spliceParam& cell) const;
    /// Gives each cell that takes photos a stop of the Tab chain, over its area.
    void makeCellStops();

    CSpliceToolDialog* m_toolDialog;
    QList<IPE::spliceParam> m_cells;
    QList<IPE::spliceParam> m_emptyCells;        ///< the template as it was read
    QList<std::pair<int, QWidget*>> m_cellStops; ///< of the cells by index, in the order of the list
    QColor m_backgroundColor = Qt::white;
    QImage m_resultImage;
    QImage m_showImage; ///< the result at the size of the widget, made when it is first painted
    QSize m_room;
    QSizeF m_canvasSize{0, 0}; ///< of the installed template; empty after clearView()
    double m_scale = 1;
    int m_editId;
    int m_selected = 0;
    int m_pressedCell = 0;
    QPoint m_pressPos;
};
