/*
 * Builds the cropping dialog around a view that does the work, and turns its buttons, fields and
 * sliders into calls on that view. The view answers with signals that set the size fields, the
 * zoom slider and the enabled state of buttons; the setters used for this do not fire the signals
 * that user input fires, so no answer comes back as input. The column switches between
 * straightening and cropping, and each switch resets the ratio and the angle. initCutDlg() has to
 * hand over the picture before the dialog is of use.
 */
#include "ui/tools/crop/cut_dlg.h"

#include "ui/kit/skin.h"
#include "ui/kit/tool_tips.h"
#include "ui/kit/typed_numbers.h"
#include "ui/tools/crop/cut_view.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// The index is the button's id in the ratio group. The first entry stands for a free frame and is
// not divided by.
constexpr QSize kRatios[] = {{0, 0}, {1, 1}, {3, 2},  {4, 3},   {4, 6},  {5, 3},
                             {5, 7}, {7, 5}, {8, 10}, {12, 10}, {16, 9}, {16, 10}};
constexpr int kRatioColumns = 4;
constexpr int kLargestAngle = 10;

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& picture, const QString& caption)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    // In a dialog a push button is otherwise an auto-default one, which Enter could press; here
    // Enter makes the cut.
    button->setAutoDefault(false);
    const QString stem = "CutDlg/" + picture;
    ui::setFaces(button,
                 {.normal = stem + "_default",
                  .hover = stem + "_hover",
                  .checked = stem + "_pressed",
                  .pressed = stem + "_pressed",
                  .disabled = stem + "_disabled"},
                 caption);
    return button;
}

QLineEdit* makeField(QWidget* parent, const QString& objectName, const QString& caption, const QString& pattern)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(caption);
    field->setFixedSize(59, 19);
    field->setAlignment(Qt::AlignCenter);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setValidator(new ui::NumberValidator(pattern, field));
    return field;
}

QLabel* makeMark(QWidget* parent, const char* objectName, const QString& picture, QSize size)
{
    auto* mark = new QLabel(parent);
    mark->setObjectName(objectName);
    mark->setFixedSize(size);
    ui::setPicture(mark, picture);
    return mark;
}

} // namespace

CCutDlg::CCutDlg(QWidget* parent)
    : SkinnedDialog("CutDlg/back", parent), m_pCutView(new CCutView(this)), m_pMinView(new CCutMinview(this)),
      m_pRatioGroup(new QButtonGroup(this))
{
    setObjectName("CutDialog");
    // Held by its title band, it stays whole on the desktop.
    setDragging({.gripHeight = 29, .keptOnDesktop = true});
    setWindowTitle(QCoreApplication::translate("CutDialog", "Dialog"));
    m_pCutView->move(25, 39);
    // The view and the navigator exist before the strip and the column are built, because these
    // connect to the one and take in the other.
    addToolStrip();
    addColumn();

    QPushButton* close = makeButton(this, "pbtClose", "close", tr("Close"));
    close->move(17, 8);
    m_confirm = makeButton(this, "pbtConfirm", "confirm", tr("Confirm"));
    m_confirm->move(470, 370);
    QPushButton* cancel = makeButton(this, "pbtCancel", "cancel", tr("Cancel"));
    cancel->move(470, 400);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(m_pCutView, &CCutView::sigCutSizeChange, this, &CCutDlg::setCutSize);
    connect(m_pCutView, &CCutView::sigSetMaxSize, this, [this](int width, int height) { m_maxSize = {width, height}; });
    connect(m_pCutView, &CCutView::sigInitCutDlg, this, &CCutDlg::onInitDlg);
    connect(m_pCutView, &CCutView::sigInitMinView, m_pMinView, &CCutMinview::initCutMinView);
    connect(m_pCutView, &CCutView::sigUpdateMinView, m_pMinView, &CCutMinview::onUpdateMinView);
    connect(m_pMinView, &CCutMinview::sigPositonChanged, m_pCutView, &CCutView::onMinImgRectChanged);
    connect(m_pMinView, &CCutMinview::sigWheelEvt, m_pCutView, &CCutView::onMinviewWheelEvt);
}

