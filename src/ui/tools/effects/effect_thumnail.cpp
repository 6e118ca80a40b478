/*
 * Paints a tile's frame, picture and name, and turns presses into pressClicked(). The setters
 * store their value and ask for a repaint, so paintEvent() does all the drawing. The name is kept
 * only as the accessible name.
 */
#include "ui/tools/effects/effect_thumnail.h"

#include "platform/fonts.h"
#include "ui/kit/keyboard.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/skin.h"

#include <QPainter>

CEffectThumnail::CEffectThumnail(int id, QWidget* parent) : QLabel(parent)
{
    setProperty("src_positionNumbers", id);
    setFixedSize(kSize);
    // Has Qt repaint as the pointer enters or leaves, so that the hover picture comes and goes.
    setAttribute(Qt::WA_Hover);
    ui::takePresses(*this, [this] { emit pressClicked(); });
    connect(CSignalPool::getSingleton(), &CSignalPool::themeChanged, this, &CEffectThumnail::onSwitchThemeSignal);
}

void CEffectThumnail::setEffectName(const QString& name)
{
    setAccessibleName(name.trimmed());
    update();
}

void CEffectThumnail::updateImg(const QImage& image)
{
    m_image = image;
    update();
}

void CEffectThumnail::updateBackground(bool selected)
{
    m_selected = selected;
    update();
}

void CEffectThumnail::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        painter.setOpacity(0.6);
    if (m_selected)
        ui::drawPicture(painter, {}, "EffectTab/thumnail_select");
    else if (underMouse() && isEnabled())
        ui::drawPicture(painter, {}, "EffectTab/thumnail_hover");
    // Centred by its size in tile pixels: an image 150 pixels wide at ratio 2 counts as 75 and
    // starts at (95 - 75) / 2 = 10.
    painter.drawImage((width() - qRound(m_image.deviceIndependentSize().width())) / 2, 8, m_image);

    // The longest names are set smaller rather than cut.
    const QRect band(2, 85, width() - 4, 18);
    // A name too wide even at 9 is still drawn at 9.
    for (int size = 12; size >= 9; --size) {
        painter.setFont(platform::interfaceFont(size, QFont::DemiBold));
        if (painter.fontMetrics().horizontalAdvance(accessibleName()) <= band.width() - 2)
            break;
    }
    painter.setPen(ui::colours().text);
    painter.drawText(band, Qt::AlignCenter, accessibleName());
}
