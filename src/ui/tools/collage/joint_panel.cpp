/*
 * Builds the side panel of the joint collage and keeps its size fields in step with the strip of
 * photos. Sliders and colour go straight to the view, while the view reports the strip's size and
 * proportions back. Sizes, whether reported, typed or confirmed, pass through take(), which stores
 * the target size and updates both fields. Typing in one field works out the other from
 * m_proportions, and the OK button hands the target size to the view.
 */
#include "ui/tools/collage/joint_panel.h"

#include "ui/kit/colour_picker.h"
#include "ui/kit/information_dialog.h"
#include "ui/kit/placement.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/tool_tips.h"
#include "ui/kit/typed_numbers.h"
#include "ui/tools/collage/joint_view.h"
#include "ui/tools/collage/panel_parts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

// The sliders are made without a parent and get one when the column, which already belongs to the
// panel, takes them in. The size fields connect their handlers while the members are still being
// set up, which works because those run only on later input.
JointPanel::JointPanel(CSpliceJointView& view)
    : m_view(view), m_vertical(place<QPushButton>(this, "verticalJointBtn", {}, tr("Vertical"))),
      m_horizontal(place<QPushButton>(this, "horizontalJointBtn", {}, tr("Horizontal"))),
      m_frameWidth(new FrameSlider({.sliderName = "frameWidthSlider",
                                    .editName = "frameWidget",
                                    .captionPicture = "Splice/imageConjunction/frameWidth",
                                    .caption = tr("Frame width"),
                                    .maximum = 40})),
      m_corners(new FrameSlider({.sliderName = "roundAngSlider",
                                 .editName = "roundAngleWidget",
                                 .captionPicture = "Splice/imageConjunction/framecircle",
                                 .caption = tr("Rounded corners"),
                                 .maximum = 30})),
      m_colour(new CColorPaletteTwo(this, CColorPaletteTwo::Placement::Right)),
      m_widthEdit(makeSizeField("widthEdit", tr("Width"), Qt::Horizontal)),
      m_heightEdit(makeSizeField("heightEdit", tr("Height"), Qt::Vertical))
{
    setObjectName("imageConjuctionWidget");
    m_colour->setObjectName("framColorWidget");
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(pictureLabel("labelColor", "Splice/imageConjunction/stripColor", tr("Frame colour")));
    colourRow->addStretch();
    colourRow->addWidget(m_colour);

    auto* ok = place<QPushButton>(this, "okButton", {}, tr("OK"));
    ok->setFixedSize(71, 24);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kCollagePanelMargin, 10, kCollagePanelMargin, 12);
    column->setSpacing(9);
    column->addLayout(makeDirectionRow());
    column->addWidget(m_frameWidth);
    column->addWidget(m_corners);
    column->addLayout(colourRow);
    column->addWidget(pictureLabel("line", "Splice/line"));
    column->addWidget(pictureLabel("label_Desk", "Splice/imageConjunction/deskSize", tr("Output size")));
    column->addLayout(makeSizeRow());
    column->addWidget(ok, 0, Qt::AlignRight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(ok, &QPushButton::clicked, this, &JointPanel::onDoScaled);
    connect(m_frameWidth, &FrameSlider::changed, &view, &CSpliceJointView::updateJointFramParam);
    connect(m_corners, &FrameSlider::changed, &view, &CSpliceJointView::updateRounderAngValue);
    connect(m_colour, &CColorPaletteTwo::colorChange, &view, &CSpliceJointView::updateJointFramColor);
    connect(&view, &CSpliceJointView::signalResetColor, this, &JointPanel::onResetColor);
    connect(&view, &CSpliceJointView::signalIsNull, this, &JointPanel::onImageIsNull);
    // A press on the canvas also ends an edit that has left a field blank.
    connect(view.graphicsView(), &CSpliceJointGraphView::signalPress, this, &JointPanel::onResetSize);
    connect(&view, &CSpliceJointView::signalImageSize, this, [this](QSizeF size) {
        // Kept apart from the target size, so that onResetSize() can return to the strip's own
        // size after something else was typed.
        m_stripSize = size;
        take({size});
    });
    connect(&view, &CSpliceJointView::mapScaleChange, this, [this](const QRectF& area) {
        // The proportions are renewed along with the area shown. Without photos they are reset, so
        // that those of the last strip are not used any more.
        m_proportions = m_view.hasPhotos() ? StripSize(area.size(), frames()) : StripSize();
    });
    // The panel starts as for an empty view, with default values and both sliders disabled.
    onResetColor();
    onImageIsNull(true);
}

