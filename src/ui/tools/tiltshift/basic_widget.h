#pragma once

#include "ui/kit/history.h"
#include "ui/tools/tiltshift/focus_overlay.h"

#include <QPointer>
#include <QWidget>

class CRenderViewWidget;
class IEditorHub;
class QButtonGroup;
class QPushButton;

/// The panel of the tilt-shift page: the shape of the sharp zone and the strength of the blur around it. It puts its
/// overlay on the canvas, and keeps the history of both.
class CBasicWidget : public QWidget
{
    Q_OBJECT

public:
    CBasicWidget(QWidget* parent, IEditorHub* hub, CRenderViewWidget* canvas);
    ~CBasicWidget() override;

    /// No mode, no overlay and no history; the strength is kept for the next zone. Sends nothing.
    void setTiltShiftButtonUnchecked();
    /// As above, with the default strength.
    void initBasicWidget();

    /// Shows a mode and a strength on the buttons without reacting to them.
    void setButtonUndo(ui::FocusMode mode, int strength);
    int getTiltShiftStrengthValue() const { return m_strength; }

    const ui::FocusZone& zone() const { return m_overlay.zone(); }

    /// True when no further step remains in that direction.
    bool undoAperture();
    bool redoAperture();

signals:
    /// The engine's geometry command; droppable while the zone is being dragged.
    void geometryRequested(const QList<int>& values, bool droppable);
    /// The usage code of a mode button that was chosen.
    void modeUsed(int code);

private:
    struct Settings {
        ui::FocusZone zone;
        int strength = 0;

        bool operator==(const Settings&) const = default;
    };

    QWidget* makeBody();
    void display(const Settings& settings);
    void send(bool droppable);
    void change(const Settings& settings);
    void replay(const Settings& settings);

    IEditorHub* m_hub;
    QPointer<CRenderViewWidget> m_canvas;
    ui::FocusOverlay m_overlay;
    int m_strength = 0;
    ui::History<Settings> m_history;
    QButtonGroup* m_modeButtons;
    QButtonGroup* m_strengthButtons;
    QPushButton* m_reset = nullptr;
};
