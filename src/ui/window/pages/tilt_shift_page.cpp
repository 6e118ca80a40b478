/*
 * Connects the tilt-shift panel to the engine client. A change of geometry in the panel becomes a
 * render request for the TiltShift page, while undo, redo and reset are left to the panel, which
 * is given the hub and the canvas to work with.
 */
#include "client/ip_client.h"
#include "services/info/report_info.h"
#include "ui/tools/tiltshift/basic_widget.h"
#include "ui/window/extensions.h"

namespace ui {
namespace {

class TiltShiftPage : public ToolPage
{
public:
    explicit TiltShiftPage(const PageContext& context)
        : m_panel(new CBasicWidget(nullptr, &context.hub, &context.canvas))
    {
        IPE::CIPClient* client = &context.client;
        QObject::connect(m_panel, &CBasicWidget::geometryRequested, client,
                         [client](const QList<int>& values, bool droppable) {
                             // The droppable flag is passed on as the panel gave it, so the panel
                             // decides it for each request.
                             client->setPipeline(Page::TiltShift, IPE::E_APERTURE_ALGORIGHTM_TYPE::Geometry, values,
                                                 IPE::CommandId::Render, droppable);
                         });
        // Connected without a receiver object, so it ends with the panel.
        QObject::connect(m_panel, &CBasicWidget::modeUsed, &CReportInfo::reportShiftType);
    }

    QWidget* panel() override { return m_panel; }
    void leave(Page) override { m_panel->setTiltShiftButtonUnchecked(); }
    void reset() override { m_panel->initBasicWidget(); }
    bool undo() override { return m_panel->undoAperture(); }
    bool redo() override { return m_panel->redoAperture(); }

private:
    CBasicWidget* m_panel;
};

} // namespace

std::unique_ptr<ToolPage> makeTiltShiftPage(const PageContext& context)
{
    return std::make_unique<TiltShiftPage>(context);
}

} // namespace ui
