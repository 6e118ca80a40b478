/*
 * Shows one picture centred on black, shrunk to fit inside a margin but never enlarged.
 * paintEvent() makes the scaled copy when first needed and reuses it; closing lets go of both
 * pictures.
 */
#include "ui/canvas/full_screen_widget.h"

#include "ui/kit/skin.h"

#include <QPainter>
#include <QPushButton>

namespace {

constexpr QSize kMargins(60, 60);

} // namespace

CFullScreenWidget::CFullScreenWidget(QWidget* parent) : ScreenView(parent), m_quit(new QPushButton(this))
{
    setWindowTitle(tr("Full screen"));
    m_quit->setObjectName("quitButton");
    m_quit->setFocusPolicy(Qt::NoFocus);
    ui::setFaces(m_quit, {.normal = "Canvas/quit_default", .hover = "Canvas/quit_hover"}, tr("Leave full screen"));
    connect(m_quit, &QPushButton::clicked, this, &QWidget::close);
}

void CFullScreenWidget::setFullScreenImage(const QImage& image)
{
    m_image = image;
    // paintEvent() compares only sizes, so without this a new picture of equal size would show the
    // old copy.
    m_scaled = {};
    showFullScreen();
    activateWindow();
    update();
}

void CFullScreenWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);

    // On a 1920 x 1080 screen the room is 1860 x 1020, so 4000 x 3000 becomes 1360 x 1020, while
    // 800 x 600 stays as it is.
    const QSize size = m_image.size().scaled(m_image.size().boundedTo(this->size() - kMargins), Qt::KeepAspectRatio);
    if (size.isEmpty())
        return;
    const QSize pixels = size * devicePixelRatioF();
    if (m_scaled.size() != pixels)
        m_scaled = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(QRect({(width() - size.width()) / 2, (height() - size.height()) / 2}, size), m_scaled);
}

void CFullScreenWidget::resizeEvent(QResizeEvent*)
{
    m_quit->move(width() - m_quit->width() - 12, 12);
}

void CFullScreenWidget::closeEvent(QCloseEvent*)
{
    m_image = {};
    m_scaled = {};
}
