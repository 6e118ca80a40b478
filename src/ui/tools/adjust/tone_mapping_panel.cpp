#include "ui/tools/adjust/tone_mapping_panel.h"

#include "ui/kit/editor_hub.h"
#include "ui/tools/adjust/slider_row.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ui::adjust {
namespace {

constexpr int kKindId = 0;

struct KindRow {
    ToneKind kind;
    const char* name;
    int picture;
    const char* caption;
};

constexpr KindRow kKinds[] = {
    {ToneKind::Balancer, "Balancer", 2, QT_TRANSLATE_NOOP("ui::adjust::ToneMappingPanel", "Balancer")},
    {ToneKind::Enhancer, "Enhancer", 3, QT_TRANSLATE_NOOP("ui::adjust::ToneMappingPanel", "Enhancer")},
    {ToneKind::Compressor, "Compressor", 1, QT_TRANSLATE_NOOP("ui::adjust::ToneMappingPanel", "Compressor")},
    {ToneKind::None, "None", 4, QT_TRANSLATE_NOOP("ui::adjust::ToneMappingPanel", "None")},
};

constexpr std::pair<Control, ToneKind> kKindOfControl[] = {
    {BalancerStrength, ToneKind::Balancer},     {BalancerLighting, ToneKind::Balancer},
    {EnhancerStrength, ToneKind::Enhancer},     {EnhancerFillLight, ToneKind::Enhancer},
    {CompressorStrength, ToneKind::Compressor},
};

} // namespace

ToneMappingPanel::ToneMappingPanel(IPE::E_TOOL_PAGE page, const KindButtons& buttons, const PanelContext& context,
                                   QWidget* parent)
    : AdjustmentPanel(page, context, parent)
{
    Section* group =
        addSection({.name = "tonemapping", .caption = tr("Tone Mapping"), .faces = {"Algorightm/TM_checked"}},
                   Place::BelowHistogram);
    bindGroup(group, Group::ToneMapping);
    group->setBodySpacing({0, 6, 0, page == IPE::E_TOOL_PAGE::HdrMerge ? 5 : 6}, 6);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    grid->setAlignment(Qt::AlignHCenter);
    group->body()->addLayout(grid);
    for (const KindRow& row : kKinds) {
        if (row.kind == ToneKind::None && page != IPE::E_TOOL_PAGE::Raw)
            continue;
        auto* button = new QPushButton(this);
        button->setObjectName(row.name + QString("RadioButton"));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFocusPolicy(Qt::TabFocus);
        const QString stem = buttons.stem + QString::number(row.picture);
        setFaces(button, {.normal = stem + "_unchecked", .hover = stem + "_hover", .checked = stem + "_checked"},
                 tr(row.caption));
        const int index = int(m_kindButtons.size());
        grid->addWidget(button, index / buttons.columns, index % buttons.columns);
        m_kindButtons.insert(row.kind, button);

        connect(button, &QPushButton::clicked, this, [this, kind = row.kind] {
            m_noKindShown = false;
            Settings chosen = settings();
            if (std::exchange(chosen.kind, kind) != kind)
                change(chosen);
        });
    }
    for (const auto& [control, kind] : kKindOfControl)
        m_kindRows.insert(kind, addRow(controlRows()[control], group->body()));
}

void ToneMappingPanel::restartWith(ToneKind kind)
{
    if (QAbstractButton* none = m_kindButtons.value(ToneKind::None))
        none->setVisible(kind == ToneKind::None);
    m_noKindShown = false;
    Settings start;
    start.kind = kind;
    restart(start);
    showHistogram(false);
}

void ToneMappingPanel::showSettings()
{
    AdjustmentPanel::showSettings();
    const ToneKind current = settings().kind;
    if (m_noKindShown) {
        // Checked buttons of one group can only be unchecked together when they are not exclusive.
        for (QAbstractButton* button : std::as_const(m_kindButtons)) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    } else {
        m_kindButtons[current]->setChecked(true);
    }
    for (const auto [kind, row] : m_kindRows.asKeyValueRange())
        row->setVisible(kind == current);
    section(Group::ToneMapping)->resetButton()->setVisible(current != ToneKind::None);
}

