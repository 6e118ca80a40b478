#pragma once

#include "ui/tools/adjust/adjustment_panel.h"

class QAbstractButton;

namespace ui::adjust {

/// An adjustment panel for radiance, with the choice of tone-mapping operator and its sliders on top.
class ToneMappingPanel : public AdjustmentPanel
{
    Q_OBJECT

protected:
    struct KindButtons {
        const char* stem;
        int columns;
    };

    ToneMappingPanel(IPE::E_TOOL_PAGE page, const KindButtons& buttons, const PanelContext& context, QWidget* parent);

    /// Starts afresh. Going without tone mapping is offered only to a picture that starts so.
    void restartWith(ToneKind kind);

    void showSettings() override;
    void sendChanges(const Settings& from, const Settings& to, const Replay& replay) override;
    void resetGroup(Group group) override;
    /// Sends the value, also when it is the one sent last.
    void sendSlowly(Control control) override;

    /// No kind is shown as chosen until the panel starts on a picture or one is chosen.
    bool m_noKindShown = false;

private:
    QMap<ToneKind, QAbstractButton*> m_kindButtons;
    QMultiMap<ToneKind, SliderRow*> m_kindRows;
};

} // namespace ui::adjust

/// The panel of a camera RAW file or a single floating-point file.
class CRawTab : public ui::adjust::ToneMappingPanel
{
    Q_OBJECT

public:
    explicit CRawTab(const ui::adjust::PanelContext& context, QWidget* parent = nullptr);
    ~CRawTab() override;

    /// Whether the next file is a floating-point one, which cannot be shown without tone mapping.
    void formatFilter(bool hdrFile) { m_hdrFile = hdrFile; }
    void initRawTabWidget();

protected:
    /// A press beside the controls leaves the typing in the fields of the picture's basic, level, sharpening and
    /// fringe adjustments alone, and takes it from every other control.
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool keepsTyping(const QWidget* focused) const;

    bool m_hdrFile = false;
    QMetaObject::Connection m_focusWatch;
};

/// The panel of merged exposures.
class CHdrTab : public ui::adjust::ToneMappingPanel
{
    Q_OBJECT

public:
    explicit CHdrTab(const ui::adjust::PanelContext& context, QWidget* parent = nullptr);

    void initHdrTabWidget() { restartWith(ui::adjust::ToneKind::Balancer); }

protected:
    /// Keys that no control takes end here.
    void keyPressEvent(QKeyEvent*) override {}
};
