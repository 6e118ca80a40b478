/*
 * Runs an adjustment page by keeping all its values in one Settings object, m_settings, which
 * sliders, curve, white balance, resets and undo all change. After a change showSettings() brings
 * the controls into line, m_sender tells the engine, and record() puts a stop into m_history. A
 * drag is shown and sent as it moves but recorded only when it ends; tone mapping is also sent
 * only then. Undo and redo go through moveTo(), which sends the engine the way from the old
 * settings to the new ones and records nothing. What differs between the pages comes from
 * m_traits.
 */
#include "ui/tools/adjust/adjustment_panel.h"

#include "platform/fonts.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/curve_widget.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/histogram.h"
#include "ui/kit/panel_metrics.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/tool_tips.h"
#include "ui/tools/adjust/slider_row.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ui::adjust {
namespace {

// The caption is only marked for translation here; addGroup() translates it when the section is
// built. Entries are looked up by int(group), so their order matters.
struct GroupName {
    const char* name;
    const char* caption;
};

/// In the order of kCommonGroups.
constexpr GroupName kGroupNames[] = {
    {"basic", QT_TRANSLATE_NOOP("AlgorithmWidget", "Basic")},
    {"tone", QT_TRANSLATE_NOOP("AlgorithmWidget", "Tone and Curve")},
    {"color", QT_TRANSLATE_NOOP("AlgorithmWidget", "Colour")},
    {"sharpness", QT_TRANSLATE_NOOP("AlgorithmWidget", "Smooth and Sharpen")},
    {"aberration", QT_TRANSLATE_NOOP("AlgorithmWidget", "Chromatic Aberration")},
    {"lens", QT_TRANSLATE_NOOP("AlgorithmWidget", "Lens Vignette")},
};

/// Whether two point lists, each ending with the size of its box, describe one curve.
bool isSameCurve(const QPolygonF& first, const QPolygonF& second)
{
    // Dividing by the last point, the size of the box, maps that point to (1, 1). So (100, 50) in
    // a box of 200 by 100 and (50, 25) in one of 100 by 50 both become (0.5, 0.5). Neither list
    // may be empty, and no box side may be 0.
    const auto inUnitBox = [](const QPolygonF& curve) {
        return QTransform::fromScale(1 / curve.last().x(), 1 / curve.last().y()).map(curve);
    };
    return inUnitBox(first) == inUnitBox(second);
}

} // namespace

// Members are built in the order of their declaration, so m_traits, m_canvas and m_engine must be
// declared ahead of m_sender and m_eyedropper, which are made from them.
AdjustmentPanel::AdjustmentPanel(IPE::E_TOOL_PAGE page, const PanelContext& context, QWidget* parent)
    : QWidget(parent), m_traits(traitsOf(page)), m_hub(context.hub), m_canvas(context.canvas), m_engine(context.engine),
      m_sender(m_traits, m_engine), m_eyedropper(m_canvas, m_traits.eyedropper)
{
    setObjectName(m_traits.objectName);
    // A positive `narrowest` makes the panel resizable between that width and its starting width;
    // otherwise its width is fixed.
    if (m_traits.narrowest > 0) {
        setMinimumWidth(m_traits.narrowest);
        setMaximumWidth(m_traits.startSize.width());
        resize(m_traits.startSize);
    } else {
        setFixedWidth(kPanelWidth);
    }

    auto* content = new QWidget;
    content->setObjectName("adjustmentColumn");
    m_column = plainColumn(content);
    // The stretch stays the last item and keeps the sections together at the top. addSection()
    // relies on it when it counts places.
    m_column->addStretch();
    m_scrollArea = addScrollingColumn(this, content);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);

    addHistogram();
    for (const Group group : kCommonGroups)
        addGroup(group, m_traits.titles[int(group)]);
    connectCanvas();
}

