#pragma once

#include "platform/tool_page.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

class QWidget;

namespace ui {

class MergePicker;

using Page = IPE::E_TOOL_PAGE;

/// What the window needs of a tool. Each tool has one adapter in pages/, which builds its widgets, connects them to the
/// canvas and the engine client, and overrides what applies to it. Questions, workers, the busy state and the bars are
/// the window's business, and it keeps the document's modified and to-apply flags across enter, leave and reset.
class ToolPage
{
public:
    virtual ~ToolPage() = default;

    /// The panel for the right-hand column, which adopts it and enables it while there is a picture to work on.
    virtual QWidget* panel() = 0;

    /// The page has become current; its workers do not exist yet.
    virtual void enter(Page /*from*/) {}
    virtual void leave(Page /*to*/) {}

    /// Back to the default settings and an empty history: for a new picture, after an apply and after a crop.
    virtual void reset() {}

    /// The file is about to be imported. Sent to every page.
    virtual void pictureChosen(const QString& /*path*/) {}

    /// A merge of exposures has become the picture; follows reset(). Sent to every page.
    virtual void pictureMerged() {}

    /// Replaces the reduced picture behind the histogram; a null one blanks it. Sent to every page.
    virtual void showPreview(const QImage& /*picture*/) {}

    /// One step through the page's history; true when no further step remains in that direction.
    virtual bool undo() { return false; }
    virtual bool redo() { return false; }

    /// Forgets the history but keeps the settings: a crop on the RAW and HDR pages.
    virtual void clearHistory() {}

    /// Whether the page has resized the working picture, which a discard must take back.
    virtual bool holdsResize() const { return false; }

    /// The zoom or the rotation is about to change.
    virtual void viewChanging() {}

    /// Ends eyedropper picking.
    virtual void leavePicking() {}

    /// Whether the canvas may show its effect-strength slider.
    virtual bool showsBlendSlider() const { return false; }

    /// Hides the floating editors and lists of the page.
    virtual void closePopups() {}

    /// The left button went down somewhere in the program while this page is current.
    virtual void pressedAt(QPoint /*globalPosition*/) {}

    /// A press reached the window itself: fields being edited should settle.
    virtual void windowPressed() {}

    /// Background work rests while a file dialog is open.
    virtual void setPaused(bool /*paused*/) {}
};

/// The HDR page collects the sources of a merge in a picker, which it embeds in the canvas.
class MergePage : public ToolPage
{
public:
    virtual MergePicker& sourcePicker() = 0;
};

/// A page that keeps its picture in a view of its own, which takes the place of the canvas.
class ViewPage : public ToolPage
{
public:
    /// The window adopts the view and shows it while the page is current.
    virtual QWidget* view() = 0;

    /// Cheap; asked whenever the bars are brought up to date.
    virtual bool hasPicture() const = 0;

    /// The finished picture at full size, null without one.
    virtual QImage picture() = 0;

    /// The picture without this page's edits, turned and cropped as the view shows it.
    virtual QImage sourcePicture() { return {}; }

    /// Starts afresh on `picture`; a null one empties the view.
    virtual void setPicture(const QImage& picture) = 0;

    /// A file is on its way: drop the edits and show its thumbnail, which may be null.
    virtual void showLoading(const QImage& /*thumbnail*/) {}

    /// Whether the film strip holds photos, of which an empty view may tell to choose one.
    virtual void setPhotosInStrip(bool /*photos*/) {}

    /// The picture just set is a collage, so no source file's metadata belongs to it.
    virtual void markAsCollage() {}

    /// Writes picture() and tells whether that worked; the window shows the notice and clears its modified mark. The
    /// page takes the JPEG quality from the settings. On failure `error` says why.
    virtual bool save(const QString& path, QString* error) = 0;
    /// The same, for the save that the page's own question before leaving it asked for.
    virtual bool saveAnswering(const QString& path, QString* error) { return save(path, error); }

    virtual void copy() = 0;

    /// The view reports the zoom it ends up with through IEditorHub::setZoomSliderValue.
    virtual void setZoom(double /*zoom*/) {}
    virtual void zoomToFit() {}
    virtual void zoomToOriginal() { setZoom(1.0); }
};

/// Colour splash turns, crops and compares its own picture.
class SplashPage : public ViewPage
{
public:
    virtual void rotate(bool clockwise) = 0;

    /// The composited picture at working size: for the crop dialog, full screen and compare.
    virtual QImage workingPicture() = 0;

    /// The full-colour picture that compare shows beside it.
    virtual QImage colourPicture() = 0;

    /// Takes the seven values of the crop dialog.
    virtual void crop(const QList<double>& values) = 0;

    /// What the canvas showed last and where, to be shown until the picture has been prepared.
    virtual void showPlaceholder(const QImage& /*picture*/, QPoint /*position*/) {}
};

/// A collage takes its photos from the film strip. setPicture is only ever given a null picture: it empties all three
/// layouts and the panel's photo list.
class CollagePage : public ViewPage
{
public:
    enum class Offer { Added, Removed, Refused };

    /// Joint and free layouts: adds the photo, or takes it out when it is in already.
    virtual Offer togglePhoto(const QImage& thumbnail, const QString& path) = 0;

    /// Template layout: puts the photo into a cell, counted from 1.
    virtual void placePhoto(const QImage& thumbnail, const QString& path, int cell) = 0;

    /// Whether the current layout holds work that save() has not written.
    virtual bool hasUnsavedWork() const = 0;

    /// Empties the current layout for a new collage.
    virtual void startNew() = 0;
};

} // namespace ui
