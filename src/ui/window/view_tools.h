#pragma once

#include "ui/window/extensions.h"
#include "ui/window/window_parts.h"

#include <QObject>

class CCompareSrcWidget;
class CFullScreenWidget;
class QAction;
class QSlider;

namespace ui {

/// The commands of the middle bar, each taken to the canvas or to the view of the current page.
class ViewTools : public QObject
{
public:
    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        PageContext context; ///< for the crop dialog
        QSlider& slider;     ///< the zoom slider
        Workspace& workspace;
    };

    /// Of the zoom slider, in percent, for the zoom-in and zoom-out commands.
    static constexpr int kZoomStep = 10;

    ViewTools(const Ground& ground, Parts parts);

    /// Shows a zoom factor on the slider without zooming.
    void setZoomSliderValue(double scale);
    void zoomBy(int percent);
    void onZoomFit();
    void onZoomOriginal();

    void rotate(bool clockwise);
    void stepHistory(bool forwards);
    void onCopy();

    void onComparewithSrc();
    /// Lets the key of a command reach it also while the compare view, a window of its own, has the keyboard.
    void keepKeyWhileComparing(QAction* command);
    void onShowFullScreen();
    void showFullScreen(const QImage& picture);
    bool isFullScreenShown() const;

    void onShowCutDlg();
    void applyCut(const QImage& picture, const QList<double>& values);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSetZoomValue(int percent);
    void onCompareSrcCancel();

    /// Asks the engine for the page's picture at full size, and gives it to `use` unless that fails.
    void fetchPicture(std::function<void(const QImage&)> use);
    void onUpdateFullScreenImage(const QImage& picture);

    const Ground m_ground;
    const Parts m_parts;
    QSlider* m_slider;
    CCompareSrcWidget* m_compare;
    CFullScreenWidget* m_fullScreen;
    std::function<void(const QImage&)> m_useFetched;
};

} // namespace ui