// Place::Last inserts just before the closing stretch: with three sections and the stretch,
// count() is 4 and the new index 3. The other place uses m_sectionsOnTop, which grows with each
// use, so such sections keep the order in which they were added, starting with the histogram at 0.
Section* AdjustmentPanel::addSection(const Section::Title& title, Place place)
{
    auto* added = new Section(title, this);
    m_column->insertWidget(place == Place::Last ? m_column->count() - 1 : m_sectionsOnTop++, added);
    connect(added, &Section::toggled, this, [this, added](bool open) {
        if (!m_traits.plain)
            resetCursor();
        if (open)
            reveal(added);
    });
    return added;
}

// The entry in m_groups is what lets showSettings() switch the group's reset button; a section
// that is not bound is left out.
void AdjustmentPanel::bindGroup(Section* section, Group group)
{
    m_groups.insert(group, section);
    connect(section->resetButton(), &QPushButton::clicked, this, [this, group] { resetGroup(group); });
}

// The row is entered in m_rows, through which showSettings() sets its position and state. The
// connections hold `control` by value, so they do not depend on `row` after this call.
SliderRow* AdjustmentPanel::addRow(const ControlRow& row, QVBoxLayout* layout)
{
    const Control control = row.control;
    auto* added = new SliderRow(row,
                                {.plain = m_traits.plain,
                                 .onCommit = m_traits.plain || row.group == Group::ToneMapping,
                                 .decimals = control == Exposure ? m_traits.exposureDecimals : m_traits.radiusDecimals,
                                 .captionWidth = row.group == Group::Tone ? kPanelWidth : m_traits.captionWidth,
                                 .indent = m_traits.sliderIndent},
                                this);
    layout->addWidget(added);
    m_rows.insert(control, added);
    connect(added, &SliderRow::moved, this,
            [this, control](int position, bool typed) { onMoved(control, position, typed); });
    // Confirming an amount of 0 again gives up a radius that was held on, and showSettings() then
    // disables its row. The exchange keeps this from running when nothing was held.
    connect(added, &SliderRow::retyped, this, [this, control] {
        if (control == SharpenAmount && m_settings.values[control] == 0 && std::exchange(m_radiusHeldOn, false))
            showSettings();
        // A confirmed tone-mapping value is sent again, also the one that the control has.
        if (controlRows()[control].group == Group::ToneMapping)
            onFinished(control, true);
        else if (m_traits.firstReleaseIsAStep)
            onFinished(control, false);
    });
    connect(added, &SliderRow::finished, this, [this, control](bool dragged) { onFinished(control, dragged); });
    return added;
}

// Called before the groups are added. The section it stores is the one that restart() leaves open.
void AdjustmentPanel::addHistogram()
{
    // The title that folds keeps its picture, open or not.
    const QString heading = m_traits.plain ? "Algorightm/histogram_narrow" : "Algorightm/histogram_checkded";
    m_histogramSection =
        addSection({.name = "histogram",
                    .caption = QCoreApplication::translate("AlgorithmWidget", "Histogram"),
                    .faces = m_traits.histogramFolds ? Faces{.normal = heading, .checked = heading} : Faces{heading},
                    .resettable = false},
                   Place::BelowHistogram);
    // The heading of the RAW and HDR pages is a little lower than their group titles.
    if (!m_traits.histogramFolds && !m_traits.plain)
        m_histogramSection->setTitleHeight(27);
    m_histogram = new CHistogram(this);
    m_histogramSection->body()->addWidget(m_histogram, 0, m_traits.histogramCentred ? Qt::AlignHCenter : Qt::AlignLeft);
    m_histogramSection->setBodySpacing(m_traits.histogramMargins, 0);
    // The narrow panel's histogram, which leaves room for its scroll bar.
    if (m_traits.plain) {
        // Replaces the margins set from the traits just above.
        m_histogram->setFixedSize(166, 96);
        m_histogramSection->setBodySpacing({9, 8, 0, 0}, 0);
    }
}

