/*
 * Builds the panel's controls and turns what the user does with them into signals. The three
 * sliders are the only store of the brush: brush() reads them afresh whenever it is sent, and the
 * diameter edit mirrors its slider. Typing goes the other way, from the edit to the slider, under
 * the flag m_followingText, and the brush is sent once the edit loses the focus. init() brings all
 * controls to their defaults and announces them, so it needs every row in place.
 */
#include "ui/tools/splash/splash_panel.h"

#include "ui/kit/common_edit.h"
#include "ui/kit/keyboard.h"
#include "ui/kit/panel_metrics.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/skin.h"
#include "ui/kit/typed_numbers.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>

namespace {

// The pattern of the edit's validator spells out this range as well, so both have to change
// together.
constexpr int kSmallestBrush = 20;
constexpr int kLargestBrush = 100;

/// A button whose pictures come from the style sheet. Tab reaches it, but a click leaves the keyboard focus where it
/// is, on the canvas that Space pans.
QPushButton* addButton(QWidget* parent, const char* objectName, const QString& caption, QSize size)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The group is exclusive by default, so checking one of its buttons releases the other. The id is
// the enum value that the panel's signals carry.
void addChoice(QButtonGroup* group, QPushButton* button, int id)
{
    button->setCheckable(true);
    group->addButton(button, id);
}

} // namespace

CColorSplesh::CColorSplesh(QWidget* parent)
    : QWidget(parent), m_controls(new QWidget(this)), m_views(new QButtonGroup(this)),
      m_paintObjects(new QButtonGroup(this)), m_diameterSlider(new QSlider(Qt::Horizontal, m_controls)),
      m_diameterEdit(new CCommonEdit(m_controls))
{
    setObjectName("ColorSplesh");
    setFixedWidth(ui::kPanelWidth);

    auto* title = new QLabel(m_controls);
    title->setObjectName("imagelabel");
    ui::setPicture(title, "ColorSplesh/BrushSize", tr("Brush size"));

    auto* column = new QVBoxLayout(m_controls);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    column->addLayout(makeViewPair());
    // The tools sit close under the view pair, the brush size a little lower.
    column->addSpacing(4);
    column->addLayout(makeTools());
    column->addSpacing(9);
    column->addWidget(title);
    column->addSpacing(9);
    column->addLayout(makeDiameterRow());
    // The call fills in m_softnessValue before it returns. The connections come after both rows,
    // since their slots write to these labels and read all the sliders.
    m_softnessSlider =
        addHiddenRow(column, "label_2", "label_4", "softnessSlider", ui::Brush::kHardest, m_softnessValue);
    m_opacitySlider = addHiddenRow(column, "label_3", "label_8", "opacitySlider", 255, m_opacityValue);
    connect(m_softnessSlider, &QSlider::valueChanged, this, &CColorSplesh::onChangeSoftness);
    connect(m_opacitySlider, &QSlider::valueChanged, this, &CColorSplesh::onChangeOpacity);
    column->addStretch();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_controls);
    // Comes last because it needs every slider, label and button group. Nobody outside can be
    // connected to the panel yet, so the signals sent from here reach no canvas.
    init();
}

QLayout* CColorSplesh::makeViewPair()
{
    addChoice(m_views, addButton(m_controls, "beforBtn", tr("Result"), {117, 28}), COLORVER_RESULT);
    addChoice(m_views, addButton(m_controls, "showBtn", tr("Painted area"), {116, 28}), COLORVER_SELECTION);
    ui::keepInTabOrder(*m_views);
    // A switch toggles both buttons; only the one turned on counts, so the view is announced once.
    connect(m_views, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            onViewChosen(id);
    });

    auto* pair = new QHBoxLayout;
    pair->setContentsMargins(1, 0, 1, 0);
    pair->setSpacing(0);
    for (QAbstractButton* button : m_views->buttons())
        pair->addWidget(button);
    return pair;
}

