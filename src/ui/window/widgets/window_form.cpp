/*
 * Builds the main window's widgets and layouts in one go and leaves pointers to the parts that are
 * filled or wired from outside. The constructor makes the central widget first, because the make
 * functions use it as a parent, and then stacks their rows: title, pages, the work row, which gets
 * the spare height, and the strip and bottom rows, which touch each other. In the work row, caps
 * drawn from the skin close the side columns above and below.
 */
#include "ui/window/widgets/window_form.h"

#include "ui/kit/skin.h"
#include "ui/window/widgets/left_toolbar_widget.h"
#include "ui/window/widgets/mid_widget.h"
#include "ui/window/widgets/picture_button.h"
#include "ui/window/widgets/scroll_area.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QToolBar>
#include <qdrawutil.h>

#include <algorithm>

namespace ui {
namespace {

// With an owner, the layout is installed on that widget at once. Without one, it has to be added
// to another layout, which then takes ownership of it.
QBoxLayout* makeBox(QBoxLayout::Direction direction, int spacing, QMargins margins = {}, QWidget* owner = nullptr)
{
    auto* box = new QBoxLayout(direction, owner);
    box->setSpacing(spacing);
    box->setContentsMargins(margins);
    return box;
}

/// A row of the window at a fixed height.
QBoxLayout* makeRow(QWidget* parent, const char* objectName, int height, QMargins margins)
{
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    row->setFixedHeight(height);
    // Only the layout is returned; callers reach the new widget through its parentWidget().
    return makeBox(QBoxLayout::LeftToRight, 0, margins, row);
}

/// The rounded end of a side column, which gives way down to its corners when the window is low, and takes the
/// column's width, which its scroll bar may widen.
class Cap : public QWidget
{
public:
    Cap(const char* objectName, const char* picture, Qt::Alignment edge) : m_picture(picture), m_edge(edge)
    {
        setObjectName(objectName);
        // Maximum makes the height of the size hint the upper limit, so a cap can shrink towards
        // its minimum but does not grow past its picture.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        setMinimumHeight(5);
        followSkin(this, [this] { update(); });
    }

