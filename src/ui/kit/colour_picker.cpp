/*
 * Previews colours from a pop-up board in a swatch and settles on one when the board is clicked.
 * Moves over the board send colorChange, which the swatch shows and passes on. Leaving or closing
 * the board sends signalSrcColor, which makes the swatch either return to its saved colour or save
 * the previewed one. The swatch therefore holds two colours, which differ only during a preview.
 */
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
    // Without tracking, Qt sends moves only while a button is held, and there would be no preview
    // under a free pointer.
    setMouseTracking(true);
}

void CColorPickerWidget::setIsShowWidget(const QPointF& position)
{
    if (isVisible())
        return hide();
    // The offset of 26 puts the pop-up below the control instead of over it.
    open({static_cast<int>(position.x()), static_cast<int>(position.y()) + 26});
}

void CColorPickerWidget::open(const QPoint& position)
{
    move(position);
    show();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void CColorPickerWidget::paintEvent(QPaintEvent* event)
{
    SkinnedDialog::paintEvent(event);
    QPainter painter(this);
    ui::drawPicture(painter, {}, kBoard);
}

void CColorPickerWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A move that holds a button pressed inside may lie outside.
    const QPoint position = event->position().toPoint();
    setPointerInside(m_board.rect().contains(position));
    // The inside test must come first, as pixel() is only valid within the image. An alpha of 10
    // is skipped and 11 is reported; over a skipped pixel the last preview stays.
    if (m_pointerInside && qAlpha(m_board.pixel(position)) > kClearAlpha)
        emit colorChange(QColor::fromRgb(m_board.pixel(position)));
}

void CColorPickerWidget::mousePressEvent(QMouseEvent*)
{
    // Must be set before hide(), which runs hideEvent at once, and that reads the flag to decide
    // between keeping and restoring.
    m_clicked = true;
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

void CColorPickerWidget::showEvent(QShowEvent* event)
{
    // Placed by its swatch, not in the middle of the window as other dialogs are.
    QDialog::showEvent(event);
}

void CColorPickerWidget::hideEvent(QHideEvent*)
{
    // Cleared directly and not through setPointerInside, so that a leave event arriving after the
    // closing finds no change to handle.
    m_pointerInside = false;
    // The exchange resets the flag, so one click counts for one closing: after a click false is
    // sent, and the next closing without a click sends true.
    emit signalSrcColor(!std::exchange(m_clicked, false));
}

void CColorPickerWidget::setPointerInside(bool inside)
{
    // Enter, move and leave events all come here, and only a real change goes on, so one departure
    // asks for the old colour once.
    if (std::exchange(m_pointerInside, inside) == inside)
        return;
    setCursor(inside ? m_boardCursor : Qt::ArrowCursor);
    if (!inside && isVisible())
        emit signalSrcColor(true);
}

CColorPaletteTwo::CColorPaletteTwo(QWidget* parent, Placement placement)
    : QWidget(parent), m_placement(placement), m_picker(new CColorPickerWidget(this))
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
    // Both colours are set, so a later restore returns to this one and not to an older choice.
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
    if (m_frame)
        ui::drawPicture(painter, {}, m_frame);
    painter.setBrush(m_colour);
    painter.drawRect(10, 8, 27, 7);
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
    // The press may have taken the focus from the open pop-up before it arrives here.
    if (m_picker->isVisible() || m_picker->justLostFocus())
        return m_picker->hide();
    // With Right the x offset is usually negative: a swatch 77 wide and a pop-up 200 wide give
    // -123, which makes the right edges meet.
    m_picker->open(mapToGlobal(QPoint(m_placement == Placement::Right ? width() - m_picker->width() : 0, height())));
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
    // With white saved and red previewed, true brings white back and emits colorChange for it,
    // while false makes red the colour that later restores return to.
    if (restore)
        onColorChange(m_savedColour);
    else
        m_savedColour = m_colour;
    emit resetColor(restore);
}

void CColorPaletteTwo::showFrame(const char* picture)
{
    // Only the pointer is kept, so the text must outlive the swatch, as the constants above do.
    m_frame = picture;
    update();
}