QLayout* CColorSplesh::makeTools()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(30, 0, 30, 0);
    grid->setSpacing(5);
    const auto addTool = [&](const char* objectName, const QString& caption, Qt::Key key) {
        QPushButton* button = addButton(m_controls, objectName, caption, {85, 65});
        button->setShortcut(key);
        // The count before the insertion gives the cell: the four tools land at (0, 0), (0, 1),
        // (1, 0) and (1, 1).
        grid->addWidget(button, grid->count() / 2, grid->count() % 2);
        return button;
    };
    addChoice(m_paintObjects, addTool("colorBtn", tr("Colour"), Qt::Key_B), PAINT_OBJECT_COLOR);
    addChoice(m_paintObjects, addTool("grayscaleBtn", tr("Grey"), Qt::Key_E), PAINT_OBJECT_GRAY);
    addChoice(m_paintObjects, addTool("panBtn", tr("Move"), Qt::Key_V), PAINT_OBJECT_PAN);
    ui::keepInTabOrder(*m_paintObjects);
    // A click or a shortcut emits this, setChecked() does not, which is why init() announces the
    // paint object itself.
    connect(m_paintObjects, &QButtonGroup::idClicked, this, &CColorSplesh::sigSelectPaintObject);
    // Stays out of the group, so that clearing leaves the chosen tool checked.
    m_clearButton = addTool("clearBtn", tr("Clear"), Qt::Key_Delete);
    connect(m_clearButton, &QPushButton::clicked, this, &CColorSplesh::signalClearBtnClicked);
    return grid;
}

QLayout* CColorSplesh::makeDiameterRow()
{
    m_diameterSlider->setObjectName("diameterSlider");
    m_diameterSlider->setAccessibleName(tr("Brush size"));
    m_diameterSlider->setRange(kSmallestBrush, kLargestBrush);
    m_diameterEdit->setObjectName("diameterWidget");
    m_diameterEdit->setFixedWidth(m_diameterEdit->minimumWidth());
    m_diameterEdit->setMinMax(kSmallestBrush, kLargestBrush, kSmallestBrush, 1);

    QLineEdit* text = m_diameterEdit->getLineEdit();
    text->setAccessibleName(tr("Brush size"));
    // Takes 100, 20 to 99 and, on the way there, a single digit from 2 to 9. Such a digit may be
    // left standing; takeTypedDiameter() then turns it into 20.
    text->setValidator(new ui::NumberValidator("100|[2-9][0-9]?", text));
    text->installEventFilter(this);

    connect(m_diameterSlider, &QSlider::valueChanged, this, &CColorSplesh::onChangeDiameter);
    // The preview stays while the handle is held; the release below takes it down and hands over
    // the final brush.
    connect(m_diameterSlider, &QSlider::sliderPressed, this,
            [this] { emit sigUpdateBrushWidget(brush().picture(), false); });
    connect(m_diameterSlider, &QSlider::sliderReleased, this, [this] {
        emit sigStopBrushWidget();
        const ui::Brush current = brush();
        emit signalEllipseParaChange(current.diameter, current.softness, current.opacity);
    });
    connect(text, &QLineEdit::textChanged, this, [this](const QString& typed) {
        // The flag keeps onChangeDiameter() out while the text leads. The slider's range does the
        // clamping: text without a number counts as 0 and gives 20, and a 7 gives 20 until it has
        // become 70.
        const QScopedValueRollback following(m_followingText, true);
        m_diameterSlider->setValue(ui::readWholeNumber(typed).value_or(0));
    });
    connect(CSignalPool::getSingleton(), &CSignalPool::signalClearFocus, this, &CColorSplesh::clearSursor);
    connect(CSignalPool::getSingleton(), &CSignalPool::themeChanged, m_diameterEdit, &CCommonEdit::onSwitchThemeSignal);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(30, 0, 15, 0);
    row->setSpacing(10);
    row->addWidget(m_diameterSlider);
    row->addWidget(m_diameterEdit);
    return row;
}

QSlider* CColorSplesh::addHiddenRow(QVBoxLayout* column, const char* titleName, const char* valueName,
                                    const char* sliderName, int maximum, QLabel*& value)
{
    auto* title = new QLabel(m_controls);
    title->setObjectName(titleName);
    title->setFixedSize(150, 27);
    auto* slider = new QSlider(Qt::Horizontal, m_controls);
    slider->setObjectName(sliderName);
    slider->setRange(0, maximum);
    value = new QLabel(m_controls);
    value->setObjectName(valueName);
    value->setStyleSheet("color: rgb(200, 200, 200);");

    auto* row = new QHBoxLayout;
    row->setContentsMargins(30, 0, 15, 0);
    row->setSpacing(10);
    row->addWidget(slider);
    row->addWidget(value);
    column->addWidget(title);
    column->addLayout(row);
    // Hidden widgets take no room in the layout, yet the slider still holds its value for brush().
    for (QWidget* widget : {static_cast<QWidget*>(title), static_cast<QWidget*>(slider), static_cast<QWidget*>(value)})
        widget->hide();
    return slider;
}

