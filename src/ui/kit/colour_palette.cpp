/*
 * Lets the user pick a colour from preset cells or from a picture of a colour board. A pressed
 * cell reports itself to the panel, which marks it and passes its colour to choose(); a press on
 * the board reaches choose() through the event filter. From there the current-colour cell is
 * updated first, and then the owner is told.
 */
#include "ui/kit/colour_palette.h"

#include "ui/kit/preset_colours.h"
#include "ui/kit/skin.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr char kBoard[] = "/Splice/imageConjunction/colorBoard";
constexpr char kCurrentFrame[] = "/ColorPalette/selectColor";
constexpr int kColumns = 7;

} // namespace

ColorWidget::ColorWidget(QWidget* parent, QSize size, const QColor& colour) : QWidget(parent), m_colour(colour)
{
    setFixedSize(size);
}

void ColorWidget::setImage(const QImage& picture, const QImage& mark)
{
    m_picture = picture;
    m_mark = mark;
    update();
}

void ColorWidget::setdrawColor(const QColor& colour)
{
    m_colour = colour;
    update();
}

void ColorWidget::setIsSelect(bool selected)
{
    m_selected = selected;
    update();
}

void ColorWidget::setIsFinishedColor(bool finished)
{
    m_finished = finished;
    update();
}

void ColorWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The colour is filled in before the picture, so it shows through wherever the picture is
    // transparent.
    if (m_finished)
        painter.fillRect(rect(), m_colour);
    painter.drawImage(0, 0, m_picture);
    // The mark goes on top of the picture, and a finished cell never gets one, even when selected.
    if (m_selected && !m_finished)
        painter.drawImage(0, 0, m_mark);
}

void ColorWidget::mousePressEvent(QMouseEvent*)
{
    emit signalPressed(this, m_colour);
}

CColorpalette::CColorpalette(QWidget* parent) : QWidget(parent), m_title(new QLabel(this)), m_board(new QLabel(this))
{
    setObjectName("colorpalette");
    setWindowTitle(tr("ColorPalette"));
    setFixedSize(185, 150);

    m_title->setObjectName("label_text");
    m_title->setGeometry(8, 9, 86, 20);

    // This cell isn't added to m_cells, so the selection loop passes it by. As a finished cell it
    // doesn't draw its mark, and the frame picture just fills that argument.
    m_current = makeCell(this, kCurrentFrame, kCurrentFrame, Qt::white);
    m_current->setObjectName("selectColorWidget");
    m_current->setIsFinishedColor(true);
    m_current->move(97, 9);

    auto* hideButton = new QPushButton(this);
    hideButton->setObjectName("pbtHide");
    ui::setFaces(hideButton, {.normal = "/ColorPalette/packUpColor"}, tr("Hide"));
    hideButton->move(122, 8);
    connect(hideButton, &QPushButton::clicked, this, &QWidget::hide);

    auto* presets = new QWidget(this);
    presets->setObjectName("colorWidgetContainer");
    presets->setGeometry(5, 36, 175, 43);
    auto* grid = new QGridLayout(presets);
    grid->setContentsMargins(3, 0, 4, 0);
    grid->setSpacing(7);
    for (int index = 0; const QColor& colour : ui::kPresetColours) {
        m_cells << makeCell(presets, QString("/ColorPalette/color%1").arg(index + 1), "/ColorPalette/pressed", colour);
        m_cells.last()->setAccessibleName(colour.name());
        // The grid fills row by row, seven cells each: index 9 uses the picture color10 and lands
        // in row 1, column 2, both counted from 0.
        grid->addWidget(m_cells.last(), index / kColumns, index % kColumns);
        ++index;
    }

    m_board->setObjectName("colorLabel");
    m_board->setGeometry(5, 86, 175, 58);
    m_board->setCursor(QCursor(ui::skinPixmap("/Splice/imageConjunction/colorPicker"), 5, 5));
    m_board->installEventFilter(this);
    ui::setPicture(m_board, kBoard, tr("Colour board"));
}

void CColorpalette::initColor(const QColor& colour)
{
    // Emits nothing, so an owner can set the starting colour without getting a colorChange back.
    m_current->setdrawColor(colour);
}

void CColorpalette::setLabelTitle(const QString& title)
{
    m_title->setText(title);
}

bool CColorpalette::eventFilter(QObject*, QEvent* event)
{
    // Qt delivers the second press of a quick pair as a double click, so without this type it
    // would pick no colour.
    const bool pressed = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!pressed || !m_board->isEnabled())
        return false;
    const QImage board = ui::skinImage(kBoard);
    const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
    // The label may be larger than the picture, and pixel() is only valid inside the image. A
    // press beside it is swallowed but picks nothing.
    if (board.rect().contains(position))
        choose(QColor::fromRgb(board.pixel(position)));
    return true;
}

void CColorpalette::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ui::drawPicture(painter, {}, "/ColorPalette/backGround");
}

ColorWidget* CColorpalette::makeCell(QWidget* parent, const QString& picture, const QString& mark, const QColor& colour)
{
    const QImage face = ui::skinPixmap(picture).toImage();
    // The size is in device-independent pixels: a picture 40 pixels wide with a ratio of 2 gives a
    // cell 20 wide.
    auto* cell = new ColorWidget(parent, face.deviceIndependentSize().toSize(), colour);
    cell->setImage(face, ui::skinPixmap(mark).toImage());
    connect(cell, &ColorWidget::signalPressed, this, &CColorpalette::onSelcetColor);
    return cell;
}

void CColorpalette::onSelcetColor(ColorWidget* cell, const QColor& colour)
{
    // The current-colour cell serves as a second hide button: pressing it changes no colour and
    // emits no colorChange.
    if (cell == m_current)
        return hide();
    // Setting every preset, and not just the pressed one, clears the earlier mark, so at most one
    // cell is selected.
    for (ColorWidget* preset : std::as_const(m_cells))
        preset->setIsSelect(preset == cell);
    choose(colour);
}

void CColorpalette::choose(const QColor& colour)
{
    // The cell is updated before the signal, so it already shows the new colour while the
    // listeners run.
    initColor(colour);
    emit colorChange(colour);
}