// The order of the calls is the order on screen: white balance tools above the colour sliders, the
// sliders as controlRows() lists them, and the curve below the tone sliders.
void AdjustmentPanel::addGroup(Group group, const TitlePictures& pictures)
{
    Section* added =
        addSection({.name = kGroupNames[int(group)].name,
                    .caption = QCoreApplication::translate("AlgorithmWidget", kGroupNames[int(group)].caption),
                    .faces = pictures.faces(),
                    .plain = m_traits.plain},
                   Place::Last);
    bindGroup(added, group);
    const BodyLayout& body = m_traits.bodies[int(group)];
    added->setBodySpacing(body.margins, body.spacing);
    added->setTitleGap(body.titleGap);

    // The plain panel's aberration reset goes without a tip.
    if (group == Group::Aberration && m_traits.plain)
        added->resetButton()->setToolTip({});
    if (group == Group::Colour)
        addWhiteBalanceTools(added->body());
    for (const ControlRow& row : controlRows()) {
        if (row.group == group)
            addRow(row, added->body());
    }
    if (group == Group::Tone)
        addCurve(added->body());
}

void AdjustmentPanel::addCurve(QVBoxLayout* layout)
{
    m_curveReset = Section::makeResetButton("curveReset", this, m_traits.plain ? Section::kPlainResetSize : QSize());
    m_curve = new CCurveWidget(this);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(0);
    if (m_traits.plain) {
        heading->setContentsMargins(4, 0, 2, 0);
    } else {
        heading->setContentsMargins(4, 0, 23, 0);
        heading->addSpacing(25);
    }
    auto* title = new QLabel(QCoreApplication::translate("AlgorithmWidget", "Curve"), this);
    title->setObjectName("CurveMiddle");
    if (!m_traits.plain) {
        // Larger than the panel's other text, and a little softer than the skin's own in the Gray one.
        title->setFont(platform::mappedFont("黑体", 14));
        followSkin(title, [title] {
            title->setStyleSheet(QString("color: %1;").arg(bGaryTheme ? "rgb(40, 40, 40)" : "rgb(243, 243, 243)"));
        });
    }
    heading->addWidget(title, 1);
    heading->addWidget(m_curveReset);
    layout->addLayout(heading);
    layout->addWidget(m_curve, 0, Qt::AlignHCenter);

    connect(m_curve, &CCurveWidget::curveChanged, this, &AdjustmentPanel::onCurveStateChange);
    connect(m_curveReset, &QPushButton::clicked, this, [this] {
        // Works on a copy, because moveTo() needs m_settings as it was to send the difference.
        Settings straightened = m_settings;
        straightened.resetCurve();
        change(straightened);
    });
}

