#pragma once

#include <QWidget>

namespace ui {

/// The HDR merge source picker as the canvas sees it. It covers the canvas while sources are being collected.
class MergePicker : public QWidget
{
public:
    using QWidget::QWidget;

    virtual void addDropPhoto(const QStringList& paths) = 0;
    virtual void deleteAImageLabel(const QString& path) = 0;
    virtual void onclearAllImages() = 0;
    virtual void initSomeValues() = 0;
    virtual bool isFileListEmpty() const = 0;
    virtual bool isLoadingImage() const = 0;

    /// Whether the picker may be left; asks the user when it holds sources.
    virtual bool switchHDRInfo() = 0;

    virtual void startMergeToHDR() = 0;
    virtual void setMsgAndProcessValue(const QString& message, int channel) = 0;
    virtual void merHdrEnd() = 0;

    virtual void setTipWidgetShow(bool show) = 0;
    virtual void hidecrollArea() = 0;
    virtual void updateLayoutAndImageLabelSize() = 0;
    virtual void switchTheme() = 0;
};

} // namespace ui
