// What the canvas carries for the tool pages: the crop frame, the effect-blend slider and the merge source picker.

#include "ui/canvas/render_view_widget.h"

#include "ui/canvas/blend_slider.h"
#include "ui/canvas/crop_frame.h"
#include "ui/canvas/merge_picker.h"
#include "ui/kit/editor_hub.h"

#include <QVector4D>

void CRenderViewWidget::displayCutFrame(bool show)
{
    // Without a picture there is nothing to frame, so a request to show then counts as one to
    // hide. A call that changes nothing returns early and keeps the frame as the user has drawn
    // it.
    show = show && !imageSize().isEmpty();
    if (show == (m_cropFrame != nullptr))
        return;
    if (show && !m_view.showsWholePicture())
        setFitScale();
    // The active overlay changes with the frame, so a drag begun on the former one must not go on.
    m_draggingOverlay = false;
    m_cropFrame = show ? std::make_unique<ui::CropFrame>(imageSize()) : nullptr;
    emit cutFrameShown(show);
    update();
}

void CRenderViewWidget::showCut()
{
    if (!m_cropFrame)
        return;
    // The frame is relative to the picture shown, which may be a crop already, while the history
    // holds working-picture pixels. A frame at (10, 20) inside a crop that starts at (100, 50) is
    // recorded at (110, 70).
    const QRect frame = m_cropFrame->rect() & QRect({}, imageSize());
    if (!frame.isEmpty())
        recordCut(frame.translated(m_cuts.current().topLeft()));
}

void CRenderViewWidget::recordCut(const QRect& cut)
{
    // Recorded first, because sendCut() reads the current crop from the history.
    m_cuts.record(cut);
    sendCut();
    emit insetCutValue();
}

void CRenderViewWidget::undoCut()
{
    if (m_cuts.undo())
        sendCut();
}

void CRenderViewWidget::redoCut()
{
    if (m_cuts.redo())
        sendCut();
}

void CRenderViewWidget::sendCut()
{
    // A null crop stands for the whole working picture, which is how undoing back to the start
    // restores it.
    const QRect cut = hasCut() ? m_cuts.current() : QRect({}, m_engine.workingSize());
    displayCutFrame(false);
    // Size and zoom must be set before the request is read below, or output and place would still
    // describe the former picture.
    takePictureSize(cut.size());
    m_view.setZoom(m_view.fitZoom());
    m_fitted = true;

    const QRectF source = cut;
    const QSizeF output = m_view.request().output;
    const QRectF place = m_view.pictureRect();
    m_engine.requestCut(m_page, {source.x(), source.y(), source.width(), source.height(), output.width(),
                                 output.height(), place.x(), place.y(), place.width(), place.height()});
}

void CRenderViewWidget::initCutParam()
{
    m_cuts = {};
    displayCutFrame(false);
    takePictureSize(m_engine.workingSize());
}

bool CRenderViewWidget::hasCut() const
{
    return !m_cuts.current().isNull();
}

void CRenderViewWidget::getImageCutParam(QVector4D& crop, bool& hasCrop) const
{
    hasCrop = hasCut();
    // Without a crop the caller still gets a full rectangle, at (0, 0) with the size of the
    // picture.
    const QRect cut = hasCrop ? m_cuts.current() : QRect({}, imageSize());
    crop = QVector4D(cut.x(), cut.y(), cut.width(), cut.height());
}

void CRenderViewWidget::setBlendCondition(std::function<bool()> condition)
{
    m_blendSlider->setCondition(std::move(condition));
}

void CRenderViewWidget::setFxBelndWidgetShow(bool show)
{
    m_blendSlider->offer(show);
}

void CRenderViewWidget::hideFXBlendWidget()
{
    setFxBelndWidgetShow(false);
}

void CRenderViewWidget::resetFXBlendValue()
{
    m_blendSlider->reset();
}

void CRenderViewWidget::initFXBlendValue()
{
    resetFXBlendValue();
    hideFXBlendWidget();
}

void CRenderViewWidget::onBlendChanged(int strength)
{
    // The engine gets the complement of the slider's value: full strength sends 0, and strength 0
    // sends kFullStrength.
    m_engine.requestBlend(m_page, ui::BlendSlider::kFullStrength - strength);
    m_hub->markEdited();
}

void CRenderViewWidget::setMergePicker(ui::MergePicker* picker)
{
    m_picker = picker;
    picker->setParent(this);
    picker->setGeometry(rect());
    // Puts the picker beneath its siblings, so that the slider and the wait display can show over
    // it.
    picker->lower();
    picker->hide();
}

bool CRenderViewWidget::pickerShown() const
{
    // `isHidden()` tells only whether the picker itself was hidden, so the answer stays true while
    // the window around it is not visible. `isVisible()` would turn false then.
    return m_picker && !m_picker->isHidden();
}
