/*
 * Treats the sharp zone and the blur strength as one Settings value with an undo history. Buttons,
 * the reset and the end of a drag hand a new value to change, which records it; replay then shows
 * it, sends the geometry and updates the hub's history state. Undo and redo enter at replay.
 * During a drag only droppable geometry is sent and nothing is recorded. The current zone lives in
 * m_overlay and the current strength in m_strength.
 */
#include "ui/tools/tiltshift/basic_widget.h"

#include "ui/canvas/render_view_widget.h"
#include "ui/kit/common_button.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/keyboard.h"
#include "ui/kit/panel_metrics.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using ui::FocusMode;

// One mode button: its object name, its untranslated caption, which makeBody passes to tr, its
// mode, which also serves as its button id, and the code emitted when it is chosen.
struct ModeRow {
    const char* name;
    const char* caption;
    FocusMode mode;
    int usageCode;
};

constexpr ModeRow kModes[] = {
    {"circleTiltShiftPushButton", QT_TRANSLATE_NOOP("CBasicWidget", "Small circle"), FocusMode::SmallCircle, 903},
    {"circleTiltShiftPushButton2", QT_TRANSLATE_NOOP("CBasicWidget", "Large circle"), FocusMode::LargeCircle, 900},
    {"lineTiltShiftPushButton", QT_TRANSLATE_NOOP("CBasicWidget", "Horizontal"), FocusMode::HorizontalBand, 902},
    {"lineTiltShiftPushButton2", QT_TRANSLATE_NOOP("CBasicWidget", "Vertical"), FocusMode::VerticalBand, 901},
};

constexpr int kStrengths[] = {26, 36, 46, 56, 66, 76, 86, 96};
// Has to be one of kStrengths, or no strength button would be checked at the start; 56 is the
// fourth.
constexpr int kDefaultStrength = 56;

/// Adds a checkable button, whose face the style sheet gives by `name`, to the next cell of a grid. Tab reaches it,
/// but a click leaves the keyboard focus where it is.
QPushButton* addChoice(QGridLayout* grid, int columns, const QString& name, const QString& caption, QSize size)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setCheckable(true);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::TabFocus);
    // The count before the insertion gives the next cell: with two columns, the third button finds
    // 2 and goes to row 1, column 0.
    grid->addWidget(button, grid->count() / columns, grid->count() % columns);
    return button;
}

} // namespace

