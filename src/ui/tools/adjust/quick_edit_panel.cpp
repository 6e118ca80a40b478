/*
 * Adds enhancement and resizing to the common adjustment panel, and keeps count of the canvas's
 * crops. A click becomes a changed copy of the settings, and sendChanges() compares two such
 * copies to decide what to ask of the engine and the canvas. The size before the first resize is
 * held outside the settings, because an invalid size in them means going back to it.
 */
#include "ui/tools/adjust/quick_edit_panel.h"

#include "ui/canvas/render_view_widget.h"
#include "ui/kit/editor_hub.h"
#include "ui/tools/adjust/resize_form.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace ui::adjust;

namespace {

constexpr int kEnhancementId = int(IPE::E_FAST_ALGORIGHTM_TYPE::Enhance);

// One enhancement button: the level is both the number sent to the engine and the button's key in
// the map, and the name makes its object name and the stem of its pictures.
struct LevelRow {
    int level;
    const char* name;
    const char* caption;
};

// The captions are only marked here and are translated by tr() when the buttons are made, so the
// context must stay the class's name for the lookup to find them.
constexpr LevelRow kLevels[] = {
    {30, "Seek", QT_TRANSLATE_NOOP("CFastAdjustWidget", "Light")},
    {50, "Middle", QT_TRANSLATE_NOOP("CFastAdjustWidget", "Medium")},
    {70, "Strong", QT_TRANSLATE_NOOP("CFastAdjustWidget", "Strong")},
};

} // namespace

CFastAdjustWidget::CFastAdjustWidget(const PanelContext& context, QWidget* parent)
    : AdjustmentPanel(IPE::E_TOOL_PAGE::QuickEdit, context, parent)
{
    // Both sections must exist before showSettings() first runs, since it uses their reset buttons
    // without a check.
    addEnhancement();
    addResize();
    restart({});

    // The settings hold only the number of crops, one more for each signal, so that a later
    // comparison can tell an undo from a redo. A crop signalled while another tool page is up is
    // no step of this panel.
    connect(&m_canvas, &CRenderViewWidget::insetCutValue, this, [this] {
        if (m_hub.getToolPage() != m_traits.page)
            return;
        Settings cropped = settings();
        ++cropped.crops;
        adopt(cropped);
    });
}

void CFastAdjustWidget::addEnhancement()
{
    m_enhancement = addSection(
        {.name = "photoEnhance", .caption = tr("Enhance"), .faces = quickTitle("FastAdjustTab/enhance").faces()},
        Place::BelowHistogram);
    connect(m_enhancement->resetButton(), &QPushButton::clicked, this, [this] { setEnhancement(0); });

    // The three levels side by side in the middle of the row, as wide as their words need.
    m_enhancement->setBodySpacing({0, 9, 0, 9}, 0);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    m_enhancement->body()->addLayout(line);
    line->addStretch();
    for (const LevelRow& row : kLevels) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString("image%1Button").arg(row.name));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        const QString stem = "FastAdjustTab/" + QString(row.name);
        ui::setFaces(button, {.normal = stem, .hover = stem + "_hover", .checked = stem + "_pressed"}, tr(row.caption));
        line->addWidget(button);
        m_levelButtons.insert(row.level, button);
        connect(button, &QPushButton::clicked, this, [this, level = row.level] { setEnhancement(level); });
    }
    line->addStretch();
}

void CFastAdjustWidget::addResize()
{
    const TitlePictures pictures{.stem = "FastAdjustTab/resize/border", .normal = "", .checked = "_press"};
    m_resize = addSection({.name = "resize", .caption = tr("Resize"), .faces = pictures.faces()}, Place::Last);
    m_resizeForm = new ResizeForm([this] { return m_canvas.shownSize(); }, this);
    m_resize->body()->setContentsMargins(0, 0, 0, 0);
    m_resize->body()->addWidget(m_resizeForm);

    // The fields show the picture as it is turned; the engine resizes it unturned.
    const auto showSize = [this] { m_resizeForm->showSize(m_canvas.shownSize()); };
    connect(m_resize, &Section::toggled, this, showSize);
    connect(&m_canvas, &CRenderViewWidget::rotationChanged, this, showSize);
    connect(m_resizeForm, &ResizeForm::requested, this, [this](QSize size, bool locked) { setSize(size, locked); });
    // Going back to the size before the resizes leaves the marks of the picture as they are.
    connect(m_resize->resetButton(), &QPushButton::clicked, this,
            [this] { setSize({}, settings().sizeLocked, false); });
}

