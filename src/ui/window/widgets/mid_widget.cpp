/*
 * Stacks the window's middle from top to bottom: a line of text, an empty row that takes the spare
 * height, and a bar of picture buttons that ends in the zoom controls. The constructor creates the
 * label, the row's layout and the slider first, since makeButtonRow() then sets the slider up and
 * moves it into the bar. No signal is connected here; the buttons carry only their object names.
 */
#include "ui/window/widgets/mid_widget.h"

#include "ui/window/widgets/nine_slice.h"
#include "ui/window/widgets/picture_button.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSlider>

CMidWidget::CMidWidget(QWidget* parent)
    : QWidget(parent), directoryLabel(new QLabel(this)), m_horizontalLayout(new QHBoxLayout),
      m_pZoomSlider(new QSlider(Qt::Horizontal, this))
{
    setObjectName("midWidget");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    directoryLabel->setObjectName("directoryLabel");
    directoryLabel->setTextFormat(Qt::PlainText);
    // With Ignored, a long text cannot force a minimum width on the column; the label takes the
    // width that is there.
    directoryLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    directoryLabel->setFixedHeight(23);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(5, 1, 5, 1);
    column->setSpacing(0);
    column->addWidget(directoryLabel);
    column->addLayout(m_horizontalLayout, 1);
    column->addSpacing(3);
    column->addWidget(makeButtonRow());
}

QWidget* CMidWidget::makeButtonRow()
{
    struct Button {
        const char* name;
        int width;
        int gapBefore;
    };
    constexpr Button kButtons[] = {
        {"actCutDlg", 34, 12},          {"actCompareSrc", 43, 9},    {"actFullScreen", 41, 12},
        {"actZoomFit", 41, 12},         {"actZoomOriginal", 41, 12}, {"actRotateCounterClockwise", 41, 12},
        {"actRotateClockwise", 42, 12}, {"actUndo", 39, 9},          {"actRedo", 38, 12},
    };

    auto* bar = new QWidget(this);
    bar->setObjectName("midFunctionWidget");
    bar->setFixedHeight(36);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The gaps give way in a narrow window, as at large scales, so that no button lies over another.
    const auto addGap = [row](int width) {
        row->addSpacerItem(new QSpacerItem(width, 0, QSizePolicy::Maximum, QSizePolicy::Minimum));
    };
    for (const Button& button : kButtons) {
        addGap(button.gapBefore);
        row->addWidget(ui::makePictureButton(bar, button.name, {button.width, 30}));
    }
    // The stretch takes the spare width, which keeps the zoom controls at the right end of the
    // bar.
    row->addStretch();

    m_pZoomSlider->setObjectName("m_pZoomSlider");
    m_pZoomSlider->setFixedWidth(114);
    m_pZoomSlider->setFocusPolicy(Qt::NoFocus);
    // The first of these zooms out and the second in.
    row->addWidget(ui::makePictureButton(bar, "actZoomin", {31, 29}));
    addGap(8);
    row->addWidget(m_pZoomSlider);
    addGap(8);
    row->addWidget(ui::makePictureButton(bar, "actZoomout", {31, 29}));
    return bar;
}

void CMidWidget::paintEvent(QPaintEvent*)
{
    // The bottom border of 94 keeps that strip of the picture at its own height; between its
    // corners it is stretched only sideways.
    ui::paintNineSlice(*this, "ToolBar/midBG", {31, 31, 31, 94});
}