// The plain panel gets a label as its picker, the others a checkable button. m_pickerButton is
// null on the plain panel, and resetCursor(), eventFilter() and setPicking() tell the two cases
// apart by that.
void AdjustmentPanel::addWhiteBalanceTools(QVBoxLayout* layout)
{
    const QString pickerCaption = QCoreApplication::translate("AlgorithmWidget", "Pick a spot that should be grey");
    auto* automatic = new QPushButton(this);
    automatic->setObjectName("auto1");
    const QString autoCaption = QCoreApplication::translate("AlgorithmWidget", "Auto");
    auto* line = new QHBoxLayout;
    const QString title = QCoreApplication::translate("AlgorithmWidget", "White Balance");
    if (m_traits.plain) {
        line->addWidget(new QLabel(title, this), 1);
    } else {
        auto* label = new QLabel(this);
        label->setObjectName("middle16");
        label->setFixedSize(56, 25);
        setPicture(label, "FastAdjustTab/whiteBalance", title);
        line->addWidget(label);
        line->addSpacing(10);
        line->addStretch(1);
    }
    if (m_traits.plain) {
        // A picture that starts picking when pressed, and stays off until picking ends.
        auto* picker = new QLabel(this);
        picker->setFixedSize(31, 31);
        picker->setAlignment(Qt::AlignCenter);
        picker->setScaledContents(true);
        setPicture(picker, "FastAdjustTab/mousePicker", pickerCaption);
        // A QLabel has no clicked signal, so its press has to be caught by eventFilter().
        picker->installEventFilter(this);
        m_picker = picker;
        setFaces(automatic, {.normal = "Algorightm/auto-default", .pressed = "Algorightm/auto-press"}, autoCaption);
        line->setContentsMargins(0, 0, 6, 0);
        line->setSpacing(15);
    } else {
        auto* button = new QPushButton(this);
        button->setCheckable(true);
        setFaces(button,
                 {.normal = "FastAdjustTab/mousePicker",
                  .hover = "FastAdjustTab/mousePickerhover",
                  .checked = "FastAdjustTab/mousePickerPressd"},
                 pickerCaption);
        button->setFocusPolicy(Qt::TabFocus);
        // The press itself turns picking on or off, and the button never hears of it.
        button->installEventFilter(this);
        // toggled, unlike clicked, is also emitted when setChecked() changes the state, and that
        // is how eventFilter() and resetCursor() reach setPicking().
        connect(button, &QPushButton::toggled, this, &AdjustmentPanel::setPicking);
        m_pickerButton = button;
        m_picker = button;
        setFaces(automatic,
                 {.normal = "FastAdjustTab/auto",
                  .hover = "FastAdjustTab/auto_hover",
                  .pressed = "FastAdjustTab/auto_pressed"},
                 autoCaption);
        line->setContentsMargins(15, 0, 24, 0);
        line->setSpacing(8);
    }
    m_picker->setObjectName("mousePicker");
    showCaptionAsTip(m_picker);
    automatic->setFocusPolicy(Qt::TabFocus);
    line->addWidget(m_picker);
    line->addWidget(automatic);
    layout->addLayout(line);

    const QPixmap grayPen = skinPixmap(":/res/tarnwick/Images/GrayTheme/FastAdjustTab/mousePickerPen");
    if (m_traits.penFollowsSkin) {
        m_pen = QCursor(grayPen, 0, 16);
        connect(CSignalPool::getSingleton(), &CSignalPool::themeChanged, m_picker, [this] {
            m_pen = QCursor(skinPixmap("FastAdjustTab/mousePickerPen"), 3, 3);
            showPickerCursor();
        });
    } else {
        m_pen = QCursor(grayPen, 3, 3);
    }
    // The click marks the page as changed but records no stop. That happens in onSetTempAndTint(),
    // once the canvas reports an estimate.
    connect(automatic, &QPushButton::clicked, this, [this] {
        m_sender.requestAutoWhiteBalance();
        markChanged();
    });
}

void AdjustmentPanel::connectCanvas()
{
    // Quick and fine edit hear by the same signals.
    const auto isCurrent = [this] { return m_hub.getToolPage() == m_traits.page; };
    const Eyedropper::Signals& heard = m_traits.eyedropper;
    connect(&m_canvas, heard.picked, this, [=, this](QRgb colour) {
        if (isCurrent())
            onSetRGB(colour);
    });
    connect(&m_canvas, heard.estimated, this, [=, this](int temperature, int tint) {
        if (isCurrent())
            onSetTempAndTint(temperature, tint);
    });
    // Needs no page check, since resetCursor() does nothing on a panel that is not picking.
    connect(&m_canvas, heard.ended, this, &AdjustmentPanel::resetCursor);
}

// The preview is kept even while another page is current, so that showHistogram(true) can use it
// later. QImage shares its data, so keeping it copies no pixels.
void AdjustmentPanel::onUpdateBackgroundImg(int, const QImage& preview)
{
    m_preview = preview;
    // Every preview reaches all four panels, but only one is worth counting for.
    if (m_hub.getToolPage() == m_traits.page)
        showHistogram(true);
}

void AdjustmentPanel::showHistogram(bool ofLastPreview)
{
    m_histogram->setHistogramData(ofLastPreview ? m_preview : QImage());
}

// Puts a slider's new position into the settings while it is still moving; onFinished() makes the
// stop.
void AdjustmentPanel::onMoved(Control control, int position, bool typed)
{
    // Where m_radiusStaysOn is set, dragging the amount to 0 keeps the radius row enabled, while
    // typing 0 releases it. This must be settled before showSettings(), which reads the flag.
    if (control == SharpenAmount)
        m_radiusHeldOn = m_radiusStaysOn && !(typed && position == 0);
    m_settings.set(control, position);
    showSettings();
    if (controlRows()[control].group == Group::ToneMapping)
        return;
    m_sender.sendControl(m_settings, control, true);
    markChanged();
}

