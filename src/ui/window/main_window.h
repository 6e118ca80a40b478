#pragma once

#include "ui/kit/editor_hub.h"
#include "ui/window/document_state.h"
#include "ui/window/extensions.h"
#include "ui/window/page_host.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <utility>

class QSlider;
class QVector4D;

namespace ui {
class ConsolePump;
struct Editor;

/// The least size of the window on a screen whose available area is `available`, where the desktop's frame around it
/// takes `frame`: its own, cut to what the screen holds, so that no part of the window is ever out of reach.
QSize leastWindowSize(QSize available, QMargins frame = {});
/// Where the restored window of the size `window` is moved to, the corner of the desktop's frame `frame` around it:
/// half the room that it leaves on the available area, moved in where the frame would reach past the area.
QPoint restoredWindowPlace(QSize window, QRect available, QMargins frame);
/// Where the window's frame picture is drawn, piece by piece in the order of drawing: each target in the window with
/// its source in the picture, both in pixels of the form.
QList<std::pair<QRect, QRect>> windowFramePieces(QSize window, QSize picture);
/// Maximises a window whose size may be fixed, letting it grow to the screen's available area.
void maximise(QWidget& window);
} // namespace ui

/// The program's one window, and the hub that the tools call. The work is done by the parts of ui::Editor.
class CMainWindow : public QMainWindow, public IEditorHub, public ui::PageHost
{
    Q_OBJECT

public:
    explicit CMainWindow(IPE::CIPClient& client, ui::Extensions extensions = ui::installedExtensions());
    ~CMainWindow() override;

    const ui::DocumentState& state() const;

    /// Fills the film strip from a folder, giving up the current document without a question.
    void openDir(const QString& folder);

    // For all tools

    IPE::E_TOOL_PAGE getToolPage() const override;
    QString getCurrentFile() const override;
    int getIquality() const override;
    void setToApply(bool toApply) override;
    void setMainWindowModified(bool modified) override;
    void markEdited() override;
    void enabledUndo(bool enabled) override;
    void enabledRedo(bool enabled) override;
    void enabledActSaveAs(bool enabled) override;
    void showWaitMsg() override;
    void setSwitchingToolBar(bool switching) override;
    void setZoomSliderValue(double scale) override;
    void hideImageInfo() override;
    void hideDialog() override;
    void resetActiveWindow() override;
    void resetAdjustMask() override;
    void setCopy() override;
    void coverImageFile() override;
    void onDropUpdate(const QStringList& paths) override;
    void onDropUpdateforColorSplesh(const QStringList& paths) override;

    void onZoomFit();

    // For the page adapters

    void applyCut(const QImage& picture, const QList<double>& values) override;
    void disableToolBar(bool disabled) override;
    void setClearHDRAllActEnabled(bool enabled) override;
    void clearGouGouList() override;
    void cancelSingleGouGou(const QString& path) override;
    void setIfImageJoint(ui::CollageLayout layout) override;
    void setSpliceChooseLabel(const QStringList& paths) override;
    void setToolBarForSplice(bool zoomable) override;
    std::pair<QImage, QString> photoForCell() override;
    QSlider* getZoomSlider() const override;
    void setShareEnabled(bool enabled) override;
    void showSettings() override;

    // For the crop tools

    /// Cuts the picture to the canvas's crop frame.
    void doCut();

    // For the HDR source picker

    /// The precision of the preferences: 0 high, 1 middle, 2 low.
    int getCurrentPrecsize() const;
    /// Ends the busy state entered for a source's thumbnail.
    void enableRightTabWidge();
    void initAdjust();

    // For the collage

    void setZoomFitEnabled(bool enabled);
    void setZoomOriginalEnabled(bool enabled);

    /// Maximises the window, or restores it.
    void onShowZoom();

    // The commands, each doing what its action does on the bars, in the menus and by its key

    /// Asks to go to `page`, as each page's own command below does.
    void showPage(ui::Page page);
    void onBrowsePics() { showPage(ui::Page::Browse); }
    void onQuickEdit() { showPage(ui::Page::QuickEdit); }
    void onFineEdit() { showPage(ui::Page::FineEdit); }
    void onRawEdit() { showPage(ui::Page::Raw); }
    void onHDRMerge() { showPage(ui::Page::HdrMerge); }
    void onEffect() { showPage(ui::Page::Effects); }
    void onVignette() { showPage(ui::Page::TiltShift); }
    void onColorSplesh() { showPage(ui::Page::ColourSplash); }
    void onShowSplice() { showPage(ui::Page::Collage); }
    void onFontPage() { showPage(ui::Page::Text); }

    void onOpenFile();
    void onOpenDir();
    void onAddFiles();
    void onsaveFileAs();
    void onShare();
    void onCopy();

    void onRotateClockwise();
    void onRotateCounterClockwise();
    void onPreviousImage();
    void onNextImage();
    void onUndo();
    void onRedo();
    void onShowCutDlg();

    void onZoomOriginal();
    /// One zoom step in, or out.
    void onMaxSize();
    void onMinSize();
    void onShowFullScreen();
    /// Opens the compare view, or closes it when it is open.
    void onComparewithSrc();

    void onMergeToHDR();
    void onClearHDR();
    void onNewSplice();
    /// Whether the collage layout shown holds a picture to start anew from.
    void onSetActMergeEnable(bool hasPicture);
    /// Merges the chosen exposures once unsaved work has been saved or given up.
    void checkIsSave_WhenMergeToHDR();
    /// Hides the source picker, or shows it.
    void hideMergeHDRUI(bool hide);

    void onHelp();
    void onHomePage();
    void showInfo();
    void onShowImageInfo();
    void skinChanging();
    void onStyleComboGrayActivated();
    void onStyleComboBlackActivated();

    void onShowMinimize();
    void onShowMax();
    void showBottomWidget(bool shown);
    /// Shows the film strip, or hides it.
    void onHideBottomWidget();
    /// Shows the tool panels, or hides them.
    void onHideAdjustWidget();
    /// The tip for a click on the covered tool panels.
    void onShowDisTip();

    /// The tab of the current page in the panels' order: browse, HDR, fine edit, quick edit, effects, RAW, colour
    /// splash, collage, tilt-shift, text.
    int getAdjustCurrentTabIndex() const;
    /// 0 template, 1 joint, 2 free.
    int isJointPage() const;
    /// Forgets what the page could undo and redo.
    void setUndo_RedoDisabled();

    // Between the canvas and the panels

    /// Whether the current page lets the canvas show its effect-strength slider.
    bool showFXBlendWidget() const;
    /// Shows the effect-strength slider for a while, or hides it.
    void setFxBelndWidgetShow(bool show);
    /// The canvas's crop frame, and whether one is set.
    void getImageCutParam(QVector4D& crop, bool& hasCrop) const;
    /// True while the colour-splash view holds no picture.
    bool getColorSpleshImg() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setUpTitleButtons();
    void fitLeastSizeToScreen();
    /// Moves the restored window, with its frame, wholly onto the screen, cut to it where it is larger.
    void keepOnScreen();
    bool isInDragBand(const QMouseEvent& event) const;

    std::unique_ptr<ui::Editor> m_editor;
    std::unique_ptr<ui::ConsolePump> m_console;
    std::optional<std::pair<QMargins, QSize>> m_fittedTo; ///< the frame and screen that the least size was fitted to
    std::optional<QPoint> m_dragOffset; ///< set during a drag that the window system would not take over
};