void ToneMappingPanel::sendChanges(const Settings& from, const Settings& to, const Replay& replay)
{
    AdjustmentPanel::sendChanges(from, to, replay);

    if (replay.reset == Group::ToneMapping) {
        // Undoing the reset sends the sliders' values before it, and nothing for the operator that no panel offers;
        // redoing it sends the reset's own request again.
        ToneVector vector = to.toneVector();
        if (replay.undoing)
            std::fill(vector.begin() + 1 + std::ssize(kKindOfControl), vector.end(), 0);
        m_hub.showWaitMsg();
        m_engine.toneMap(m_traits.page, vector);
        return;
    }

    // Each element of the vector has its place as its id.
    const ToneVector before = from.toneVector(), after = to.toneVector();
    QList<int> changed;
    for (int id = kKindId; id < std::ssize(after); ++id) {
        if (before[id] != after[id])
            changed << id;
    }
    if (changed.isEmpty())
        return;

    // A single value would also switch the engine to the operator that it belongs to.
    const int id = changed.first();
    const bool single = changed.size() == 1 && (id == kKindId || kKindOfControl[id - 1].second == to.kind);
    m_hub.showWaitMsg();
    if (single)
        m_engine.setValue({m_traits.page, id, IPE::CommandId::SlowSlider, false}, after[id]);
    else
        m_engine.toneMap(m_traits.page, after);
}

void ToneMappingPanel::sendSlowly(Control control)
{
    // Each element of the vector has its place as its id.
    const auto row = std::ranges::find(kKindOfControl, control, &std::pair<Control, ToneKind>::first);
    const int id = int(row - std::begin(kKindOfControl)) + 1;
    m_hub.showWaitMsg();
    m_engine.setValue({m_traits.page, id, IPE::CommandId::SlowSlider, false}, settings().values[control]);
    markChanged();
}

void ToneMappingPanel::resetGroup(Group group)
{
    if (group != Group::ToneMapping)
        return AdjustmentPanel::resetGroup(group);
    Settings cleared = settings();
    cleared.reset(group);
    adoptReset(cleared, group);
    m_hub.showWaitMsg();
    m_engine.toneMap(m_traits.page, cleared.toneVector());
    // The reset button takes no focus, so a field would keep it.
    if (QWidget* focused = QApplication::focusWidget();
        focused && isAncestorOf(focused) && qobject_cast<QLineEdit*>(focused))
        focused->clearFocus();
}

} // namespace ui::adjust

using namespace ui::adjust;

CRawTab::CRawTab(const PanelContext& context, QWidget* parent)
    : ToneMappingPanel(IPE::E_TOOL_PAGE::Raw, {"Algorightm/radiobutton", 2}, context, parent)
{
    restartWith(ToneKind::None);
    // Until a file opens on the page, which starts it again, no kind is shown as chosen, and the radius waits on no
    // amount and then follows it.
    m_noKindShown = true;
    keepEnabled(SharpenRadius);
    // The compressor's strength stands at 0 until then, where the start of the page puts it at its default.
    findChild<SliderRow*>(controlRows()[CompressorStrength].name + QString("Row"))->setPosition(0);
    // A click that no control takes gives the focus to the panel, which passes it to a field that keeps it.
    setFocusPolicy(Qt::ClickFocus);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != this)
            setFocusProxy(keepsTyping(now) ? now : nullptr);
    });
}

// Before the widget's own destructor, which moves the focus off the children that are going with it.
CRawTab::~CRawTab()
{
    disconnect(m_focusWatch);
}

bool CRawTab::keepsTyping(const QWidget* focused) const
{
    constexpr Group kKeepTyping[] = {Group::Basic, Group::Tone, Group::Sharpen, Group::Aberration};
    const SliderRow* row = nullptr;
    for (const QWidget* up = focused; up && up != this && !row; up = up->parentWidget())
        row = qobject_cast<const SliderRow*>(up);
    return row && isAncestorOf(row) && row->field() == focused &&
           std::ranges::find(kKeepTyping, row->group()) != std::end(kKeepTyping);
}

void CRawTab::initRawTabWidget()
{
    restartWith(m_hdrFile ? ToneKind::Balancer : ToneKind::None);
    keepRadiusOnOnceMoved();
}

void CRawTab::mousePressEvent(QMouseEvent* event)
{
    if (keepsTyping(QApplication::focusWidget()))
        return m_hub.hideImageInfo();
    ToneMappingPanel::mousePressEvent(event);
}

CHdrTab::CHdrTab(const PanelContext& context, QWidget* parent)
    : ToneMappingPanel(IPE::E_TOOL_PAGE::HdrMerge, {"Algorightm/radiobuttonhdr", 3}, context, parent)
{
    initHdrTabWidget();
    // Until the tab is first entered, which starts it again, the radius waits on no amount.
    keepEnabled(SharpenRadius);
}