// `sendsSlowly` makes a tone-mapping value go out even if record() finds no new step; for other
// groups it has no effect.
void AdjustmentPanel::onFinished(Control control, bool sendsSlowly)
{
    const Group group = controlRows()[control].group;
    const bool slow = group == Group::ToneMapping;
    // `stepped` is part of the settings that record() hands to the history. Only a control's first
    // release adds to this set.
    if (m_traits.firstReleaseIsAStep && group != Group::Colour)
        m_settings.stepped.insert(control);
    // A confirmed value that moved nothing still turns the reset on.
    if (slow && m_settings.touched.insert(group).second)
        showSettings();
    // Tone mapping is too slow to follow a drag, so the engine hears of it only now: after every drag of the handle,
    // whether or not it moved, and after a click or a number that made a step.
    const bool recorded = record();
    if (slow && (recorded || sendsSlowly))
        sendSlowly(control);
}

// The editor's size is appended as the last point, the form that isSameCurve() expects, so a mere
// change of size does not count as a new curve.
void AdjustmentPanel::onCurveStateChange(bool finished)
{
    const QPolygonF drawn = m_curve->points() << QPointF(m_curve->width(), m_curve->height());
    if (!isSameCurve(drawn, m_settings.curve)) {
        // Noting the curve as shown first keeps showSettings() from installing the points again in
        // the middle of the drag.
        m_shownCurve = drawn;
        m_settings.setCurve(drawn);
        showSettings();
        if (!finished) {
            m_sender.sendCurve(m_settings, true);
            markChanged();
        }
    }
    // The release sends the curve once more, and that command may not be dropped for a newer one.
    if (finished && record())
        m_sender.sendCurve(m_settings, false);
}

// The new balance is worked out on a copy, so that takeWhiteBalance() can compare it with the
// values in force.
void AdjustmentPanel::onSetRGB(QRgb picked)
{
    Settings balanced = m_settings;
    balanced.setLight(picked);
    takeWhiteBalance(balanced);
}

void AdjustmentPanel::onSetTempAndTint(int temperature, int tint)
{
    Settings balanced = m_settings;
    balanced.setWhiteBalance(temperature, tint);
    takeWhiteBalance(balanced);
}

void AdjustmentPanel::takeWhiteBalance(const Settings& balanced)
{
    // A pick or estimate that gives the present temperature and tint is neither sent nor recorded.
    const auto differs = [&](Control control) { return balanced.values[control] != m_settings.values[control]; };
    if (!differs(Temperature) && !differs(Tint))
        return;
    // A newer pick or estimate may take the place of this one.
    m_settings = balanced;
    showSettings();
    m_sender.sendWhiteBalance(m_settings, true);
    markChanged();
    record();
}

// Keeps a dependent row enabled while its master stays at its present value, even 0. If the master
// goes from 0 to 5, showSettings() drops the entry, and a return to 0 then disables the row.
// `dependent` must have a master, as the optional is read without a test.
void AdjustmentPanel::keepEnabled(Control dependent)
{
    m_keptEnabled.insert(dependent, m_settings.values[controlOf(*controlRows()[dependent].master)]);
    showSettings();
}

// What holds rows enabled is dropped before adoptReset(), whose showSettings() would otherwise
// still honour it. adoptReset() sends nothing, so the group is sent here.
void AdjustmentPanel::resetGroup(Group group)
{
    m_keptEnabled.clear();
    if (group == Group::Sharpen)
        m_radiusHeldOn = false;
    Settings cleared = m_settings;
    cleared.reset(group);
    adoptReset(cleared, group);
    m_sender.sendGroup(m_settings, group);
}

// With a button, picking is ended by unchecking it, so that its look and m_picking stay in step.
void AdjustmentPanel::resetCursor()
{
    if (m_pickerButton)
        m_pickerButton->setChecked(false);
    else
        setPicking(false);
}

