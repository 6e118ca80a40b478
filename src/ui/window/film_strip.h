#pragma once

#include "ui/window/strip_model.h"
#include "ui/window/window_parts.h"

#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>

class ActionLabel;
class CBigThumbnailWidget;

namespace ui {

/// The row of tiles along the bottom of the window: one for each entry of its model, filled with thumbnails at a steady
/// pace. Everything outside knows a tile by its path, so nothing can hold on to one that has been closed.
class FilmStrip : public QObject
{
    Q_OBJECT

public:
    explicit FilmStrip(const Ground& ground);

    const StripModel& model() const { return m_model; }

    /// Null for a path that is not in the strip. Tiles are made a few at a time, and this one at once if need be.
    ActionLabel* tile(const QString& path);
    QImage thumbnail(const QString& path) const;

    void append(const QStringList& paths);
    void remove(const QString& path);
    void clear();

    /// Makes a tile the current one, the only one drawn so, and scrolls it into view. An empty path stands for none.
    void setCurrent(const QString& path);
    /// Draws a tile as setCurrent() does, but leaves the current photo as it is: for a page that imports none.
    void showChosen(const QString& path);

    /// Draws the sources of a merged picture as current.
    void showAsMerged(const QStringList& paths);

    void setRawOnly(bool rawOnly);
    void refreshThumbnail(const QString& path) { m_model.refresh(path); }

    /// No thumbnail is asked for while paused.
    void setPaused(bool paused);

    void showBottomWidget(bool shown);
    void scrollToEnd();

signals:
    void tileClicked(const QString& path);
    void closeRequested(const QString& path);
    void thumbnailArrived(const QString& path);
    /// The button that shows and hides the strip was pressed.
    void toggleRequested();
    /// Photos came or went, or another one became current.
    void modelChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ActionLabel* tileAt(int index);
    void makeWaitingTiles();
    ActionLabel* makeTile(const QString& path);
    void placeTiles();
    void fitContent();
    void updateArrows();
    /// Whether the tile at an index keeps its thumbnail at the size it came in.
    std::function<bool(int index)> keepsThumbnail() const;
    void keepThumbnailsNearView();
    void iconTimerLoop();
    void onIPClientUpdateIcon(int id, const QImage& thumbnail, int error, int sourceWidth, int sourceHeight);
    void showThumbnail(int id, const QImage& thumbnail, const QImage& shown, QSize sourceSize);
    /// Told the new width of the tile whose thumbnail is arriving.
    void onItemWidthChange(int width);
    void onShowBig(bool show, ActionLabel* tile);
    void hidePreview();
    void prepareDrag(ActionLabel* tile);
    /// A tile is dragged into a collage, and only on its page.
    bool offersDrag() const { return m_ground.state.page() == Page::Collage; }

    const Ground m_ground;
    StripModel m_model;
    std::vector<ActionLabel*> m_tiles; ///< of the model's first entries

    QWidget* m_content;
    int m_tilesWidth = 0; ///< of the tiles shown
    CBigThumbnailWidget* m_preview;
    QPointer<ActionLabel> m_hovered;
    QTimer m_pace;
    QTimer m_making;
    QTimer m_trimming;
    QThreadPool m_scaling;
    QSet<QString> m_askedAgain;    ///< tiles whose thumbnail went and is asked for again
    std::optional<int> m_arriving; ///< the index of the tile that is taking its thumbnail
};

} // namespace ui
