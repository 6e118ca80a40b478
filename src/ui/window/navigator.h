#pragma once

#include "ui/window/window_parts.h"

namespace ui {

/// Changes which photo of the film strip is being edited: by a click, by Previous and Next, and by closing a tile.
class Navigator
{
public:
    /// What it works with, all of which outlives it.
    struct Parts {
        DocumentState& state;
        IPE::CIPClient& client;
        CRenderViewWidget& canvas;
        CAdjustmentWidget& host;
        FilmStrip& strip;
        SelectionMarks& marks;
        MergeSources& sources;
        Workspace& workspace;
        ViewTools& view;
        SaveFlow& saving;
        ResultRouter& results;
    };

    explicit Navigator(Parts parts);

    /// Makes a photo current and imports it, dropping whatever edits there are.
    void changImage(const QString& path);

    /// Imports the strip's first photo when its thumbnail arrives, unless another has been chosen by then.
    void importFirstWhenReady();

    /// Previous (-1) or Next (1).
    bool canStep(int direction) const;
    void step(int direction);

private:
    bool mayChange() const;
    void changeAfterAsking(const QString& path);
    void onChangeImage(const QString& path);
    void oncloseThumnail(const QString& path);
    void onThumbnail(const QString& path);
    void showPlaceholder(const QString& path);

    const Parts m_parts;
    bool m_importFirst = false;
};

} // namespace ui