QLayout* JointPanel::makeDirectionRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(pictureLabel("labelTemp", "Splice/imageConjunction/jointDirection", tr("Direction")));
    row->addStretch();
    for (QPushButton* button : {m_vertical, m_horizontal}) {
        button->setFixedSize(38, 24);
        ui::showCaptionAsTip(button);
        button->setCheckable(true);
        // Works among buttons with the same parent, so both have to be placed directly on the
        // panel.
        button->setAutoExclusive(true);
        row->addWidget(button);
        // clicked comes from the user and not from setChecked(), so the reset in onResetColor()
        // does not call setJointMode(). By the time it arrives the buttons have switched, and
        // asking m_vertical alone is enough.
        connect(button, &QPushButton::clicked, this,
                [this] { m_view.setJointMode(m_vertical->isChecked() ? Qt::Vertical : Qt::Horizontal); });
    }
    return row;
}

QLayout* JointPanel::makeSizeRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(pictureLabel("labelwidth", "Splice/imageConjunction/width"));
    row->addWidget(m_widthEdit);
    row->addStretch();
    row->addWidget(pictureLabel("xLabel", "Splice/imageConjunction/x"));
    row->addStretch();
    row->addWidget(pictureLabel("labelheight", "Splice/imageConjunction/height"));
    row->addWidget(m_heightEdit);
    return row;
}

QLineEdit* JointPanel::makeSizeField(const char* objectName, const QString& name, Qt::Orientation side)
{
    auto* field = place<QLineEdit>(this, objectName, {}, name);
    field->setFixedSize(59, 19);
    field->setText("0");
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    // Up to four digits, so 9999 is the largest input. Blank text must be allowed, or a number
    // could not be erased before typing another.
    field->setValidator(new ui::NumberValidator("[0-9]{0,4}", field));
    // textEdited is not emitted for setText(), so the field that take() fills in does not start a
    // calculation of its own.
    connect(field, &QLineEdit::textEdited, this, [this, side](const QString& text) {
        // A blank field changes nothing yet. Erasing 800 passes through 80 and 8, and the target
        // size stays at the one for 8 until onResetSize() or new digits replace it.
        if (!text.isEmpty())
            take(m_proportions.withSide(side, ui::readWholeNumber(text).value_or(0), frames()));
    });
    connect(field, &QLineEdit::editingFinished, this, &JointPanel::onResetSize);
    // Losing the focus makes the field emit editingFinished, which leads to onResetSize().
    connect(CSignalPool::getSingleton(), &CSignalPool::signalClearFocus, field, &QWidget::clearFocus);
    return field;
}

void JointPanel::onResetColor()
{
    m_colour->initColor(Qt::white);
    m_frameWidth->setValue(CSpliceJointView::kDefaultFrameWidth);
    m_corners->setValue(0);
    // The exclusive pair unchecks the vertical button by itself.
    m_horizontal->setChecked(true);
}

void JointPanel::onImageIsNull(bool empty)
{
    // Colour, direction and size fields stay usable without photos.
    m_frameWidth->setEnabled(!empty);
    m_corners->setEnabled(!empty);
}

void JointPanel::onResetSize()
{
    // One blank field is enough to drop both numbers and return to the strip's size; with both
    // filled in, the typed size stands.
    if (m_widthEdit->text().isEmpty() || m_heightEdit->text().isEmpty())
        take({m_stripSize});
}

void JointPanel::onDoScaled()
{
    if (m_proportions.isEmpty())
        return;
    // Must come before the call to the view: confirmed() may correct the size, and take() stores
    // the result in m_targetSize, which the next line passes on.
    take(m_proportions.confirmed(m_targetSize));
    m_view.onDoScaled(m_targetSize);
}

void JointPanel::take(const StripSize::Result& result)
{
    // The message tells of a size that was corrected; the corrected one is then stored and shown.
    if (result.corrected)
        CInformationDlg::ask(this, Note::WrongSize, tr("illegal size input!"));
    m_targetSize = result.size;
    // The field being typed in is left alone, or its cursor would jump.
    const auto show = [](QLineEdit* field, double length) {
        // Fractions are cut off for display, so 533.7 shows as 533. A leading zero does not
        // survive either: if 012 is typed and the width comes out as 12, the texts differ and the
        // field is rewritten.
        if (const QString text = QString::number(int(length)); field->text() != text)
            field->setText(text);
    };
    show(m_widthEdit, m_targetSize.width());
    show(m_heightEdit, m_targetSize.height());
}

QSize JointPanel::frames() const
{
    // Read from the slider and the buttons at each call, so a digit typed after moving the slider
    // already counts the new frame width.
    return StripSize::frames(m_view.getJointItemCount(), m_frameWidth->value(),
                             m_vertical->isChecked() ? Qt::Vertical : Qt::Horizontal);
}

} // namespace ui
