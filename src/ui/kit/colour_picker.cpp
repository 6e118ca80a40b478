#include "ui/kit/colour_picker.h"

#include "ui/kit/skin.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr char kBoard[] = "/GrayTheme/Splice/Freesplice/color_picker";
constexpr char kNormalFrame[] = "Splice/Freesplice/color_default";
constexpr char kHoverFrame[] = "Splice/Freesplice/color_hover";
constexpr char kPressedFrame[] = "Splice/Freesplice/color_check";

/// Board pixels this transparent are not colours.
constexpr int kClearAlpha = 10;

} // namespace

CColorPickerWidget::CColorPickerWidget(QWidget* parent)
    : SkinnedDialog("/GrayTheme/Splice/Freesplice/color_back", parent, Qt::Popup), m_board(ui::skinImage(kBoard)),
      m_boardCursor(ui::skinPixmap("/GrayTheme/Splice/Freesplice/mouseCursor"), 0, 18)
{
    setMouseTracking(true);
}

void CColorPickerWidget::setIsShowWidget(const QPointF& position)
{
    if (isVisible())
        return hide();
    move(static_cast<int>(position.x()), static_cast<int>(position.y()) + 26);
    show();
}

void CColorPickerWidget::paintEvent(QPaintEvent* event)
{
    SkinnedDialog::paintEvent(event);
    QPainter painter(this);
    ui::drawPicture(painter, {}, kBoard);
}

void CColorPickerWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A pop-up is sent the moves of the whole screen.
    const QPoint position = event->position().toPoint();
    setPointerInside(m_board.rect().contains(position));
    if (m_pointerInside && qAlpha(m_board.pixel(position)) > kClearAlpha)
        emit colorChange(QColor::fromRgb(m_board.pixel(position)));
}

void CColorPickerWidget::mousePressEvent(QMouseEvent* event)
{
    m_clicked = rect().contains(event->position().toPoint());
    // Passed on to the swatch, the press that closes the pop-up would open it again.
    const QWidget* owner = parentWidget();
    const bool onOwner = owner && owner->rect().contains(owner->mapFromGlobal(event->globalPosition().toPoint()));
    setAttribute(Qt::WA_NoMouseReplay, m_clicked || onOwner);
    hide();
}

void CColorPickerWidget::enterEvent(QEnterEvent*)
{
    setPointerInside(true);
}

void CColorPickerWidget::leaveEvent(QEvent*)
{
    setPointerInside(false);
}

void CColorPickerWidget::hideEvent(QHideEvent*)
{
    m_pointerInside = false;
    emit signalSrcColor(!std::exchange(m_clicked, false));
}

void CColorPickerWidget::setPointerInside(bool inside)
{
    if (std::exchange(m_pointerInside, inside) == inside)
        return;
    setCursor(inside ? m_boardCursor : Qt::ArrowCursor);
    if (!inside && isVisible())
        emit signalSrcColor(true);
}

CColorPaletteTwo::CColorPaletteTwo(QWidget* parent, Placement placement)
    : QWidget(parent), m_placement(placement), m_frame(kNormalFrame), m_picker(new CColorPickerWidget(this))
{
    setFixedSize(77, 24);
    setAccessibleName(tr("Colour"));
    connect(m_picker, &CColorPickerWidget::colorChange, this, &CColorPaletteTwo::onColorChange);
    connect(m_picker, &CColorPickerWidget::signalSrcColor, this, &CColorPaletteTwo::onSrcColor);
}

CColorPaletteTwo::~CColorPaletteTwo()
{
    // An open pop-up reports its closing, which must not reach a swatch that is half gone.
    m_picker->disconnect(this);
}

void CColorPaletteTwo::initColor(const QColor& colour)
{
    m_colour = m_savedColour = colour;
    update();
}

void CColorPaletteTwo::onSwitchThemeSignal()
{
    showFrame(kNormalFrame);
}

void CColorPaletteTwo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    ui::drawPicture(painter, {}, m_frame);
    const QRect sample(10, 8, 28, 8);
    painter.fillRect(sample, ui::colours().dimText);
    painter.fillRect(sample.adjusted(1, 1, -1, -1), m_colour);
}

void CColorPaletteTwo::enterEvent(QEnterEvent*)
{
    showFrame(kHoverFrame);
}

void CColorPaletteTwo::leaveEvent(QEvent*)
{
    showFrame(kNormalFrame);
}

void CColorPaletteTwo::mousePressEvent(QMouseEvent*)
{
    showFrame(kPressedFrame);
    if (m_picker->isVisible())
        return m_picker->hide();
    m_picker->move(mapToGlobal(QPoint(m_placement == Placement::Right ? width() - m_picker->width() : 0, height())));
    m_picker->show();
}

void CColorPaletteTwo::mouseReleaseEvent(QMouseEvent*)
{
    showFrame(kHoverFrame);
}

void CColorPaletteTwo::onColorChange(const QColor& colour)
{
    m_colour = colour;
    emit colorChange(colour);
    update();
}

void CColorPaletteTwo::onSrcColor(bool restore)
{
    // The pop-up takes the release of the press that opened it.
    if (!m_picker->isVisible())
        showFrame(kNormalFrame);
    if (restore)
        onColorChange(m_savedColour);
    else
        m_savedColour = m_colour;
    emit resetColor(restore);
}

void CColorPaletteTwo::showFrame(const char* picture)
{
    m_frame = picture;
    update();
}
