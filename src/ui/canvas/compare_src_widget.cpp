/*
 * Paints two pictures side by side on grey, each under its caption, with a hint at the bottom.
 * paintEvent() splits the window into two equal areas and paintSide() fits a picture into each.
 * Closing keeps both pictures and reports through cancelFullSrc().
 */
#include "ui/canvas/compare_src_widget.h"

#include "platform/fonts.h"

#include <QPainter>

namespace {

constexpr QColor kGrey(64, 64, 64);
constexpr int kGap = 12;
constexpr int kCaptionHeight = 36;

void paintSide(QPainter& painter, const QRect& area, const QImage& image, const QString& caption)
{
    if (image.isNull())
        return;
    const QSize size = image.deviceIndependentSize().toSize();
    const QSize room = area.size() - QSize(0, kCaptionHeight);
    QRect place({}, size.scaled(room, Qt::KeepAspectRatio));
    // Lowering the centre by half the caption height leaves the whole caption band free above the
    // picture. In an area of 400 x 336, an 800 x 600 picture gets 400 x 300 and starts 36 down.
    place.moveCenter(area.center() + QPoint(0, kCaptionHeight / 2));

    // Scaled to the pixels of the device first, so that drawing needs no coarser scaling of its
    // own: 400 x 300 at ratio 2 is made 800 x 600.
    const QSize pixels = place.size() * painter.device()->devicePixelRatioF();
    painter.drawImage(place, image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawText(QRect(area.left(), place.top() - kCaptionHeight, area.width(), kCaptionHeight), Qt::AlignCenter,
                     caption);
}

} // namespace

CCompareSrcWidget::CCompareSrcWidget(QWidget* parent) : ScreenView(parent)
{
    setWindowTitle(tr("Compare"));
}

void CCompareSrcWidget::setCompareImage(const QImage& before, const QImage& after)
{
    m_before = before;
    m_after = after;
    update();
}

void CCompareSrcWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kGrey);

    // Three gaps: at either side and between the pictures. A window 1236 wide gives areas of 600,
    // the second starting at 624.
    const QRect left(kGap, kGap, (width() - 3 * kGap) / 2, height() - 2 * kGap - kCaptionHeight);
    painter.setPen(QColor(243, 243, 243));
    painter.setFont(platform::interfaceFont(15, QFont::DemiBold));
    paintSide(painter, left, m_before, tr("Before"));
    paintSide(painter, left.translated(left.width() + kGap, 0), m_after, tr("After"));

    painter.setPen(QColor(176, 176, 176));
    painter.setFont(platform::interfaceFont(12));
    painter.drawText(QRect(0, left.bottom(), width(), kCaptionHeight), Qt::AlignCenter, tr("Click to go back"));
}

void CCompareSrcWidget::closeEvent(QCloseEvent*)
{
    // Hidden before the signal, so that a receiver finds the view already gone.
    hide();
    emit cancelFullSrc();
}
