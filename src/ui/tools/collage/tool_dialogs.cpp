/*
 * Provides small tool panels that float over the collage as children of its parent widget. popUp()
 * shows a panel and gives it the focus, and losing the focus hides it, so the controls inside must
 * not take the focus themselves. The base class handles dragging, painting and the copy key. The
 * tools for template cells act on a navigator, whose edits the canvas receives; those for the
 * joint strip only pass clicks on as signals.
 */
#include "ui/tools/collage/tool_dialogs.h"

#include "ui/kit/editor_hub.h"
#include "ui/kit/placement.h"
#include "ui/kit/skin.h"
#include "ui/kit/tool_tips.h"
#include "ui/tools/collage/cell_navigation.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace ui {

FloatingTools::FloatingTools(QWidget* parent, IEditorHub& hub, const QString& background, int gripHeight)
    : QWidget(parent), m_hub(hub), m_background(background), m_gripHeight(gripHeight)
{
    // The background picture determines the size, in device-independent pixels.
    setFixedSize(skinPixmap(background).deviceIndependentSize().toSize());
    setFocusPolicy(Qt::ClickFocus);
    move(100, 150);
    hide();
}

void FloatingTools::popUp()
{
    // The parent may have shrunk since the panel was last shown, so the old position is brought
    // back inside.
    moveWithinParent(pos());
    show();
    raise();
    setFocus();
}

QPushButton* FloatingTools::addButton(const char* objectName, const QRect& area, const QString& caption)
{
    auto* button = place<QPushButton>(this, objectName, area, caption);
    ui::showCaptionAsTip(button);
    // A button that took the focus would trigger focusOutEvent() and hide the panel in the middle
    // of the click.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void FloatingTools::moveWithinParent(QPoint position)
{
    // In a parent 500 wide, a panel 195 wide may stand from 0 to 305. If the parent is smaller
    // than the panel, the room is 0 instead of negative, as std::clamp() needs ordered bounds.
    const QSize room = (parentWidget()->size() - size()).expandedTo({0, 0});
    move(std::clamp(position.x(), 0, room.width()), std::clamp(position.y(), 0, room.height()));
}

bool FloatingTools::event(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QWidget::event(event);
    // Accepting this event makes Qt deliver the key to keyPressEvent() instead of triggering a
    // shortcut of the window.
    event->accept();
    return true;
}

void FloatingTools::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPicture(painter, {}, m_background);
}

void FloatingTools::mousePressEvent(QMouseEvent* event)
{
    // An earlier grip is dropped first, so a press below the strip or with a modifier key cannot
    // continue an old drag.
    m_grip.reset();
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && event->pos().y() < m_gripHeight)
        m_grip = event->pos();
}

void FloatingTools::mouseMoveEvent(QMouseEvent* event)
{
    // The grip stays under the pointer: with the panel at (100, 150), a grip at (10, 5) and the
    // pointer at (30, 9), it moves to (120, 154).
    if (m_grip)
        moveWithinParent(mapToParent(event->pos()) - *m_grip);
}

void FloatingTools::mouseReleaseEvent(QMouseEvent*)
{
    m_grip.reset();
}

void FloatingTools::keyPressEvent(QKeyEvent* event)
{
    // Other keys that arrive here go no further, since the event stays accepted.
    if (event->matches(QKeySequence::Copy))
        m_hub.setCopy();
}

void FloatingTools::focusOutEvent(QFocusEvent*)
{
    hide();
}

} // namespace ui

