#pragma once

#include "ui/window/window_parts.h"

namespace ui {

/// Changes which photo of the film strip is being edited: by a click, by Previous and Next, and by closing a tile.
class Navigator
{
public:
    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        FilmStrip& strip;
        SelectionMarks& marks;
        Workspace& workspace;
        ViewTools& view;
        SaveFlow& saving;
        ResultRouter& results;
    };

    Navigator(const Ground& ground, Parts parts);

    /// Makes a photo current and imports it, dropping whatever edits there are.
    void changImage(const QString& path);

    /// Imports the strip's first photo when its thumbnail arrives, unless another has been chosen by then.
    void importFirstWhenReady();

    /// Previous (-1) or Next (1). On the template collage they choose the photo for its cells, and import none.
    bool canStep(int direction) const;
    void step(int direction);

    /// The photo that the template collage puts into a cell from the keyboard, which is then drawn as current: the one
    /// chosen there by Previous and Next, else the one last made current, else the first. Empty on other pages.
    QString photoForCells();

private:
    bool mayChange() const;
    /// With `pageAsks`, the colour-splash and text pages ask their own question, which remembers no folder.
    void changeAfterAsking(const QString& path, bool pageAsks);
    void onChangeImage(const QString& path);
    void oncloseThumnail(const QString& path);
    void onThumbnail(const QString& path);
    void showPlaceholder(const QString& path);
    bool fillsCells() const;
    /// Where Previous or Next leads on the template collage; the first press leads to the photo a cell would take.
    QString cellPhotoAfter(int direction) const;
    QString cellPhotoUnchosen() const;
    void chooseForCells(const QString& path);

    const Ground m_ground;
    const Parts m_parts;
    bool m_importFirst = false;
    QString m_lastChosen; ///< the photo last made current, which the collage page keeps no more
    QString m_forCells;   ///< chosen on the template collage, and drawn as current there
};

} // namespace ui
