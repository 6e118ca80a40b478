#pragma once

#include "client/jobs/job.h"
#include "client/pages/page_thread.h"

namespace IPE {

struct ClientState;

/// Has a page rendered whole, and applies, shows or saves that picture.
///
/// A render waits for the jobs that feed the page and holds back every later request, so its picture shows exactly what
/// had been asked for before it.
class OutputFlow
{
public:
    explicit OutputFlow(ClientState& state) : m_state(state) {}

    void doFullScreen(E_TOOL_PAGE page, int commandId);
    void applyPipeline(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, int commandId);
    /// Applies a picture made outside the engine, or only hands it on.
    void applyPicture(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, const QImage& image, int commandId, bool handOn);
    void save(const SaveRequest& request);

    /// Takes a full-size worker's whole picture.
    void onRendered(const Report& report);

private:
    using Purpose = CPageThread::WholePicture;
    /// The report's picture is empty when the render failed.
    using Receiver = std::function<void(const Report&)>;

    void render(E_TOOL_PAGE page, Purpose purpose, int commandId, Receiver receiver);
    void startRender(E_TOOL_PAGE page, Purpose purpose, int commandId);
    void _applyResultImage(const Report& report, E_TOOL_PAGE nextPage);
    void _doSave(const SaveRequest& request, const Report& rendered);
    void announceApplied(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, int commandId, const std::function<QImage()>& image);

    ClientState& m_state;
    JobSlot m_saving{JobSlot::Waiting::All};
    Receiver m_receiver; ///< of the render in hand
    /// The reduced working picture that a full-size tone map stands in for while the page is rendered to be saved.
    struct KeptWorking {
        E_TOOL_PAGE page;
        cv::Mat picture;
    };
    std::optional<KeptWorking> m_reducedWorking;
};

} // namespace IPE