bool AdjustmentPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picker && event->type() == QEvent::MouseButtonPress) {
        // A press starts picking, and one while it is off ends it.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (m_pickerButton)
                m_pickerButton->setChecked(!m_pickerButton->isChecked());
            else
                setPicking(!m_picking);
        }
        // Presses of the other mouse buttons are swallowed too, without any effect on picking.
        return true;
    }
    // Nor does the button hear of what follows a press it never had.
    if (watched == m_pickerButton &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick))
        return true;
    return QWidget::eventFilter(watched, event);
}

// m_picking is changed before the canvas is called, so a resetCursor() arriving during those calls
// finds nothing left to do and returns here.
void AdjustmentPanel::setPicking(bool picking)
{
    if (std::exchange(m_picking, picking) == picking)
        return;
    if (!m_pickerButton)
        m_picker->setEnabled(!picking);
    if (picking) {
        m_canvas.setEyedropper(&m_eyedropper);
        m_eyedropper.start();
    } else {
        m_canvas.initMouseStyle();
    }
    showPickerCursor();
}

void AdjustmentPanel::showPickerCursor()
{
    if (m_picking)
        m_picker->setCursor(m_pen);
    else
        m_picker->unsetCursor();
}

// Scrolls an opened section into view. Nothing moves if the body fits below its top and the whole
// column fits the view.
void AdjustmentPanel::reveal(const Section* section)
{
    const int top = section->y();
    const int height = section->bodyHeight();
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    const int scrolled = bar->value();
    const int shown = m_scrollArea->height();
    if (top + height - scrolled <= shown && m_scrollArea->widget()->height() <= shown)
        return;
    // The layout has not yet made room for the body; it corrects the range when it does.
    constexpr int kRoom = 20;
    bar->setMaximum(bar->maximum() + height + kRoom);
    // The range was widened first because a scroll bar clamps its value. With a view of 600 at
    // scroll 0, a body of 200 opened at 500 scrolls by 200 plus the margin; a body of 550 opened
    // at 100 is taller than the space above it, so its section goes to the top.
    bar->setValue(top - scrolled < height ? top : scrolled + height + m_traits.scrollMargin);
}

// A press on the panel's free area takes the focus from a field inside it. With no focused widget
// isAncestorOf() gets null and returns false.
void AdjustmentPanel::mousePressEvent(QMouseEvent*)
{
    if (QWidget* focused = QApplication::focusWidget(); isAncestorOf(focused))
        focused->clearFocus();
    m_hub.hideImageInfo();
}

void AdjustmentPanel::restart(const Settings& start)
{
    resetTo(start);
    for (Section* each : findChildren<Section*>())
        each->setOpen(each == m_histogramSection);
    // Comes last, since opening a section can scroll the column through reveal().
    m_scrollArea->verticalScrollBar()->setValue(0);
}

// Starts afresh from `start` without sending anything to the engine; m_hasChanges also stays as it
// is. The settings are set before clearHistory(), which makes them the first stop.
void AdjustmentPanel::resetTo(const Settings& start)
{
    m_keptEnabled.clear();
    m_radiusHeldOn = false;
    m_settings = start;
    showSettings();
    clearHistory();
    resetCursor();
}

void AdjustmentPanel::dropTypedText()
{
    for (SliderRow* row : std::as_const(m_rows))
        row->dropTypedText();
}

void AdjustmentPanel::clearHistory()
{
    m_history.clear({m_settings, std::nullopt});
    // This can run while another page is current, whose undo and redo state must stay on show.
    if (m_hub.getToolPage() == m_traits.page)
        announceHistory();
}

// Shows and records settings but does not send them; that is left to the caller, whereas change()
// does it itself.
void AdjustmentPanel::adopt(const Settings& settings)
{
    m_settings = settings;
    showSettings();
    record();
}

void AdjustmentPanel::adoptReset(const Settings& settings, Group group)
{
    // record() takes this mark and stores it with the stop, so it has to be set before adopt().
    m_resetting = group;
    adopt(settings);
}

