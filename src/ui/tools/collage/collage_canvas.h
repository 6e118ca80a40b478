#pragma once

#include <QGraphicsView>

class IEditorHub;
class QMimeData;

namespace ui {

enum class SpliceMode { Template = 0, Joint = 1, Free = 2 };

inline constexpr QColor kCollageSelectionColour(255, 120, 0);

/// The local picture files among the URLs of a drop.
QStringList droppedPhotoFiles(const QMimeData& data);

/// Drags a small copy of `photo` from `source`, and returns when it has been dropped or given up.
void dragPhoto(QWidget* source, const QImage& photo, const QString& text = {});

/// What the canvases of the three collage layouts have in common.
class CollageCanvas : public QWidget
{
    Q_OBJECT

public:
    CollageCanvas(QWidget* parent, IEditorHub& hub);

    virtual bool hasPhotos() const = 0;
    virtual QStringList getImagePaths() const = 0;

    /// The collage at full size, without selection marks; null while it has no photo.
    virtual QImage getCurrentImage() = 0;

    /// Takes all photos out.
    virtual void clearData() = 0;

    /// Takes the size of the host.
    virtual void setFitScale(int width, int height) = 0;

    virtual void hideToolDialog() {}

    /// True while there are photos, and changes that have not been saved.
    bool getIsSave() const { return m_unsaved && hasPhotos(); }
    void setIsSave(bool unsaved);

    /// After a failure the changes still count as unsaved.
    [[nodiscard]] bool save(const QString& path, int quality, QString* error = nullptr);

signals:
    void signalIsNull(bool empty);

protected:
    IEditorHub& hub() const { return m_hub; }
    /// Tells the window nothing.
    void setUnsavedFlag(bool unsaved) { m_unsaved = unsaved; }

private:
    IEditorHub& m_hub;
    bool m_unsaved = false;
};

} // namespace ui

/// The view of the joint and free layouts. It reports presses and dropped files, and passes both on to its scene.
class CSpliceJointGraphView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CSpliceJointGraphView(QWidget* parent);

signals:
    void signalDragImageList(const QStringList& paths);
    void signalPress();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

namespace ui {

/// A layout that is drawn by a graphics scene, and whose photos are put in and taken out by clicks on the film strip.
class SceneCollage : public CollageCanvas
{
    Q_OBJECT

public:
    enum class Outcome { Added, Removed, Refused };
    static constexpr int kMostPhotos = 9;

    SceneCollage(QWidget* parent, IEditorHub& hub);

    /// Adds the photo, or takes it out when it is in already. One too many is refused with a notice.
    Outcome getClickedImage(const QImage& image, const QString& path);

    bool hasPhotos() const override { return !m_paths.isEmpty(); }
    QStringList getImagePaths() const override { return m_paths; }
    void clearData() override;

    CSpliceJointGraphView* graphicsView() const { return m_view; }

signals:
    /// The user has deleted a photo on the canvas, so its tile should lose its tick.
    void photoDeleted(const QString& path);

protected:
    virtual void addScene(const QImage& image, const QString& path) = 0;
    virtual void removeItem(const QString& path) = 0;
    /// A photo too many was clicked.
    virtual void refused() {}
    /// Whether taking out the last photo still marks the window as holding unsaved changes.
    virtual bool emptiedIsUnsaved() const { return false; }

    void deletePhoto(QString path);

    /// Draws `area` of the scene over the whole of `ground`.
    QImage renderScene(QImage ground, const QRectF& area);

private:
    void takeOut(const QString& path);

    CSpliceJointGraphView* m_view;
    QStringList m_paths; ///< in the order in which they were added
};

} // namespace ui
