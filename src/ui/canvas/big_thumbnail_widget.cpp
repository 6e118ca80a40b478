/*
 * Scales a picture to fit a fixed height and floats it, framed and captioned, just above a point
 * on the screen. setShowBig() scales, places and shows; paintEvent() only draws what that call
 * stored. The scaled copy is kept until a picture with another cache key arrives, so showing the
 * same one again costs no scaling.
 */
#include "ui/canvas/big_thumbnail_widget.h"

#include "platform/fonts.h"
#include "ui/kit/skin.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int kHeight = 208;
constexpr int kPictureHeight = 142;
constexpr int kWidestPicture = 800;
// Left and right together; the picture starts 29 in.
constexpr int kSideMargins = 58;
constexpr int kTopMargin = 24;

} // namespace

CBigThumbnailWidget::CBigThumbnailWidget(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
}

void CBigThumbnailWidget::setShowBig(bool show, const QImage& image, const QPoint& anchor, const QString& name)
{
    if (!show || image.isNull()) {
        hide();
        return;
    }
    m_name = name;
    if (image.cacheKey() != m_sourceKey) {
        m_sourceKey = image.cacheKey();
        m_image = image.scaled(QSize(kWidestPicture, kPictureHeight) * devicePixelRatioF(), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
        m_image.setDevicePixelRatio(devicePixelRatioF());
    }

    // At ratio 1 a 300 x 200 picture becomes 213 x 142, so the window is 271 wide. An anchor at x
    // = 100 would put its left side at -35, which a screen starting at 0 moves to 0.
    const int width = qRound(m_image.deviceIndependentSize().width()) + kSideMargins;
    int left = anchor.x() - width / 2;
    // QRect::right() is the last column inside, hence the + 1. The left limit is applied last, so
    // it wins should the preview be wider than the screen.
    if (const QScreen* screen = QGuiApplication::screenAt(anchor))
        left = std::max(screen->geometry().left(), std::min(left, screen->geometry().right() + 1 - width));
    setGeometry(left, anchor.y() - kHeight - 4, width, kHeight);
    this->show();
    update();
}

void CBigThumbnailWidget::paintEvent(QPaintEvent*)
{
    const ui::Palette& colours = ui::colours();
    QPainter painter(this);
    painter.setPen(colours.line);
    painter.setBrush(colours.raised);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // A very wide picture meets the width limit first and ends up lower than its place: 1600 x 200
    // becomes 800 x 100, and the 42 left over moves it down by 21.
    const int shortfall = kPictureHeight - qRound(m_image.deviceIndependentSize().height());
    painter.drawImage(kSideMargins / 2, kTopMargin + shortfall / 2, m_image);

    const QRect caption = rect().adjusted(8, kTopMargin + kPictureHeight, -8, -2);
    painter.setPen(colours.text);
    painter.setFont(platform::interfaceFont(12));
    painter.drawText(caption, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(m_name, Qt::ElideMiddle, caption.width()));
}