// With `marks` false the engine and the history still get the change, but neither the panel nor
// the hub is marked as edited.
void AdjustmentPanel::change(const Settings& settings, bool marks)
{
    moveTo(settings, {}, marks);
    record(marks);
}

// Rewrites the current stop instead of adding one, and keeps its reset mark. The engine is not
// told.
void AdjustmentPanel::amend(const std::function<void(Settings&)>& correct)
{
    correct(m_settings);
    m_history.amend({m_settings, m_history.current().reset});
    showSettings();
    announceHistory();
}

bool AdjustmentPanel::undo()
{
    // Read before moving, because the mark belongs to the stop being left. If stop B came from a
    // colour reset of A, undo replays A with B's group, and redo replays B with that same mark.
    const std::optional<Group> undone = m_history.current().reset;
    return m_history.undoInto([&](const Stop& stop) { replay(stop.settings, {undone, true}); });
}

bool AdjustmentPanel::redo()
{
    return m_history.redoInto([this](const Stop& stop) { replay(stop.settings, {stop.reset, false}); });
}

void AdjustmentPanel::replay(const Settings& settings, const Replay& replay)
{
    // A replayed amount counts as moved, but not one that a reset done again brings back to its start.
    if (m_radiusStaysOn && settings.values[SharpenAmount] != m_settings.values[SharpenAmount])
        m_radiusHeldOn = replay.undoing || settings.touched.contains(Group::Sharpen);
    moveTo(settings, replay);
}

// The old settings are kept for sendChanges(). Nothing is recorded here, or undo and redo would
// add stops of their own.
void AdjustmentPanel::moveTo(const Settings& settings, const Replay& replay, bool marks)
{
    const Settings before = std::exchange(m_settings, settings);
    showSettings();
    if (marks)
        markChanged();
    sendChanges(before, m_settings, replay);
}

// The reset mark is taken even if the history accepts no stop, so it cannot cling to a later one.
// Returns whether a stop was added.
bool AdjustmentPanel::record(bool marks)
{
    if (!m_history.record({m_settings, std::exchange(m_resetting, std::nullopt)}))
        return false;
    if (marks)
        markChanged();
    announceHistory();
    return true;
}

// Brings every control into line with m_settings. It also reads m_keptEnabled and m_radiusHeldOn,
// so callers change those first.
void AdjustmentPanel::showSettings()
{
    for (const auto [control, row] : m_rows.asKeyValueRange()) {
        row->setPosition(m_settings.values[control]);
        const std::optional<IPE::Adjustment> master = controlRows()[control].master;
        if (!master)
            continue;
        const int masterValue = m_settings.values[controlOf(*master)];
        if (const auto kept = m_keptEnabled.constFind(control); kept != m_keptEnabled.cend() && *kept != masterValue)
            m_keptEnabled.erase(kept);
        // A dependent row is enabled by a master other than 0, by keepEnabled(), or, for the
        // sharpening radius, by m_radiusHeldOn. The second argument is false only for the lens
        // midpoint on pages with midpointStepsStay.
        row->setControlsEnabled(masterValue != 0 || m_keptEnabled.contains(control) ||
                                    (control == SharpenRadius && m_radiusHeldOn),
                                !(control == LensMidpoint && m_traits.midpointStepsStay));
    }
    // The reset buttons follow `touched`, not a comparison of the values with their defaults.
    for (const auto [group, section] : m_groups.asKeyValueRange())
        section->resetButton()->setEnabled(m_settings.touched.contains(group));

    // Installing points would end a drag in the editor.
    if (std::exchange(m_shownCurve, m_settings.curve) != m_settings.curve)
        m_curve->setPoints(m_settings.curve);
    m_curveReset->setEnabled(m_settings.curveTouched);
}

void AdjustmentPanel::sendChanges(const Settings& from, const Settings& to, const Replay& replay)
{
    m_sender.sendChanges(from, to, replay);
}

void AdjustmentPanel::markChanged()
{
    m_hasChanges = true;
    m_hub.markEdited();
}

void AdjustmentPanel::announceHistory()
{
    m_hub.showHistory(m_history.canUndo(), m_history.canRedo());
}

} // namespace ui::adjust