    // In logical pixels: a picture of 152 by 40 with a pixel ratio of 2 gives 76 by 20. It is
    // looked up at each call, so it follows the skin in use.
    QSize sizeHint() const override { return skinPixmap(m_picture).deviceIndependentSize().toSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The rounded corners keep their shape; the straight part between them is stretched.
        constexpr QMargins kCorners(8, 0, 8, 0);
        const QPixmap picture = skinPixmap(m_picture);
        const qreal scale = picture.devicePixelRatio();
        // A low cap shows part of the picture, cut at the side away from its edge. With a picture
        // 40 pixels high at ratio 2, a height of 12 and AlignBottom, the source is 24 pixels high
        // and starts at 40 - 24 = 16, so the rounded bottom stays in sight.
        const int shown = std::min(height(), sizeHint().height());
        const bool fromBottom = m_edge == Qt::AlignBottom;
        const int sourceHeight = qRound(shown * scale);
        const QRect source(0, fromBottom ? picture.height() - sourceHeight : 0, picture.width(), sourceHeight);
        const QRect target(0, fromBottom ? height() - shown : 0, width(), shown);
        QPainter painter(this);
        // The target and its corners are in logical pixels, the source and its corners in the
        // picture's own, hence the scaled second margins.
        qDrawBorderPixmap(&painter, target, kCorners, picture, source, kCorners * qRound(scale));
    }

private:
    QString m_picture;
    Qt::Alignment m_edge;
};

// The cap has no parent yet. It gets the central widget as its parent once the work row joins the
// window's layout.
QWidget* makeCap(const char* objectName, const char* picture, Qt::Alignment edge)
{
    return new Cap(objectName, picture, edge);
}

} // namespace

WindowForm::WindowForm(QMainWindow& window) : central(new QWidget(&window))
{
    central->setObjectName("m_pCentralWidget");
    window.setCentralWidget(central);

    QBoxLayout* rows = makeBox(QBoxLayout::TopToBottom, 3, {}, central);
    rows->addWidget(makeTitleRow());
    rows->addWidget(makePageRow());
    rows->addLayout(makeWorkRow(), 1);

    QBoxLayout* lower = makeBox(QBoxLayout::TopToBottom, 0);
    lower->addWidget(makeStripRow());
    lower->addWidget(makeBottomRow());
    rows->addLayout(lower);
    makeSubBar();
}

QWidget* WindowForm::makeTitleRow()
{
    QBoxLayout* row = makeRow(central, "toolWdget", 24, {11, 0, 11, 0});
    row->addStretch();
    const auto addButton = [row](const char* objectName) {
        QPushButton* button = makePictureButton(row->parentWidget(), objectName, {29, 20});
        row->addWidget(button);
        return button;
    };
    minBtn = addButton("minBtn");
    maxBtn = addButton("maxBtn");
    closeBtn = addButton("closeBtn");
    // The row is hidden rather than left out: its button pointers are valid either way, and a
    // hidden widget takes no room in the layout.
    row->parentWidget()->hide();
    return row->parentWidget();
}

QWidget* WindowForm::makePageRow()
{
    QBoxLayout* row = makeRow(central, "topWidget", 73, {80, 3, 15, 0});
    pageBar = new QToolBar(row->parentWidget());
    pageBar->setObjectName("m_pMainToolBar");
    pageBar->setIconSize({70, 61});
    pageBar->setFixedHeight(70);
    pageBar->setMovable(false);
    pageBar->setFloatable(false);
    // The style sheet's spacing takes effect only when a skin is switched; the bar starts with it, so as not to move.
    pageBar->layout()->setSpacing(1);
    row->addWidget(pageBar);
    return row->parentWidget();
}

void WindowForm::makeSubBar()
{
    subBar = new QToolBar(central);
    subBar->setObjectName("m_pSubToolBar");
    subBar->setWindowTitle(subBar->objectName());
    subBar->setOrientation(Qt::Vertical);
    subBar->setIconSize({70, 61});
    subBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    subBar->setMovable(false);
    subBar->setFloatable(false);
    subBar->layout()->setSpacing(0);
    // The label expands to fill the bar's free length, so anything added after it would lie at the
    // far end.
    auto* spacer = new QLabel(subBar);
    spacer->setMinimumHeight(1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    subBar->addWidget(spacer);
    subBar->hide();
}

QBoxLayout* WindowForm::makeWorkRow()
{
    leftBar = new CLeftToolbarWidget(central);
    QBoxLayout* left = makeBox(QBoxLayout::TopToBottom, 0);
    left->addWidget(makeCap("pSubToolBarTop", "ToolBar/leftMenuTop", Qt::AlignTop));
    left->addWidget(leftBar);
    left->addWidget(makeCap("pSubToolBarDown", "ToolBar/leftMenuDown", Qt::AlignBottom));

    // Empty for now. A widget added later sets the width of the right column, and the cap below it
    // stretches along.
    hostLayout = makeBox(QBoxLayout::LeftToRight, 0);
    QBoxLayout* right = makeBox(QBoxLayout::TopToBottom, 0);
    right->addLayout(hostLayout);
    right->addWidget(makeCap("rBottomWidget", "ToolBar/leftBackDown", Qt::AlignBottom));

    middle = new CMidWidget(central);
    QBoxLayout* row = makeBox(QBoxLayout::LeftToRight, 3, {3, 0, 3, 0});
    row->addLayout(left);
    // Only the middle has a stretch factor, so it takes the width that the side columns leave.
    row->addWidget(middle, 1);
    row->addLayout(right);
    return row;
}

QWidget* WindowForm::makeStripRow()
{
    QBoxLayout* row = makeRow(central, "allIconWidget", 80, {3, 0, 3, 0});
    stripRow = row->parentWidget();
    moveLeftbtn = makePictureButton(stripRow, "moveLeftbtn", {35, 63});
    strip = new CScrollArea(stripRow);
    moveRightBtn = makePictureButton(stripRow, "moveRightBtn", {35, 63});
    // Replaces the spacing of 0 that makeRow() set.
    row->setSpacing(1);
    row->addWidget(moveLeftbtn);
    row->addWidget(strip, 1);
    row->addWidget(moveRightBtn);
    return stripRow;
}

QWidget* WindowForm::makeBottomRow()
{
    // Both side widgets have this same width, and equal stretches lie between them and the button.
    // That keeps the button in the centre, whatever the label says and even while the ticker's
    // place is empty.
    constexpr int kSideWidth = 300;
    QBoxLayout* row = makeRow(central, "bottomWidget", 23, {3, 0, 3, 2});
    label_thumbnail = new QLabel(row->parentWidget());
    label_thumbnail->setObjectName("label_thumbnail");
    label_thumbnail->setFixedWidth(kSideWidth);
    actShowOrHideIcon = makePictureButton(row->parentWidget(), "actShowOrHideIcon", {38, 20});
    auto* tickerPlace = new QWidget(row->parentWidget());
    tickerPlace->setFixedWidth(kSideWidth);
    tickerLayout = makeBox(QBoxLayout::LeftToRight, 0, {}, tickerPlace);

    row->addWidget(label_thumbnail);
    row->addStretch();
    row->addWidget(actShowOrHideIcon);
    row->addStretch();
    row->addWidget(tickerPlace);
    return row->parentWidget();
}

} // namespace ui