void CColorSplesh::setToolsEnabled(bool enabled)
{
    // Kept for enableViews(), which also runs when the view changes, as in init(), and must not
    // enable a view button of a disabled panel then.
    m_toolsEnabled = enabled;
    for (QAbstractButton* button : m_paintObjects->buttons())
        button->setEnabled(enabled);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_clearButton, m_diameterSlider, m_softnessSlider, m_opacitySlider})
        control->setEnabled(enabled);
    enableViews();
}

void CColorSplesh::enableViews()
{
    // The view shown takes no click, so that only the other one can be chosen.
    for (QAbstractButton* button : m_views->buttons())
        button->setEnabled(m_toolsEnabled && !button->isChecked());
}

void CColorSplesh::onViewChosen(int id)
{
    enableViews();
    emit signalBeforOrNext(ColorVer(id));
}

void CColorSplesh::init()
{
    const ui::Brush defaults;
    // Each slider whose value changes here sends the brush and asks for a preview by itself;
    // sigStopBrushWidget below ends those previews.
    m_diameterSlider->setValue(defaults.diameter);
    m_softnessSlider->setValue(defaults.softness);
    m_opacitySlider->setValue(defaults.opacity);

    m_paintObjects->button(PAINT_OBJECT_COLOR)->setChecked(true);
    // Coming from the painted area, the result is chosen once by the switch and told once more with the brush.
    m_views->button(COLORVER_RESULT)->setChecked(true);
    emit sigStopBrushWidget();
    emit sigSelectPaintObject(PAINT_OBJECT_COLOR);
    onViewChosen(COLORVER_RESULT);
    m_diameterEdit->getLineEdit()->clearFocus();
    showDiameter();
}

void CColorSplesh::clearSursor()
{
    // Leaving the edit shows the brush typed; a press that ends no typing shows nothing over the stroke it starts.
    QLineEdit* text = m_diameterEdit->getLineEdit();
    // clearFocus() causes a FocusOut, on which eventFilter() calls takeTypedDiameter(); going on
    // from here would send the brush twice.
    if (text->hasFocus())
        return text->clearFocus();
    showDiameter();
    const ui::Brush current = brush();
    emit signalEllipseParaChange(current.diameter, current.softness, current.opacity);
}

bool CColorSplesh::eventFilter(QObject*, QEvent* event)
{
    // Any loss of focus ends the typing, also when the whole window loses it. Returning false lets
    // the edit handle the event as well.
    if (event->type() == QEvent::FocusOut)
        takeTypedDiameter();
    return false;
}

void CColorSplesh::takeTypedDiameter()
{
    showDiameter();
    sendBrush();
}

// The early return also protects the text: otherwise a 7 typed on the way to 70 would move the
// slider to 20, and showDiameter() would at once overwrite the 7.
void CColorSplesh::onChangeDiameter()
{
    // Typed text moves the slider alone; the brush follows once the typing is done.
    if (m_followingText)
        return;
    const ui::Brush current = brush();
    emit signalEllipseParaChange(current.diameter, current.softness, current.opacity);
    showDiameter();
    // A drag keeps the preview up; a step by wheel or key asks for a brief one.
    emit sigUpdateBrushWidget(current.picture(), !m_diameterSlider->isSliderDown());
}

void CColorSplesh::onChangeSoftness(int softness)
{
    // Halved, the range of 0 to 200 reads as percent: the default 100 shows 50.
    m_softnessValue->setText(QString::number(softness / 2));
    sendBrush();
}

void CColorSplesh::onChangeOpacity(int opacity)
{
    // In percent.
    m_opacityValue->setText(QString::number(int(float(opacity) / 2.55f)));
    sendBrush();
}

void CColorSplesh::sendBrush()
{
    const ui::Brush current = brush();
    emit sigUpdateBrushWidget(current.picture(), true);
    emit signalEllipseParaChange(current.diameter, current.softness, current.opacity);
}

void CColorSplesh::showDiameter()
{
    // The new text comes back through textChanged and sets the slider to the value it already has,
    // which emits nothing, so the round ends there.
    m_diameterEdit->getLineEdit()->setText(QString::number(m_diameterSlider->value()));
}

ui::Brush CColorSplesh::brush() const
{
    return {.diameter = m_diameterSlider->value(),
            .softness = m_softnessSlider->value(),
            .opacity = m_opacitySlider->value()};
}