void CCutDlg::addToolStrip()
{
    // An action is a slot of the view or a lambda; the view is the receiver in both cases, so the
    // connection ends with it.
    const auto add = [this](QWidget* parent, QPoint position, const char* objectName, const char* picture,
                            const QString& caption, auto action) {
        QPushButton* button = makeButton(parent, objectName, picture, caption);
        ui::showCaptionAsTip(button);
        button->move(position);
        connect(button, &QPushButton::clicked, m_pCutView, action);
        return button;
    };
    QPushButton* undo = add(this, {35, 392}, "pbtUndo", "undo", tr("Undo"), &CCutView::onUndo);
    QPushButton* redo = add(this, {71, 392}, "pbtRedo", "redo", tr("Redo"), &CCutView::onRedo);
    QPushButton* reset = add(this, {106, 392}, "pbtReset", "reset", tr("Reset"), &CCutView::onReset);
    // Confirm and Reset are enabled along with Undo, so both need a step that can be undone.
    // m_confirm is read when the signal arrives, and it is made only after this strip, so the
    // signal must not come earlier.
    connect(m_pCutView, &CCutView::sigUpdateUndo, this, [=, this](bool canUndo, bool canRedo) {
        undo->setEnabled(canUndo);
        redo->setEnabled(canRedo);
        reset->setEnabled(canUndo);
        m_confirm->setEnabled(canUndo);
    });

    // One parent for the zoom controls lets onLayoutChanged() disable them together.
    m_zoomControls = new QWidget(this);
    m_zoomControls->setGeometry(154, 388, 306, 33);
    add(m_zoomControls, {0, 4}, "pbtAdjust", "fit", tr("Fit to Window Size"), [this] { m_pCutView->setZoomStep(0); });
    add(m_zoomControls, {119, 3}, "pbtZoomOut", "zoomout", tr("Zoom out"), &CCutView::onZoomOut);
    add(m_zoomControls, {275, 3}, "pbtZoomIn", "zoomin", tr("Zoom in"), &CCutView::onZoomIn);

    auto* slider = new QSlider(Qt::Horizontal, m_zoomControls);
    slider->setObjectName("zoomSlider");
    slider->setGeometry(152, 9, 120, 18);
    slider->setPageStep(2);
    // This signal comes from user actions and not from setValue(), so the view's own updates do
    // not return to it. The slider's value is still the old one at that point, hence
    // sliderPosition().
    connect(slider, &QSlider::actionTriggered, this, [=, this] { m_pCutView->setZoomStep(slider->sliderPosition()); });
    connect(m_pCutView, &CCutView::sigInitZoomSlider, slider, &QSlider::setMaximum);
    connect(m_pCutView, &CCutView::sigUpdateZoomSlider, slider, &QSlider::setValue);
}

void CCutDlg::addColumn()
{
    auto* column = new QWidget(this);
    column->setObjectName("paramWidget");
    column->setGeometry(469, 40, 195, 317);
    QPushButton* showRotate = makeButton(column, "pbtShowRotate", "straighten", tr("Straighten"));
    m_showCut = makeButton(column, "pbtShowCut", "crop", tr("Crop"));
    m_rotateLayout = makeRotateLayout();
    m_cropLayout = makeCropLayout();
    // The crop layout's frame keeps a height of its own in either layout.
    m_cropBack = new QWidget(column);
    m_cropBack->setObjectName("cutWidgetBack");
    m_cropBack->setFixedWidth(195);
    auto* back = new QVBoxLayout(m_cropBack);
    back->setContentsMargins({});
    back->addWidget(m_cropLayout);
    back->addStretch();

    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins({});
    rows->setSpacing(0);
    for (QWidget* row : std::initializer_list<QWidget*>{showRotate, m_rotateLayout, m_showCut, m_cropBack})
        rows->addWidget(row);
    rows->addStretch();

    // The bars exclude each other as siblings under one parent. A click on the bar that is checked
    // already still emits clicked(), and so starts its layout afresh.
    for (QPushButton* bar : {showRotate, m_showCut}) {
        bar->setCheckable(true);
        bar->setAutoExclusive(true);
        connect(bar, &QPushButton::clicked, this, [=, this] { onLayoutChanged(bar == showRotate); });
    }
}

