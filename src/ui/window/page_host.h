#pragma once

#include "ui/window/document_state.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <utility>

class QSlider;

namespace ui {

// What the page adapters ask of the window beyond IEditorHub: one small interface for each tool that asks anything.
// Each adapter keeps only its own; CMainWindow implements them all, as PageHost.

/// For the crop dialog.
class CropHost
{
public:
    /// Takes the cut picture and the seven values of the crop dialog.
    virtual void applyCut(const QImage& picture, const QList<double>& values) = 0;

protected:
    ~CropHost() = default;
};

/// For the HDR source picker.
class HdrHost
{
public:
    virtual void disableToolBar(bool disabled) = 0;
    virtual void setClearHDRAllActEnabled(bool enabled) = 0;
    /// Takes the tick off the source's tile in the film strip.
    virtual void cancelSingleGouGou(const QString& path) = 0;

protected:
    ~HdrHost() = default;
};

/// For the collage, whose joint and free layouts take their photos from the ticked tiles of the film strip.
class CollageHost
{
public:
    virtual void clearGouGouList() = 0;
    virtual void cancelSingleGouGou(const QString& path) = 0;
    virtual void setIfImageJoint(CollageLayout layout) = 0;
    /// Hands the photos of the film strip that have these paths to the current layout.
    virtual void setSpliceChooseLabel(const QStringList& paths) = 0;
    virtual void setToolBarForSplice(bool zoomable) = 0;
    /// The film strip's current photo for a cell of the template, as its tile would be dragged: its thumbnail and its
    /// path, which the strip then draws as current. A null picture when there is none.
    virtual std::pair<QImage, QString> photoForCell() = 0;

protected:
    ~CollageHost() = default;
};

/// For colour splash, which zooms by steps of the window's slider.
class SplashHost
{
public:
    virtual QSlider* getZoomSlider() const = 0;
    /// Adds photos dropped on the view; into an empty strip the first is imported at once.
    virtual void onDropUpdateforColorSplesh(const QStringList& paths) = 0;

protected:
    ~SplashHost() = default;
};

/// For sharing and the info menu.
class ServicesHost
{
public:
    /// False locks the window while a sign-in is under way.
    virtual void setShareEnabled(bool enabled) = 0;
    virtual void showSettings() = 0;

protected:
    ~ServicesHost() = default;
};

/// All of them, as the window implements them.
class PageHost : public CropHost, public HdrHost, public CollageHost, public SplashHost, public ServicesHost
{
protected:
    ~PageHost() = default;
};

} // namespace ui
