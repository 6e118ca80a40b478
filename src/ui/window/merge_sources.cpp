#include "ui/window/merge_sources.h"

#include "ui/canvas/merge_picker.h"
#include "ui/canvas/render_view_widget.h"

namespace ui {

bool MergeSources::isLoading() const
{
    const MergePicker* picker = m_canvas.mergePicker();
    return picker && picker->isLoadingImage();
}

void MergeSources::add(const QString& path)
{
    if (MergePicker* picker = m_canvas.mergePicker())
        picker->addDropPhoto({path});
}

void MergeSources::remove(const QString& path)
{
    if (MergePicker* picker = m_canvas.mergePicker())
        picker->deleteAImageLabel(path);
}

void MergeSources::clear()
{
    if (MergePicker* picker = m_canvas.mergePicker()) {
        picker->onclearAllImages();
        picker->initSomeValues();
    }
}

bool MergeSources::mayLeave() const
{
    MergePicker* picker = m_canvas.mergePicker();
    return !picker || picker->switchHDRInfo();
}

void MergeSources::startMerge()
{
    m_canvas.setRotation(0);
    if (MergePicker* picker = m_canvas.mergePicker())
        picker->startMergeToHDR();
}

void MergeSources::endMerge()
{
    if (MergePicker* picker = m_canvas.mergePicker())
        picker->merHdrEnd();
    m_canvas.setRotation(0);
}

} // namespace ui