void CFastAdjustWidget::initFastAdjustWidget()
{
    m_canvas.initCutParam();
    // An invalid base size makes hasResized() false, so that the next resize records the size of
    // the new picture instead of going back to that of the old one.
    m_baseSize = {};
    restart({});
    showHistogram(true);
}

void CFastAdjustWidget::setCutFrameBack()
{
    histogramSection()->setOpen(true);
    displayCutBox(false);
}

void CFastAdjustWidget::displayCutBox(bool show)
{
    m_canvas.displayCutFrame(show);
}

void CFastAdjustWidget::setEnhancement(int level)
{
    Settings enhanced = settings();
    // The exchange stores the new level and yields the old one: 30 to 50 is a change, 30 to 30 is
    // not. The buttons are still shown afresh then, because a click has already toggled a
    // checkable button.
    if (std::exchange(enhanced.enhancement, level) == level)
        showSettings();
    else
        change(enhanced);
}

void CFastAdjustWidget::enhancementRefused()
{
    amend([](Settings& settings) { settings.enhancement = 0; });
    m_canvas.showMessage(tr("A photo of this size cannot be enhanced."));
}

void CFastAdjustWidget::setSize(QSize size, bool locked, bool marks)
{
    // Recorded before change(), and by the first resize alone. From 4000 x 3000 to 2000 x 1500 and
    // then 1000 x 750, the base stays 4000 x 3000, which is what an invalid size leads back to.
    if (!hasResized())
        m_baseSize = m_canvas.imageSize();
    Settings resized = settings();
    resized.size = ui::turned(size, m_canvas.rotation());
    resized.sizeLocked = locked;
    // A valid size adds 1, so that a resize to the size already set still differs from the step
    // before it. The reset's invalid size adds 0 and is told by the size alone.
    resized.resizes += size.isValid();
    change(resized, marks);
    m_hub.resetActiveWindow();
}

void CFastAdjustWidget::showSettings()
{
    AdjustmentPanel::showSettings();
    // The chosen level is checked and cannot be pressed again. Level 0 is no key of the map, so it
    // leaves all the buttons unchecked and enabled.
    for (const auto [level, button] : m_levelButtons.asKeyValueRange()) {
        button->setChecked(level == settings().enhancement);
        button->setEnabled(level != settings().enhancement);
    }
    m_enhancement->resetButton()->setEnabled(settings().enhancement != 0);
    m_resize->resetButton()->setEnabled(settings().size.isValid());
}

void CFastAdjustWidget::sendChanges(const Settings& from, const Settings& to, const Replay& replay)
{
    AdjustmentPanel::sendChanges(from, to, replay);

    const bool resized = to.size != from.size || to.resizes != from.resizes;
    if (resized) {
        // An invalid size stands for the picture before its resizes, so m_baseSize must be valid
        // by the time a step back to it is sent.
        const QSize size = to.size.isValid() ? to.size : m_baseSize;
        m_hub.showWaitMsg();
        m_engine.resize(size, m_canvas.size());
        // The canvas is told the new size before the form is filled from shownSize().
        m_canvas.showSize(0, size.width(), size.height(), 0, 1.0);
        m_resizeForm->showSize(m_canvas.shownSize());
        m_resizeForm->setLocked(to.sizeLocked);
    }
    // Resizing starts from the unenhanced picture.
    if (to.enhancement != from.enhancement || (resized && to.enhancement != 0)) {
        // A resize at level 50 sends 50 again although the level has not changed, and so must
        // follow the resize. At level 0 there is nothing to put back, and 0 is sent only when a
        // level is taken away.
        m_hub.showWaitMsg();
        m_engine.setValue({m_traits.page, kEnhancementId, IPE::CommandId::Render, false}, to.enhancement);
    }
    // Only the direction counts: from 2 crops to 1 undoes, from 1 to 2 redoes, with a single call
    // whatever the difference.
    if (to.crops < from.crops)
        m_canvas.undoCut();
    else if (to.crops > from.crops)
        m_canvas.redoCut();
}
