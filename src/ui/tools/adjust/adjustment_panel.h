#pragma once

#include "ui/kit/history.h"
#include "ui/tools/adjust/section.h"
#include "ui/tools/adjust/settings_sender.h"

#include <QImage>
#include <QMap>

class CCurveWidget;
class CHistogram;
class CRenderViewWidget;
class IEditorHub;
class QScrollArea;

namespace ui::adjust {

class SliderRow;

struct PanelContext {
    IEditorHub& hub;
    CRenderViewWidget& canvas;
    PanelEngine& engine;
};

/// What the quick-edit, fine-edit, RAW and HDR panels share: the histogram, six groups of sliders, the curve, the
/// white-balance tools and the history. The widgets only ever show `settings()`; every change goes through them.
class AdjustmentPanel : public QWidget
{
    Q_OBJECT

public:
    const Settings& settings() const { return m_settings; }

    /// Answer true when no step is left in that direction.
    bool undo();
    bool redo();
    /// Keeps the settings, which undoing will then lead back to.
    void clearHistory();

    /// Ends picking with the eyedropper.
    void resetCursor();
    /// Which the page installs in the canvas while it is current.
    Eyedropper& eyedropper() { return m_eyedropper; }

    void onUpdateBackgroundImg(int commandId, const QImage& preview);
    void onSetRGB(QRgb picked);
    /// Slider positions, as the engine's automatic white balance answers.
    void onSetTempAndTint(int temperature, int tint);

protected:
    AdjustmentPanel(IPE::E_TOOL_PAGE page, const PanelContext& context, QWidget* parent);

    enum class Place { BelowHistogram, Last };

    Section* addSection(const Section::Title& title, Place place);
    Section* section(Group group) const { return m_groups.value(group); }
    /// Puts a section in charge of a group: its reset button resets the group and shows whether that would do anything.
    void bindGroup(Section* section, Group group);
    SliderRow* addRow(const ControlRow& row, QVBoxLayout* layout);
    Section* histogramSection() const { return m_histogramSection; }
    void showHistogram(bool ofLastPreview);

    /// Shows `start` with all groups closed and an empty history. Nothing is sent.
    void restart(const Settings& start);
    /// As restart(), but leaves the groups open or closed as they are.
    void resetTo(const Settings& start);
    /// Drops every number typed into a field and not yet confirmed.
    void dropTypedText();
    /// Whether anything was changed through the panel since the last call.
    bool takeChanges() { return std::exchange(m_hasChanges, false); }
    /// Shows and records settings that the engine has already, or gets from the caller.
    void adopt(const Settings& settings);
    /// As adopt(), for the settings that a reset of `group` leads to, which undoing and redoing replay as a reset.
    void adoptReset(const Settings& settings, Group group);
    /// Shows, sends and records new settings; `marks` tells whether they mark the picture as changed.
    void change(const Settings& settings, bool marks = true);
    /// Corrects the current stop of the history to what the engine really has. Nothing is sent.
    void amend(const std::function<void(Settings&)>& correct);
    /// Leaves a control enabled whatever the value of the control it depends on, until that one moves, its group is
    /// reset or the panel restarts.
    void keepEnabled(Control dependent);
    /// From now on, once the sharpening amount has been moved its radius stays on, also back at 0, until the group is
    /// reset, the panel starts again or a 0 is typed as the amount.
    void keepRadiusOnOnceMoved() { m_radiusStaysOn = true; }

    virtual void showSettings();
    virtual void sendChanges(const Settings& from, const Settings& to, const Replay& replay);
    virtual void resetGroup(Group group);
    /// Sends the value of a slider that waits for its release.
    virtual void sendSlowly(Control) {}
    void markChanged();

    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const PageTraits& m_traits;
    IEditorHub& m_hub;
    CRenderViewWidget& m_canvas;
    PanelEngine& m_engine;

private:
    void addHistogram();
    void addGroup(Group group, const TitlePictures& pictures);
    void addCurve(QVBoxLayout* layout);
    void addWhiteBalanceTools(QVBoxLayout* layout);
    void connectCanvas();

    void onMoved(Control control, int position, bool typed);
    /// `sendsSlowly` after a drag of the handle or a confirmed number: a slow control is sent whatever it records.
    void onFinished(Control control, bool sendsSlowly);
    void onCurveStateChange(bool finished);
    void takeWhiteBalance(const Settings& balanced);
    void setPicking(bool picking);
    /// The pen over the picker button while picking is on.
    void showPickerCursor();
    void reveal(const Section* section);

    void moveTo(const Settings& settings, const Replay& replay = {}, bool marks = true);
    void replay(const Settings& settings, const Replay& replay);
    bool record(bool marks = true);
    void announceHistory();

    SettingsSender m_sender;
    Eyedropper m_eyedropper;
    Settings m_settings;
    /// A stop of the history, with the group whose reset led to it. Only the settings tell whether it is a step.
    struct Stop {
        Settings settings;
        std::optional<Group> reset;
        bool operator==(const Stop& other) const { return settings == other.settings; }
    };
    History<Stop> m_history;
    std::optional<Group> m_resetting; ///< the group whose reset the next stop records
    QImage m_preview;

    QScrollArea* m_scrollArea;
    QVBoxLayout* m_column;
    int m_sectionsOnTop = 0;
    Section* m_histogramSection = nullptr;
    CHistogram* m_histogram = nullptr;
    QMap<Group, Section*> m_groups;
    QMap<Control, SliderRow*> m_rows;
    /// The controls that `keepEnabled` let go, each with the value that its master had then.
    QMap<Control, int> m_keptEnabled;
    bool m_radiusStaysOn = false;
    /// The amount has been moved since, so the radius is on whatever its value (`keepRadiusOnOnceMoved`).
    bool m_radiusHeldOn = false;
    CCurveWidget* m_curve = nullptr;
    QPolygonF m_shownCurve = Settings::straightCurve();
    QPushButton* m_curveReset = nullptr;
    QWidget* m_picker = nullptr;
    QPushButton* m_pickerButton = nullptr; ///< the picker where it is a button that stays down while picking
    bool m_picking = false;
    QCursor m_pen;
    bool m_hasChanges = false;
};

} // namespace ui::adjust