QWidget* CCutDlg::makeCropLayout()
{
    auto* page = new QWidget(this);
    page->setObjectName("cutWidget");
    page->setFixedWidth(195);
    page->setMinimumHeight(250);
    page->setMaximumHeight(265);

    auto* ratios = new QGridLayout;
    ratios->setSpacing(3);
    // An id gives the picture, numbered from 1, and the cell: id 6 is 5:7 with picture 7, in the
    // second row and third column.
    for (int id = 0; id < std::ssize(kRatios); ++id) {
        const QString label =
            id == 0 ? tr("Free") : QString("%1:%2").arg(kRatios[id].width()).arg(kRatios[id].height());
        QPushButton* button = makeButton(page, QString("constrainBtn%1").arg(id), QString::number(id + 1), label);
        button->setCheckable(true);
        m_pRatioGroup->addButton(button, id);
        ratios->addWidget(button, id / kRatioColumns, id % kRatioColumns);
    }
    connect(m_pRatioGroup, &QButtonGroup::idClicked, this, &CCutDlg::onCutSizeChanged);

    // Nine digits fit an int, and none at all lets the field be emptied while typing.
    const QString wholeNumber = R"(\d{0,9})";
    m_widthEdit = makeField(page, "widthEdit", tr("Width"), wholeNumber);
    m_heightEdit = makeField(page, "heightEdit", tr("Height"), wholeNumber);
    for (QLineEdit* field : {m_widthEdit, m_heightEdit})
        connect(field, &QLineEdit::textEdited, this, [=, this] { onSizeEdited(*field); });
    // The words of the crop layout are drawn in the pictures of its labels.
    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(3);
    sizes->addWidget(makeMark(page, "label_width", "CutDlg/width", {15, 17}));
    sizes->addWidget(m_widthEdit);
    sizes->addWidget(makeMark(page, "label_x", "CutDlg/times", {7, 7}), 1, Qt::AlignCenter);
    sizes->addWidget(makeMark(page, "label_height", "CutDlg/height", {15, 17}));
    sizes->addWidget(m_heightEdit);

    m_lock = new QCheckBox(page);
    m_lock->setObjectName("cbLock");
    m_lock->setAccessibleName(tr("Lock scaling ratio"));
    m_lock->setFixedSize(15, 16);
    auto* lockLine = new QHBoxLayout;
    lockLine->setSpacing(6);
    lockLine->addWidget(m_lock);
    lockLine->addWidget(makeMark(page, "label_3", "CutDlg/lockRatio", {73, 14}));
    lockLine->addStretch();
    connect(m_lock, &QCheckBox::toggled, this, &CCutDlg::onCheckGroup);

    // The navigator in its frame.
    auto* border = new QWidget(page);
    border->setObjectName("minviewborder");
    border->setAttribute(Qt::WA_StyledBackground);
    border->setFixedSize(178, 92);
    auto* borderLayout = new QVBoxLayout(border);
    borderLayout->setObjectName("minborderLayout");
    borderLayout->setContentsMargins(2, 2, 2, 2);
    borderLayout->addWidget(m_pMinView);

    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(8, 2, 8, 0);
    rows->setSpacing(7);
    rows->addWidget(border, 0, Qt::AlignHCenter);
    rows->addLayout(ratios);
    rows->addLayout(sizes);
    rows->addLayout(lockLine);
    return page;
}

QWidget* CCutDlg::makeRotateLayout()
{
    auto* page = new QWidget(this);
    page->setObjectName("rotateWidget");

    // Takes an optional minus with either whole digits or one digit, a point and up to two
    // decimals; a minus alone passes, as a number on its way. The range is enforced in
    // onAngleEdited().
    m_rotateEdit = makeField(page, "rotateEdit", tr("Angle"), R"(-?(\d*|\d\.\d{0,2}))");
    m_rotateEdit->installEventFilter(this);
    connect(m_rotateEdit, &QLineEdit::textEdited, this, &CCutDlg::onAngleEdited);
    auto* line = new QHBoxLayout;
    QLabel* angle = makeMark(page, "labelNo", "CutDlg/angle", {130, 20});
    angle->setMinimumWidth(130);
    angle->setMaximumWidth(QWIDGETSIZE_MAX);
    line->addWidget(angle, 1);
    line->addWidget(m_rotateEdit);

    m_rotateSlider = new QSlider(Qt::Horizontal, page);
    m_rotateSlider->setObjectName("rotateSlider");
    // In tenths of a degree, so 10 degrees are 100.
    m_rotateSlider->setRange(-10 * kLargestAngle, 10 * kLargestAngle);
    m_rotateSlider->setPageStep(1);
    connect(m_rotateSlider, &QSlider::actionTriggered, this,
            [this] { onRotateSliderChanged(m_rotateSlider->sliderPosition()); });

    QPushButton* apply = makeButton(page, "pbtDoRotate", "dorotate", tr("Confirm straightening"));
    connect(apply, &QPushButton::clicked, m_pCutView, &CCutView::onCut);

    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(8, 6, 8, 8);
    rows->addLayout(line);
    rows->addWidget(m_rotateSlider);
    rows->addWidget(apply, 0, Qt::AlignHCenter);
    return page;
}

void CCutDlg::initCutDlg(const QImage& picture, QSize exportSize)
{
    m_pCutView->initCutView(picture, exportSize);
    // The picture comes first, because the click runs onLayoutChanged(), which asks the view for
    // its ratio. The click also checks the bar, so the dialog opens in the crop layout.
    m_showCut->click();
    m_pCutView->setFocus();
}

double CCutDlg::getConstrainScale(int id)
{
    // Divides as double, so 3:2 gives 1.5. An id outside the table counts as free, like 0.
    return id > 0 && id < std::ssize(kRatios) ? double(kRatios[id].width()) / kRatios[id].height() : 0;
}

