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

    /// Previous (-1) or Next (1).
    bool canStep(int direction) const;
    void step(int direction);

private:
    bool mayChange() const;
    /// With `pageAsks`, the colour-splash and text pages ask their own question, which remembers no folder.
    void changeAfterAsking(const QString& path, bool pageAsks);
    void onChangeImage(const QString& path);
    void oncloseThumnail(const QString& path);
    void onThumbnail(const QString& path);
    void showPlaceholder(const QString& path);

    const Ground m_ground;
    const Parts m_parts;
    bool m_importFirst = false;
    QString m_lastChosen; ///< the photo last made current, which the collage page keeps no more
};

} // namespace ui