CBasicWidget::CBasicWidget(QWidget* parent, IEditorHub* hub, CRenderViewWidget* canvas)
    : QWidget(parent), m_hub(hub), m_canvas(canvas), m_modeButtons(new QButtonGroup(this)),
      m_strengthButtons(new QButtonGroup(this))
{
    setObjectName("BasicWidget");
    setFixedWidth(ui::kPanelWidth);

    auto* title = new CCommonButton(this);
    title->setObjectName("tiltShiftTitle");
    title->setAccessibleName(tr("Tilt-shift"));
    title->setFocusPolicy(Qt::TabFocus);
    title->setCheckable(true);
    title->setChecked(true);
    m_reset = title->getResetBtn();
    m_reset->setObjectName("resetButton");
    m_reset->setFocusPolicy(Qt::NoFocus);
    QWidget* body = makeBody();
    // Where the panel is too low for its body, as at large scales, the body scrolls below the title, by a bar that
    // lies in the body's right margin.
    QScrollArea* area = ui::verticalScrollArea(body, this);
    area->setObjectName("tiltShiftArea");
    // Tab goes to the buttons, which the area scrolls into view.
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* inner = area->verticalScrollBar();
    auto* bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName("tiltShiftBar");
    bar->hide();
    connect(inner, &QScrollBar::rangeChanged, bar, [bar, area](int least, int most) {
        bar->setRange(least, most);
        bar->setVisible(most > least && area->isVisible());
    });
    // The two bars drive each other. This settles at once because setValue emits valueChanged only
    // when the value really changes.
    connect(inner, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
    connect(bar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    auto* scrolled = new QGridLayout;
    scrolled->setContentsMargins(0, 0, 0, 0);
    scrolled->addWidget(area, 0, 0);
    scrolled->addWidget(bar, 0, 0, Qt::AlignRight);

    QVBoxLayout* column = ui::plainColumn(this);
    column->addWidget(title);
    column->addLayout(scrolled, 1);
    column->addStretch();

    connect(title, &QPushButton::toggled, area, [area, bar](bool open) {
        area->setVisible(open);
        bar->setVisible(open && bar->maximum() > bar->minimum());
    });
    // A reset goes through change like any other choice, so it is recorded and does not clear the
    // history.
    connect(m_reset, &QPushButton::clicked, this, [this] { change({{}, m_strength}); });
    connect(m_strengthButtons, &QButtonGroup::idClicked, this, [this](int strength) { change({zone(), strength}); });
    connect(&m_overlay, &ui::FocusOverlay::dragged, this, [this] { send(true); });
    connect(&m_overlay, &ui::FocusOverlay::settled, this, [this] { change({zone(), m_strength}); });
    initBasicWidget();
}

CBasicWidget::~CBasicWidget()
{
    // The canvas points at m_overlay, a member of this panel, and must let go of it before it is
    // destroyed. The pointer is null if the canvas went first.
    if (m_canvas)
        m_canvas->setOverlay(nullptr);
}

QWidget* CBasicWidget::makeBody()
{
    // A group that excludes by itself can never be left with nothing checked.
    m_modeButtons->setExclusive(false);
    m_strengthButtons->setExclusive(false);

    auto* modes = new QGridLayout;
    modes->setSpacing(6);
    for (const ModeRow& row : kModes) {
        QPushButton* button = addChoice(modes, 2, row.name, tr(row.caption), {102, 78});
        m_modeButtons->addButton(button, static_cast<int>(row.mode));
        // The row is captured by reference, which is valid after the loop because kModes has
        // static storage.
        connect(button, &QPushButton::clicked, this, [this, &row] {
            // A checkable button has already toggled itself when clicked arrives. Choosing the
            // current mode again, or any mode without a photo, therefore only puts the checks back
            // to the real state.
            if (row.mode == zone().mode || m_canvas->imageSize().isEmpty())
                return setButtonUndo(zone().mode, m_strength);
            emit modeUsed(row.usageCode);
            change({ui::FocusZone::startingIn(m_canvas->view(), row.mode), m_strength});
        });
    }

    auto* strengths = new QGridLayout;
    strengths->setSpacing(6);
    for (const int strength : kStrengths) {
        const int step = strengths->count() + 1;
        // The button id is the strength itself, so idClicked delivers a value ready for change.
        // The step, from 1 to 8, only names the button.
        m_strengthButtons->addButton(
            addChoice(strengths, 4, QString("strengthButton%1").arg(step), tr("Blur strength %1").arg(step), {48, 48}),
            strength);
    }

    ui::keepInTabOrder(*m_modeButtons);
    ui::keepInTabOrder(*m_strengthButtons);

    auto* hint =
        new QLabel(tr("Choose the shape of the sharp zone. On the photo, drag its middle to move it, its lines "
                      "to resize it and the knobs of a band to turn it."));
    hint->setObjectName("hint");
    hint->setWordWrap(true);

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(13, 12, 12, 10);
    column->setSpacing(8);
    column->addLayout(modes);
    column->addSpacing(8);
    column->addWidget(new QLabel(tr("Blur strength")));
    column->addLayout(strengths);
    column->addSpacing(8);
    column->addWidget(hint);
    column->addStretch();
    return body;
}

void CBasicWidget::setTiltShiftButtonUnchecked()
{
    m_history.clear({{}, m_strength});
    display(m_history.current());
}

void CBasicWidget::initBasicWidget()
{
    // Set before the call below, which stores m_strength in the cleared history.
    m_strength = kDefaultStrength;
    setTiltShiftButtonUnchecked();
}

// Uses setChecked, which does not emit clicked, so nothing is recorded or sent. Without a mode the
// strength buttons are unchecked and disabled, but m_strength keeps its value for the next zone.
void CBasicWidget::setButtonUndo(FocusMode mode, int strength)
{
    const bool active = mode != FocusMode::None;
    m_strength = strength;
    for (QAbstractButton* button : m_modeButtons->buttons())
        button->setChecked(m_modeButtons->id(button) == static_cast<int>(mode));
    for (QAbstractButton* button : m_strengthButtons->buttons()) {
        button->setChecked(active && m_strengthButtons->id(button) == strength);
        button->setEnabled(active);
    }
    m_reset->setEnabled(active);
}

void CBasicWidget::display(const Settings& settings)
{
    m_overlay.setZone(settings.zone);
    setButtonUndo(settings.zone.mode, settings.strength);
    m_canvas->setOverlay(settings.zone.mode == FocusMode::None ? nullptr : &m_overlay);
}

void CBasicWidget::send(bool droppable)
{
    emit geometryRequested(zone().command(m_strength, m_canvas->imageSize()), droppable);
    m_hub->markEdited();
}

// If nothing new is recorded, nothing is sent, but the buttons are still refreshed: a click on the
// strength already in use has unchecked its button.
void CBasicWidget::change(const Settings& settings)
{
    if (m_history.record(settings))
        replay(settings);
    else
        display(settings);
}

void CBasicWidget::replay(const Settings& settings)
{
    // Comes before send, which reads the zone and the strength that display has just stored.
    display(settings);
    send(false);
    m_hub->showHistory(m_history.canUndo(), m_history.canRedo());
}

bool CBasicWidget::undoAperture()
{
    // The step is replayed and not passed to change, which would record it as a new one.
    return m_history.undoInto([this](const Settings& settings) { replay(settings); });
}

bool CBasicWidget::redoAperture()
{
    return m_history.redoInto([this](const Settings& settings) { replay(settings); });
}
