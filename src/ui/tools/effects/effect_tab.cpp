/*
 * Runs the effects panel: three sections that fold open one at a time, for effects, frames and
 * vignette strength. A choice goes through change, which updates m_settings and the tiles and asks
 * for the new look by signal, and is then recorded in m_history. The strength takes effect while
 * the slider moves but becomes a step only once confirmed. Undo and redo pass through replay,
 * which gives back just the part that the step changed. Thumbnails arrive by position, so
 * m_effectTiles must keep the order of ui::allEffectIds.
 */
#include "ui/tools/effects/effect_tab.h"

#include "ui/kit/common_edit.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/keyboard.h"
#include "ui/kit/panel_metrics.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/skin.h"
#include "ui/tools/effects/effect_thumnail.h"
#include "ui/tools/effects/vignette_field.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <map>

namespace {

constexpr int kAreaWidth = 210;
constexpr QSize kCategorySize(70, 28);
constexpr int kBodyStretch = 1000;

struct Header {
    const char* name;
    const char* caption;
};

constexpr Header kHeaders[] = {
    {"FXPushButton", QT_TRANSLATE_NOOP("CEffectTab", "Effects")},
    {"framePushButton", QT_TRANSLATE_NOOP("CEffectTab", "Frames")},
    {"vignetPushButton", QT_TRANSLATE_NOOP("CEffectTab", "Vignette")},
};

/// A checkable button whose face the style sheet gives by `name`. Tab reaches it, but a click leaves the keyboard
/// focus where it is.
QPushButton* makeButton(const char* name, const QString& caption, QSize size, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setCheckable(true);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

/// The body of a section, as a column that ends in a scrolling grid of tiles.
QScrollArea* addTileArea(QWidget* body, const char* name)
{
    auto* contents = new QWidget;
    contents->setObjectName("tiles");
    auto* grid = new QGridLayout(contents);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(0);
    grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    QScrollArea* area = ui::verticalScrollArea(contents, body);
    area->setObjectName(name);
    area->setFixedWidth(kAreaWidth);
    area->setFocusPolicy(Qt::NoFocus);
    // The body needs a layout already, as makeBody gives it.
    body->layout()->addWidget(area);
    return area;
}

void placeTile(QScrollArea* area, QWidget* tile, int place)
{
    // The area must come from addTileArea, whose contents have a grid. Two tiles make a row: place
    // 5 is row 2, column 1.
    static_cast<QGridLayout*>(area->widget()->layout())->addWidget(tile, place / 2, place % 2);
}

QWidget* makeBody(const char* name, QWidget* parent)
{
    auto* body = new QWidget(parent);
    body->setObjectName(name);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(13, 8, 12, 10);
    column->setSpacing(8);
    return body;
}

} // namespace

CEffectTab::CEffectTab(QWidget* parent, IEditorHub* hub) : QWidget(parent), m_hub(hub), m_thumbnails(ui::allEffectIds())
{
    setObjectName("EffectTab");
    setFixedWidth(ui::kPanelWidth);

    using Maker = QWidget* (CEffectTab::*)();
    // Indexed by Section, so the order here must match that of the enumeration, as in kHeaders.
    constexpr Maker kMakers[] = {&CEffectTab::makeEffectSection, &CEffectTab::makeFrameSection,
                                 &CEffectTab::makeVignetteSection};
    QVBoxLayout* column = ui::plainColumn(this);
    for (const Section section : {Effects, Frames, Vignette}) {
        // Made in this order, Tab reaches each header before its body.
        m_headers[section] =
            makeButton(kHeaders[section].name, tr(kHeaders[section].caption), ui::kPanelTitleSize, this);
        m_bodies[section] = (this->*kMakers[section])();
        connect(m_headers[section], &QPushButton::toggled, this,
                [this, section](bool open) { onSwitchEffect(section, open); });
        column->addWidget(m_headers[section]);
        // Against the last stretch of 1, an open body of tiles takes nearly all the spare height,
        // while the vignette keeps its own. With everything closed, that last stretch holds the
        // headers at the top.
        column->addWidget(m_bodies[section], section == Vignette ? 0 : kBodyStretch);
        m_bodies[section]->hide();
    }
    column->addStretch(1);

    connect(&m_thumbnails, &ui::ThumbnailQueue::requested, this, &CEffectTab::thumbnailRequested);
    // The position counts through ui::allEffectIds, the order in which makeEffectSection creates
    // the tiles.
    connect(&m_thumbnails, &ui::ThumbnailQueue::rendered, this,
            [this](qsizetype position, const QImage& image) { m_effectTiles[position]->updateImg(image); });
    connect(CSignalPool::getSingleton(), &CSignalPool::signalCurrentImageChangeForEffect, this,
            &CEffectTab::onCurrentImageChange);
    // Button 0 was checked before its group was connected and idPressed answers to presses, so its
    // tiles must be laid out here.
    showCategory(0);
    initEffctParams();
}

CEffectThumnail* CEffectTab::makeTile(int id, const char* name, QWidget* parent)
{
    auto* tile = new CEffectThumnail(id, parent);
    tile->setEffectName(tr(name));
    return tile;
}

QWidget* CEffectTab::makeEffectSection()
{
    QWidget* body = makeBody("effectWidget", this);
    auto* buttons = new QWidget(body);
    buttons->setFixedSize(kAreaWidth, 2 * kCategorySize.height());
    body->layout()->addWidget(buttons);
    m_effectArea = addTileArea(body, "effectScrollArea");

    const auto addButton = [buttons](const char* name, const QString& caption, int cell) {
        QPushButton* button = makeButton(name, caption, kCategorySize, buttons);
        // Three cells to a row: cell 5 stands in column 2 of row 1, at 140, 28.
        button->move(cell % 3 * kCategorySize.width(), cell / 3 * kCategorySize.height());
        return button;
    };
    // It completes the second row and, being in no group, only turns its own picture on and off: Tab passes it by.
    addButton("oldButton", {}, 5)->setFocusPolicy(Qt::NoFocus);

    auto* group = new QButtonGroup(this);
    // Sorted by cell, as the categories come in the order of their thumbnails and not of their
    // places.
    std::map<int, QPushButton*> byCell;
    for (const ui::EffectCategory& category : ui::effectCategories()) {
        QPushButton* button = addButton(category.buttonName, tr(category.caption), category.buttonCell);
        byCell[category.buttonCell] = button;
        group->addButton(button, category.buttonId);
        for (const ui::EffectEntry& entry : category.entries) {
            CEffectThumnail* tile = makeTile(entry.id, entry.name, m_effectArea->widget());
            // The tile is captured rather than its id, because the "None" tiles of all categories
            // share one id.
            connect(tile, &CEffectThumnail::pressClicked, this, [this, tile] { chooseEffect(tile); });
            m_effectTiles << tile;
        }
    }
    // Tab takes the buttons row by row, as they stand.
    for (auto next = byCell.begin(); std::next(next) != byCell.end(); ++next)
        setTabOrder(next->second, std::next(next)->second);
    ui::keepInTabOrder(*group);
    group->button(0)->setChecked(true);
    connect(group, &QButtonGroup::idPressed, this, [this, group](int buttonId) {
        // Pressing the category already shown leaves its scroll position alone.
        if (group->checkedId() == buttonId)
            return;
        // Checked on the press already; the group is exclusive, so the click that follows cannot
        // uncheck it.
        group->button(buttonId)->setChecked(true);
        showCategory(buttonId);
    });
    return body;
}

QWidget* CEffectTab::makeFrameSection()
{
    // Registers the frame pictures compiled into the program; it must run before skinPixmap asks
    // for them below.
    Q_INIT_RESOURCE(frame_icons);
    QWidget* body = makeBody("frameWidget", this);
    m_frameArea = addTileArea(body, "frameScrollArea");
    for (int id = 0; id < std::ssize(kFrames); ++id) {
        // Entries without a name get no tile, so a tile's place may be lower than its id. The
        // count of tiles made so far gives the place and leaves no gaps.
        if (!kFrames[id].name)
            continue;
        CEffectThumnail* tile = makeTile(id, kFrames[id].name, m_frameArea->widget());
        // The pictures are numbered from 1: id 0 shows F1.
        tile->updateImg(ui::skinPixmap(QString("/EffectIcons/Frames/F%1").arg(id + 1)).toImage());
        connect(tile, &CEffectThumnail::pressClicked, this, [this, id] { chooseFrame(id); });
        placeTile(m_frameArea, tile, static_cast<int>(m_frameTiles.size()));
        m_frameTiles << tile;
    }
    return body;
}

QWidget* CEffectTab::makeVignetteSection()
{
    QWidget* body = makeBody("vignetWidget2", this);
    m_vignette = new ui::VignetteField(tr("Strength"), body);
    body->layout()->addWidget(m_vignette);
    // A move changes the picture without a step in the history; the two signals below may record
    // one.
    connect(m_vignette, &ui::SliderField::moved, this, &CEffectTab::setVignette);
    connect(m_vignette, &ui::SliderField::committed, this, &CEffectTab::recordStrength);
    connect(m_vignette, &ui::VignetteField::released, this, &CEffectTab::recordRelease);
    return body;
}

void CEffectTab::onSwitchEffect(Section section, bool open)
{
    // Unchecking another header calls this method again for that section, which hides its body
    // before this one is shown.
    for (QPushButton* header : m_headers) {
        if (open && header != m_headers[section])
            header->setChecked(false);
    }
    m_bodies[section]->setVisible(open);
    if (open && section == Frames)
        showFrameRow();
    // Closing the section withdraws the offer, also when it closes because another was opened.
    if (section == Effects)
        emit blendOffered(offersBlend());
}

void CEffectTab::showCategory(int buttonId)
{
    // Walks through m_effectTiles in step with the categories, so both must keep the same order
    // and number of entries.
    auto tile = m_effectTiles.begin();
    for (const ui::EffectCategory& category : ui::effectCategories()) {
        const bool shown = category.buttonId == buttonId;
        for (int place = 0; place < std::ssize(category.entries); ++place, ++tile) {
            // All categories share one grid: each tile leaves it first, and those of the chosen
            // category are put back from place 0 on.
            m_effectArea->widget()->layout()->removeWidget(*tile);
            if (shown)
                placeTile(m_effectArea, *tile, place);
            (*tile)->setVisible(shown);
        }
    }
    m_effectArea->verticalScrollBar()->setValue(0);
}

void CEffectTab::showFrameRow()
{
    // The scroll range follows from the layout, which is otherwise put off.
    layout()->activate();
    const auto shown = std::ranges::find(m_frameTiles, m_settings.frameId, &CEffectThumnail::id);
    // A frame without a tile scrolls to the top. Otherwise the place gives the row, two tiles to
    // each: place 5 scrolls down by two tile heights.
    const auto place = shown == m_frameTiles.end() ? 0 : shown - m_frameTiles.begin();
    m_frameArea->verticalScrollBar()->setValue(int(place) / 2 * CEffectThumnail::kSize.height());
}

CEffectThumnail* CEffectTab::firstTileOf(int effectId) const
{
    const auto found = std::ranges::find(m_effectTiles, effectId, &CEffectThumnail::id);
    // An id without a tile falls back to the first tile, the "None" of the first category.
    // kNoEffect ends there too, whichever category is shown.
    return found == m_effectTiles.end() ? m_effectTiles.first() : *found;
}

void CEffectTab::highlight(CEffectThumnail* effectTile)
{
    // The effect is marked by tile, as "None" occurs in several categories; marking by id would
    // light them all. Frame ids are unique, so the id is enough there.
    m_currentTile = effectTile;
    for (CEffectThumnail* tile : m_effectTiles)
        tile->updateBackground(tile == effectTile);
    for (CEffectThumnail* tile : m_frameTiles)
        tile->updateBackground(tile->id() == m_settings.frameId);
}

void CEffectTab::initEffctParams()
{
    // Set before the slider: should it report the 0, setVignette finds nothing changed. The
    // history starts again from these values.
    m_settings = {};
    m_history.clear(m_settings);
    m_vignette->setValue(0);
    highlight(m_effectTiles.first());
    for (QPushButton* header : m_headers)
        header->setChecked(false);
}

void CEffectTab::getEffectParam(int& effectId, int& vignetteId, int& frameId) const
{
    effectId = m_settings.effectId;
    // The strength is not passed on here: callers get 0, and setEffectParam ignores the matching
    // argument.
    vignetteId = 0;
    frameId = m_settings.frameId;
}

void CEffectTab::setEffectParam(int effectId, int, int frameId)
{
    // Takes over values without requesting a look, marking the page or adding a step.
    m_settings.effectId = effectId;
    m_settings.frameId = frameId;
    highlight(firstTileOf(effectId));
    // Scrolls in the section that is open. An effect tile of a category not shown is invisible and
    // leaves the scroll position alone.
    if (m_headers[Frames]->isChecked())
        showFrameRow();
    else if (m_currentTile->isVisible())
        m_effectArea->ensureWidgetVisible(m_currentTile);
}

bool CEffectTab::getShowBlendWidget() const
{
    return m_headers[Effects]->isChecked();
}

bool CEffectTab::offersBlend() const
{
    return getShowBlendWidget() && m_settings.effectId != ui::kNoEffect;
}

void CEffectTab::chooseEffect(CEffectThumnail* tile)
{
    // Comes before recordChoice, which reads the choice from m_settings. The frame and strength
    // are carried over unchanged.
    change({tile->id(), m_settings.frameId, m_settings.vignette}, tile);
    recordChoice();
}

void CEffectTab::chooseFrame(int frameId)
{
    // The effect tile stays the one marked now; looking it up by id could move the mark to another
    // category's "None".
    change({m_settings.effectId, frameId, m_settings.vignette}, m_currentTile);
    recordChoice();
}

void CEffectTab::setVignette(int strength)
{
    // Stores the strength and compares it with the old one in one step. A confirmation that
    // repeats the last move therefore asks for nothing twice.
    if (strength == std::exchange(m_settings.vignette, strength))
        return;
    emit vignetteRequested(strength, true);
    markChanged();
}

void CEffectTab::change(Settings settings, CEffectThumnail* effectTile, bool replayed)
{
    // Stored before the signals below, so slots connected directly already read the new values.
    const Settings before = std::exchange(m_settings, settings);
    // Done even when nothing changed: pressing "None" in another category keeps the effect but
    // moves the mark.
    highlight(effectTile);
    if (settings == before)
        return;
    // A strength marks the page as any strength does; an effect and frame given back by the history mark nothing.
    if (!replayed || settings.vignette != before.vignette)
        markChanged();
    if (settings.vignette != before.vignette) {
        m_vignette->setValue(settings.vignette);
        // As any other strength: a newer one may take its place while the engine is busy.
        emit vignetteRequested(settings.vignette, true);
    }
    if (settings.effectId != before.effectId || settings.frameId != before.frameId) {
        // The message goes up before the signal, as a directly connected slot runs to its end
        // inside emit.
        m_hub->showWaitMsg();
        // Effect and frame go out together, so a replay that changes both makes one request.
        emit lookRequested(settings.effectId, settings.frameId);
    }
    if (settings.effectId != before.effectId) {
        emit effectChanged();
        emit blendOffered(offersBlend());
    }
}

void CEffectTab::markChanged()
{
    m_hub->markEdited();
}

void CEffectTab::recordChoice()
{
    // Starts from the last recorded step, not from m_settings, so a strength that was moved but
    // not confirmed stays out of the history. With the slider at 40 unconfirmed over a recorded 0,
    // choosing an effect records 0.
    Settings step = m_history.current();
    step.effectId = m_settings.effectId;
    step.frameId = m_settings.frameId;
    record(step);
}

void CEffectTab::recordStrength(int strength)
{
    setVignette(strength);
    Settings step = m_history.current();
    step.vignette = strength;
    // Tells a strength confirmed at its starting value from one not confirmed yet; replay compares
    // this mark too. It is kept in the history's steps and not set in m_settings.
    step.strengthConfirmed = true;
    record(step);
}

/// The strength under the pointer where the button was let go, unless it is the one confirmed last: then the slider
/// keeps whatever its own handling of the press made of it.
void CEffectTab::recordRelease(int strength)
{
    Settings step = m_history.current();
    step.vignette = strength;
    step.strengthConfirmed = true;
    // Recorded first, because the slider may be touched only if this is a new step.
    if (!record(step))
        return;
    m_vignette->setValue(strength);
    setVignette(strength);
}

bool CEffectTab::record(const Settings& step)
{
    if (!m_history.record(step))
        return false;
    m_hub->enabledUndo(true);
    // A new step leaves nothing to redo.
    m_hub->enabledRedo(false);
    return true;
}

/// A step is either a choice or a strength, and going over it gives back only that: a strength that was never
/// confirmed stays over the undoing of a choice.
void CEffectTab::replay(const Settings& from, const Settings& to)
{
    Settings shown = m_settings;
    // In the case of the unconfirmed 40, both steps hold 0, so undoing the effect leaves 40 in
    // place.
    if (from.vignette != to.vignette || from.strengthConfirmed != to.strengthConfirmed)
        shown.vignette = to.vignette;
    if (from.effectId != to.effectId || from.frameId != to.frameId) {
        shown.effectId = to.effectId;
        shown.frameId = to.frameId;
    }
    // Marked as replayed, so giving back an effect or frame does not by itself mark the page as
    // edited.
    change(shown, firstTileOf(shown.effectId), true);
    m_hub->showHistory(m_history.canUndo(), m_history.canRedo());
}

bool CEffectTab::undo()
{
    // Copied before the history moves, as replay needs the steps on both sides.
    const Settings undone = m_history.current();
    replay(undone, m_history.undo());
    // True once nothing is left to undo; redo answers likewise for its own direction.
    return !m_history.canUndo();
}

bool CEffectTab::redo()
{
    const Settings left = m_history.current();
    replay(left, m_history.redo());
    return !m_history.canRedo();
}

void CEffectTab::loadThumbnailEffect(bool start)
{
    if (start)
        m_thumbnails.start(devicePixelRatioF());
    else
        m_thumbnails.stop();
}

void CEffectTab::onCurrentImageChange(const QImage& image)
{
    // The signal pool is shared, so the image may change while another page is open; thumbnails
    // are rendered for this page alone, and not from an empty image.
    if (m_hub->getToolPage() == IPE::E_TOOL_PAGE::Effects && !image.isNull())
        m_thumbnails.start(devicePixelRatioF());
}

void CEffectTab::mousePressEvent(QMouseEvent*)
{
    // A press on the bare panel ends typing in the strength field, which would otherwise keep the
    // keyboard focus.
    m_vignette->edit()->getLineEdit()->clearFocus();
    m_hub->hideImageInfo();
}
