/*
 * Passes the window's HDR merge commands on to the picker embedded in the HDR page. The picker is
 * looked up anew for each call and no pointer to it is kept, so a call made without that page
 * finds none and skips the picker's part. Showing, hiding and merging also touch the shared
 * canvas.
 */
#include "ui/window/merge_sources.h"

#include "ui/canvas/merge_picker.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/window/adjustment_widget.h"

namespace ui {

MergePicker* MergeSources::picker() const
{
    MergePage* page = m_host.page<MergePage>(Page::HdrMerge);
    return page ? &page->sourcePicker() : nullptr;
}

bool MergeSources::isShown() const
{
    const MergePicker* picker = this->picker();
    // isHidden() reads the picker's own flag, so a picker that was shown still counts while a
    // parent of it is hidden.
    return picker && !picker->isHidden();
}

void MergeSources::setShown(bool shown)
{
    MergePicker* picker = this->picker();
    if (!picker)
        return;
    if (shown)
        m_canvas.show();
    picker->setVisible(shown);
    picker->setTipWidgetShow(shown);
    if (shown)
        picker->hidecrollArea();
    m_canvas.unsetCursor();
    m_canvas.update();
}

bool MergeSources::isLoading() const
{
    const MergePicker* picker = this->picker();
    return picker && picker->isLoadingImage();
}

void MergeSources::add(const QString& path)
{
    if (MergePicker* picker = this->picker())
        picker->addDropPhoto({path});
}

void MergeSources::remove(const QString& path)
{
    if (MergePicker* picker = this->picker())
        picker->deleteAImageLabel(path);
}

void MergeSources::clear()
{
    if (MergePicker* picker = this->picker()) {
        picker->onclearAllImages();
        picker->initSomeValues();
    }
}

bool MergeSources::mayLeave() const
{
    MergePicker* picker = this->picker();
    // Without a picker there is nothing to ask about, so leaving is allowed.
    return !picker || picker->switchHDRInfo();
}

void MergeSources::startMerge()
{
    m_canvas.setRotation(0);
    if (MergePicker* picker = this->picker())
        picker->startMergeToHDR();
}

void MergeSources::endMerge()
{
    if (MergePicker* picker = this->picker())
        picker->merHdrEnd();
    // The rotation is reset even where no picker was found.
    m_canvas.setRotation(0);
}

} // namespace ui
