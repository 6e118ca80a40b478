#pragma once

#include "platform/material_kind.h"

#include <QImage>
#include <QObject>

class ActionLabel;
class CSourceThumbnaiWidget;

/// Lets widgets that do not know each other broadcast a few events. For the window's thread only.
class CSignalPool : public QObject
{
    Q_OBJECT

public:
    static CSignalPool* getSingleton();

    void emitThemeChanged(bool gray) { emit themeChanged(gray); }
    void emitClearFocus() { emit signalClearFocus(); }
    void emitItemWidthChange(int width) { emit signalItemWidthChange(width); }
    void emitCurrentImageChangeForEffect(const QImage& image) { emit signalCurrentImageChangeForEffect(image); }
    void emitShowThumbnailSelectF(CSourceThumbnaiWidget* tile, UpdateModelType kind)
    {
        emit signalShowThumbnailSelectF(tile, kind);
    }
    void emitShowBig(bool show, ActionLabel* tile) { emit signalShowBig(show, tile); }
    void emitShowActNewBuild(bool hasPicture) { emit signalShowActNewBuild(hasPicture); }
    void emitOncloseThumnail(ActionLabel* tile) { emit signalOncloseThumnail(tile); }

signals:
    void themeChanged(bool gray);
    void signalClearFocus();
    /// A film-strip tile took a new picture.
    void signalItemWidthChange(int width);
    void signalCurrentImageChangeForEffect(const QImage& image);
    /// A downloadable-resource tile was clicked.
    void signalShowThumbnailSelectF(CSourceThumbnaiWidget* tile, UpdateModelType kind);
    /// A film-strip tile wants its large preview shown or hidden.
    void signalShowBig(bool show, ActionLabel* tile);
    /// Whether the active collage layout holds a picture.
    void signalShowActNewBuild(bool hasPicture);
    void signalOncloseThumnail(ActionLabel* tile);

private:
    CSignalPool() = default;
};
