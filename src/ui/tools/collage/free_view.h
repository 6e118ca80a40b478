#pragma once

#include "ui/tools/collage/collage_canvas.h"
#include "ui/tools/collage/free_scene.h"

#include <QHash>
#include <QRandomGenerator>

#include <functional>
#include <optional>

/// The canvas of the free collage: photos anywhere on a background, each turned, scaled and framed on its own.
class CSpliceFreeView : public ui::SceneCollage
{
    Q_OBJECT

public:
    CSpliceFreeView(QWidget* parent, IEditorHub& hub);
    ~CSpliceFreeView() override;

    CSpliceFreeGraphScene* scene() const { return m_scene; }

    /// Makes the places and tilts of new photos repeatable.
    void seed(quint32 value) { m_random.seed(value); }

    void setBackGroundColor(const QColor& colour);
    void setBackGroundImage(const QImage& picture);

    /// The frame of the topmost selected photo.
    std::optional<ui::PhotoFrame> selectedFrame() const;

    // These apply to all selected photos.
    void setFramId(int id);
    void setFramWidth(int width);
    void setRoundAngValue(int percent);
    /// A colour takes the place of a picture frame. It is on trial until settleFrameColour().
    void setRoundAngColor(const QColor& colour);

    /// Keeps the colour on trial, or gives each photo back the frame that it had before.
    void settleFrameColour(bool restore);

    /// Arranges the photos by the next of the stored layouts for their number.
    void setRandomArrange();

    QImage getCurrentImage() override;
    void setFitScale(int width, int height) override;

signals:
    /// Other photos are selected, or they have been given another picture frame.
    void signalFramAndRoundValue();

protected:
    void addScene(const QImage& image, const QString& path) override;
    void removeItem(const QString& path) override;
    /// Every click on the film strip counts as a change here, even one that is refused.
    void refused() override { setUnsavedFlag(true); }
    /// Taking out a photo is a change like any other here, the last one included.
    bool emptiedIsUnsaved() const override { return true; }

private:
    void changeFrames(const std::function<void(ui::PhotoFrame&)>& change);
    void markChanged();
    /// Fits the area to the host and its background; with `rescale` the photos keep their places in it.
    void refit(bool rescale);

    CSpliceFreeGraphScene* m_scene;
    QRandomGenerator m_random{QRandomGenerator::global()->generate()};
    QHash<QString, ui::PhotoFrame> m_framesBeforeTrial; ///< by path
    QSize m_room;
    int m_nextVariant = 1;
};