void CCutDlg::onCutSizeChanged(int id)
{
    // Unblocked, clearing the lock would run onCheckGroup(), which calls back here with the old
    // ratio id.
    const QSignalBlocker quiet(m_lock);
    m_lock->setChecked(false);
    m_pRatioGroup->setExclusive(true);
    m_pRatioGroup->button(id)->setChecked(true);
    m_ratioId = id;
    m_pCutView->setConstrainScale(getConstrainScale(id), false);
}

void CCutDlg::onCheckGroup(bool locked)
{
    if (!locked)
        return onCutSizeChanged(m_ratioId);
    // An exclusive group does not let its checked button be unchecked. m_ratioId stays, so that
    // unlocking returns to the ratio chosen before.
    m_pRatioGroup->setExclusive(false);
    m_pRatioGroup->button(m_ratioId)->setChecked(false);
    m_pCutView->setConstrainScale(m_pCutView->getImgRatio(), true);
}

void CCutDlg::onLayoutChanged(bool rotating)
{
    // The order matters: the ratio that the view reports is set first, then onInitDlg() frees it
    // with a ratio of 0, and the angle goes back to 0 before the mode changes.
    m_pCutView->setConstrainScale(m_pCutView->getImgRatio(), false);
    onInitDlg();
    m_pCutView->onRotate(0);
    m_pCutView->setRotateMode(rotating);
    m_cropBack->setFixedHeight(rotating ? 248 : 347);
    m_cropLayout->setVisible(!rotating);
    m_rotateLayout->setVisible(rotating);
    m_zoomControls->setEnabled(!rotating);
}

// Also runs when the view asks for it. setValue() and setText() reach only the controls here, so
// telling the view of the angle is left to the caller.
void CCutDlg::onInitDlg()
{
    onCutSizeChanged(0);
    m_rotateSlider->setValue(0);
    m_rotateEdit->setText("0");
}

void CCutDlg::setCutSize(int width, int height)
{
    // A field that is right already keeps its cursor.
    for (const auto& [field, value] : {std::pair{m_widthEdit, width}, {m_heightEdit, height}}) {
        if (field->text() != QString::number(value))
            field->setText(QString::number(value));
    }
}

void CCutDlg::onSizeEdited(QLineEdit& field)
{
    if (field.text().isEmpty())
        return;
    // A 0 typed in front is taken back by showing the current size: 120 becomes 0120 with the
    // cursor after the 0, and then 120 again.
    if (field.text().startsWith('0') && field.cursorPosition() == 1) {
        const QSize size = m_pCutView->shownFrameSize();
        return setCutSize(size.width(), size.height());
    }
    // Capped before it reaches the view: with a largest width of 800, 1200 counts as 800.
    const int typed = ui::readWholeNumber(field.text()).value_or(0);
    if (&field == m_widthEdit)
        m_pCutView->onCutWidthChange(std::min(typed, m_maxSize.width()));
    else
        m_pCutView->onCutHeightChange(std::min(typed, m_maxSize.height()));
}

void CCutDlg::onAngleEdited()
{
    const QString text = m_rotateEdit->text();
    const std::optional<double> typed = ui::readNumber(text);
    // A number that ends in its separator is still being typed.
    if (!typed || text.endsWith('.') || text.endsWith(QLocale().decimalPoint()))
        return;
    // In single precision, where ten times 2.3 is not short of 23.
    m_rotateSlider->setValue(int(std::clamp<float>(float(*typed), -kLargestAngle, kLargestAngle) * 10));
    // setValue() does not fire actionTriggered, so the rest is called by hand. It also rewrites
    // the text: 12 becomes 10, and 2.35 becomes 2.3.
    onRotateSliderChanged(m_rotateSlider->value());
}

void CCutDlg::onRotateSliderChanged(int tenths)
{
    // "-0" is on its way to a small negative angle.
    if (tenths != 0 || m_rotateEdit->text() != "-0")
        m_rotateEdit->setText(QString::number(tenths / 10.0));
    m_pCutView->onRotate(tenths / 10.0);
}

bool CCutDlg::eventFilter(QObject* watched, QEvent* event)
{
    // An empty field gets back the angle of the slider on losing focus, so that it does not stay
    // blank.
    if (watched == m_rotateEdit && event->type() == QEvent::FocusOut && m_rotateEdit->text().isEmpty())
        m_rotateEdit->setText(QString::number(m_rotateSlider->value() / 10.0));
    return SkinnedDialog::eventFilter(watched, event);
}

void CCutDlg::keyPressEvent(QKeyEvent* event)
{
    // A focused button gets the key first. Enter then cuts instead of reaching QDialog, which
    // would press a default button with it.
    if (pressFocusedButton(event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        m_pCutView->onCut();
    else
        SkinnedDialog::keyPressEvent(event);
}
