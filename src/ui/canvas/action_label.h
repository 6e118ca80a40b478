#pragma once

#include <QImage>
#include <QLabel>
#include <QSet>

#include <optional>

class IEditorHub;
class QDrag;
class QPushButton;

/// A tile of the film strip. Its owner sets the properties "src_path", "src_positionNumbers", "src_width" and
/// "src_height". Hovering, closing and a new width are announced through CSignalPool.
class ActionLabel : public QLabel
{
    Q_OBJECT

public:
    /// `format` is the file's suffix in upper case. The tile asks the window nothing; its owner tells it what it needs.
    ActionLabel(QWidget* parent, IEditorHub* hub, const QString& format);

    QString getFormat() const { return m_format; }
    QString path() const { return property("src_path").toString(); }
    QString getFileName() const;

    /// Takes a thumbnail, null for a file that cannot be read, and fits the tile's width to it.
    void updateImg(const QImage& thumbnail);
    /// As above, with `shown` the answer of fitted() for this tile's screen.
    void updateImg(const QImage& thumbnail, const QImage& shown);
    /// The thumbnail at the size that a tile shows it on a screen of `pixelRatio`. Safe on any thread.
    static QImage fitted(const QImage& thumbnail, qreal pixelRatio);
    /// The thumbnail at the size it came in.
    QImage getIconimg() const { return m_thumbnail; }

    /// Lets the thumbnail at the size it came in go, keeping what the tile shows, unless the tile is current or
    /// marked; true when it went. updateImg() brings it back.
    bool letThumbnailGo();
    /// Whether letThumbnailGo() took the thumbnail, which has not come back since.
    bool hasLetThumbnailGo() const { return m_letGo; }

    /// A current tile makes its path the program's current one. `merged` marks it as a source of the HDR picture.
    void updateBackground(bool notCurrent, bool merged);
    bool isCurrent() const { return m_current; }

    bool getIsSelectedForMergeHdr() const { return m_selectedForMerge; }
    void setIsSelectedForMergeHdr(bool selected);
    bool getIsSelectedForImageJoint() const { return m_selectedForCollage; }
    void setIsSelectedForImageJoint(bool selected);

    /// Whether a drag may start from the tile, which is so only where a collage can take it. Off at first.
    void setOffersDrag(bool offers) { m_offersDrag = offers; }
    /// What a drag that starts on this tile carries along; the owner answers allPress() with these two.
    void setScrollBarValue(int value) { m_stripScroll = value; }
    int scrollBarValue() const { return m_stripScroll; }
    void setm_set(ActionLabel* tile, const QSet<ActionLabel*>& currentTiles, int count, int canvasWidth,
                  int canvasHeight);

public slots:
    void onSwitchThemeSignal() { update(); }

signals:
    /// A click: the left button was released over the tile.
    void pressClicked();
    /// The left button went down.
    void allPress();
    /// A drag is ready; the receiver runs it or lets it be.
    void dragImage(QDrag* drag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool isMarked() const { return m_selectedForMerge || m_selectedForCollage || (m_merged && m_current); }
    void refresh();
    void makeCloseButton();
    void offerDrag();

    QString m_format;
    QImage m_thumbnail;
    QImage m_shown; ///< the thumbnail at the size of the tile
    bool m_arrived = false;
    bool m_letGo = false;
    bool m_current = false;
    bool m_hovered = false;
    bool m_merged = false;
    bool m_selectedForMerge = false;
    bool m_selectedForCollage = false;
    bool m_pressed = false;
    bool m_offersDrag = false;
    std::optional<QPoint> m_dragOrigin;
    int m_stripScroll = 0;
    int m_draggedTiles = 1;
    QPushButton* m_close = nullptr;
};