CSpliceToolDialog::CSpliceToolDialog(QWidget* parent, IEditorHub& hub)
    : FloatingTools(parent, hub, "Splice/spliceToolWidgetBack", 30), m_navigation(new CSpliceNavigation(this)),
      m_zoomSlider(new QSlider(Qt::Horizontal, this))
{
    setObjectName("SpliceToolDialog");
    auto* well = new QHBoxLayout(ui::place<QWidget>(this, "navigationBackWidget", {0, 35, 195, 156}));
    well->setContentsMargins(0, 0, 0, 0);
    well->setSpacing(0);
    auto* middle = new QVBoxLayout;
    middle->setObjectName("navigationLayout");
    middle->setSpacing(0);
    middle->addWidget(m_navigation);
    // The stretches on both sides keep the navigator centred, whatever its width.
    well->addStretch();
    well->addLayout(middle);
    well->addStretch();

    m_zoomSlider->setObjectName("zoomSlider");
    m_zoomSlider->setAccessibleName(tr("Zoom"));
    // Below the height that the style sheets give every slider.
    m_zoomSlider->setStyleSheet("QSlider:horizontal { min-height: 15px; }");
    m_zoomSlider->setGeometry(33, 241, 128, 15);
    // The slider counts hundredths: 100 is a zoom of 1 and 200 a zoom of 2.
    m_zoomSlider->setRange(100, 200);
    m_zoomSlider->setFocusPolicy(Qt::NoFocus);
    connect(m_zoomSlider, &QSlider::valueChanged, m_navigation, &CSpliceNavigation::setZoomValue);
    // On release the navigator gets the value once more, even if it has not changed since the last
    // move.
    connect(m_zoomSlider, &QSlider::sliderReleased, this, [this] {
        m_navigation->setZoomValue(m_zoomSlider->value());
        qDebug("%d", m_zoomSlider->value());
    });

    const auto add = [this](const char* name, const QRect& area, const QString& caption, auto action) {
        connect(addButton(name, area, caption), &QPushButton::clicked, this, action);
    };
    add("closePushButton", {15, 4, 26, 17}, tr("Close"), &QWidget::hide);
    add("rotateClockwiseBtn", {18, 196, 27, 24}, tr("Rotate right"), [this] { m_navigation->setRotate(90); });
    add("rotateCounterClockwiseBtn", {62, 196, 27, 24}, tr("Rotate left"), [this] { m_navigation->setRotate(-90); });
    add("vFlipBtn", {106, 196, 27, 24}, tr("Flip vertically"), [this] { m_navigation->setFlip(false); });
    add("hFlipBtn", {150, 196, 27, 24}, tr("Flip horizontally"), [this] { m_navigation->setFlip(true); });
    add("deleteImageBtn", {15, 266, 164, 25}, tr("Delete photo"), [this] {
        hide();
        m_navigation->deleteSpliceView();
    });
}

void CSpliceToolDialog::initSpliceTool(const IPE::spliceParam& cell)
{
    // The navigator must hold the new cell before the slider moves, because a changed slider value
    // calls setZoomValue() on it at once.
    m_navigation->setNavigationImage(cell);
    // Rounded: a zoom of 1.15 is 114.99... times 100, and would shrink a little at each selection.
    m_zoomSlider->setValue(qRound(cell.zoom * 100));
}

CSpliceJointDialog::CSpliceJointDialog(QWidget* parent, IEditorHub& hub)
    : FloatingTools(parent, hub, "Splice/imageConjunction/bgImg", 22)
{
    setObjectName("SpliceJointDialog");
    const auto add = [this](const char* name, const QRect& area, const QString& caption, auto action) {
        connect(addButton(name, area, caption), &QPushButton::clicked, this, action);
    };
    add("pbtDelete", {153, 5, 16, 16}, tr("Close"), &QWidget::hide);
    // A row of 141 x 26 at (30, 40), with the four tools spread evenly over it.
    const auto tool = [](int place) { return QRect(30 + place * 38, 41, 27, 24); };
    // Place 0 starts at 30; place 3 starts at 30 + 3 * 38 = 144 and ends at 171, the right end of
    // the row.
    add("pbtRightRotate", tool(0), tr("Rotate right"), &CSpliceJointDialog::signalRightRotate);
    add("pbtLeftRotate", tool(1), tr("Rotate left"), &CSpliceJointDialog::signalLeftRotate);
    add("pbtUpAndDown", tool(2), tr("Flip vertically"), &CSpliceJointDialog::signalUpAndDown);
    add("pbtLeftAndRight", tool(3), tr("Flip horizontally"), &CSpliceJointDialog::signalLeftAndRight);
    // Unlike the delete button of the cell tools, this one does not hide the panel itself.
    add("pbtDeleteItem", {15, 100, 164, 25}, tr("Delete photo"), &CSpliceJointDialog::signalDeleteItem);
}
