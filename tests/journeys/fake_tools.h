#pragma once

#include "ui/canvas/merge_picker.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/window/main_window.h"

/// The least that can stand for each kind of tool, so that the window's own rules are tested apart from any real one.
namespace fakes {

/// As real panels do, it clears the document's flags whenever it is reset.
template <typename Kind = ui::ToolPage>
struct Page : Kind {
    explicit Page(const ui::PageContext& context) : window(context.hub) {}

    QWidget* panel() override { return ownPanel; }
    void reset() override { window.setMainWindowModified(false); }
    // Returns true when the last step has been taken back: after two edits the first call gives
    // false and the second true. Call it only with a step left, or the count drops below zero.
    bool undo() override { return --steps == 0; }

    // Counts the step before telling the hub, so a picture asked for in response already shows the
    // edit.
    void edit()
    {
        ++steps;
        window.enabledUndo(true);
        window.markEdited();
    }

    IEditorHub& window;
    // Made without a parent and not deleted by the page; a parent that takes it up becomes its
    // owner.
    QWidget* ownPanel = new QWidget;
    int steps = 0;
};

/// Its edit is to invert the colours.
template <typename Kind = ui::ViewPage>
struct View : Page<Kind> {
    using Page<Kind>::Page;

    QWidget* view() override { return ownView; }
    bool hasPicture() const override { return !source.isNull(); }
    QImage sourcePicture() override { return source; }
    bool save(const QString& path, QString*) override { return picture().save(path); }
    void copy() override {}

    // Inverts a copy once, however many steps there are, so two edits look like one and the source
    // stays untouched.
    QImage picture() override
    {
        QImage result = source;
        if (this->steps > 0)
            result.invertPixels();
        return result;
    }

    // Starts the step count afresh, so a new picture is shown as it came. A null picture empties
    // the view.
    void setPicture(const QImage& picture) override
    {
        source = picture;
        this->steps = 0;
    }

    void showLoading(const QImage& thumbnail) override { loading = thumbnail; }

    QWidget* ownView = new QWidget;
    QImage source;
    QImage loading; ///< what was shown while the last file was on its way
};

struct Splash : View<ui::SplashPage> {
    using View::View;

    // Turns the source itself without counting a step, so undo does not turn it back.
    void rotate(bool clockwise) override { source = source.transformed(QTransform().rotate(clockwise ? 90 : -90)); }
    QImage workingPicture() override { return picture(); }
    QImage colourPicture() override { return source; }
    void crop(const QList<double>&) override {}
};

/// Shows the photo that was added last.
struct Collage : View<ui::CollagePage> {
    using View::View;

    // A path already in the list is taken out, and the picture and step count stay as they are.
    // Passing the same path twice therefore gives Added, then Removed.
    Offer togglePhoto(const QImage& thumbnail, const QString& path) override
    {
        if (paths.removeOne(path))
            return Offer::Removed;
        paths << path;
        source = thumbnail;
        edit();
        return Offer::Added;
    }
    void placePhoto(const QImage&, const QString&, int) override {}
    bool hasUnsavedWork() const override { return unsaved; }
    void startNew() override { setPicture({}); }

    QStringList paths;
    // Set by the test itself; edit() does not touch it.
    bool unsaved = false;
};

struct Picker : ui::MergePicker {
    void addDropPhoto(const QStringList& added) override { paths += added; }
    void deleteAImageLabel(const QString& path) override { paths.removeOne(path); }
    void onclearAllImages() override { paths.clear(); }
    bool isFileListEmpty() const override { return paths.isEmpty(); }
    bool isLoadingImage() const override { return false; }
    bool switchHDRInfo() override { return paths.isEmpty(); }

    void initSomeValues() override {}
    void startMergeToHDR() override {}
    void setMsgAndProcessValue(const QString&, int) override {}
    void merHdrEnd() override {}
    void setTipWidgetShow(bool) override {}
    void hidecrollArea() override {}
    void updateLayoutAndImageLabelSize() override {}
    void switchTheme() override {}

    QStringList paths;
};

/// Embeds its picker in the canvas, as the real page does.
struct Merge : Page<ui::MergePage> {
    // The picker is held by reference and handed to the canvas, so this page does not delete it.
    Merge(const ui::PageContext& context, Picker* picker) : Page(context), picker(*picker)
    {
        context.canvas.setMergePicker(picker);
    }

    ui::MergePicker& sourcePicker() override { return picker; }

    Picker& picker;
};

/// One of each, which it points to once a window has been built on extensions().
struct Tools {
    // The makers capture this object and references to its pointers, so it must stay in place for
    // as long as a window may call them.
    ui::Extensions extensions()
    {
        using enum ui::Page;
        ui::Extensions all;
        for (const ui::Page page : {Browse, FineEdit, Raw, Effects, TiltShift})
            all.pages[page] = [](const ui::PageContext& context) { return std::make_unique<Page<>>(context); };
        all.pages[QuickEdit] = remembering(quickEdit);
        all.pages[ColourSplash] = remembering(splash);
        all.pages[Collage] = remembering(collage);
        all.pages[Text] = remembering(text);
        all.pages[HdrMerge] = [this](const ui::PageContext& context) {
            return std::make_unique<Merge>(context, picker = new Picker);
        };
        // Shows no dialog but at once cuts the top left 100 by 50 pixels, and passes on the size
        // of the whole picture with the cut. Whatever a smaller picture lacks is filled in by the
        // copy, so the piece keeps that size.
        all.cropDialog = [](const ui::PageContext& context, const QImage& picture) {
            const double width = picture.width(), height = picture.height();
            context.host.applyCut(picture.copy(0, 0, 100, 50), {0, 0, 100, 50, 0, width, height});
        };
        all.shareHub = [this](const ui::PageContext&) {
            return [this](const ui::ShareRequest& request) { shared = request; };
        };
        return all;
    }

    // The pointer is captured by reference, so it is written whenever a page is made and follows
    // the latest one. The page belongs to the caller of the maker, and the pointer must not be
    // used once that page is gone.
    template <typename Tool>
    static ui::Extensions::PageMaker remembering(Tool*& made)
    {
        return [&made](const ui::PageContext& context) { return std::unique_ptr<Tool>(made = new Tool(context)); };
    }

    Page<>* quickEdit = nullptr;
    Splash* splash = nullptr;
    fakes::Collage* collage = nullptr;
    View<>* text = nullptr;
    Picker* picker = nullptr;
    // Empty until something is shared, then the latest request.
    std::optional<ui::ShareRequest> shared;
};

} // namespace fakes
