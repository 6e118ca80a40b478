#pragma once

#include "ui/window/document_state.h"

#include <QList>
#include <QStringList>

class QImage;
class QSlider;

namespace ui {

/// What the page adapters ask of the window beyond IEditorHub. CMainWindow implements it.
class PageHost
{
public:
    // For the crop dialog

    /// Takes the cut picture and the seven values of the crop dialog.
    virtual void applyCut(const QImage& picture, const QList<double>& values) = 0;

    // For the HDR source picker

    virtual void disableToolBar(bool disabled) = 0;
    virtual void setClearHDRAllActEnabled(bool enabled) = 0;

    // For the ticks on the film strip: HDR sources and collage photos alike

    virtual void clearGouGouList() = 0;
    virtual void cancelSingleGouGou(const QString& path) = 0;

    // For the collage

    virtual void setIfImageJoint(CollageLayout layout) = 0;
    /// Hands the photos of the film strip that have these paths to the current layout.
    virtual void setSpliceChooseLabel(const QStringList& paths) = 0;
    virtual void setToolBarForSplice(bool zoomable) = 0;

    // For colour splash, which zooms by steps of the window's slider

    virtual QSlider* getZoomSlider() const = 0;

    // For sharing and the info menu

    /// False locks the window while a sign-in is under way.
    virtual void setShareEnabled(bool enabled) = 0;
    virtual void showSettings() = 0;

protected:
    ~PageHost() = default;
};

} // namespace ui
