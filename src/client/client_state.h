#pragma once

#include "client/flows/edit_flow.h"
#include "client/flows/geometry_flow.h"
#include "client/flows/import_flow.h"
#include "client/flows/output_flow.h"
#include "client/ip_client.h"
#include "client/jobs/render_threads.h"
#include "client/jobs/tmo_thread.h"
#include "client/pages/page_workers.h"
#include "client/request_sequence.h"

namespace IPE {

/// What stands behind CIPClient: the store, the threads, and the flows that lead from a request to its answer.
struct ClientState {
    explicit ClientState(CIPClient& client);
    /// Ends the reading of a photo, then the page workers and the store, then every other job.
    ~ClientState();

    bool hasPhoto() const { return !imports.isUnderWay() && store[Stored::Working].getImageCount() > 0; }
    /// Makes room for another photo. No job may be using the store.
    void _clear();
    void createPipeline(E_TOOL_PAGE page);
    void createWorkers(PageFamily family);
    void destroyPipeline(E_TOOL_PAGE page);

    /// Posts a request that needs the results of the enhancement, tone-mapping and collage jobs asked for before it.
    void postAfterJobs(RequestSequence::Request request);

    /// Hears a thread's report through `onFinished`, and passes its log on.
    Listener listener(std::function<void(const Report&)> onFinished);
    void onThreadLog(const LogLine& line);
    void onFullSizeFinished(const Report& report);
    void onReducedFinished(const Report& report);
    void tellIfFailed(const Report& report);

    ToneRequest toneRequest(E_TOOL_PAGE page, int commandId) const;
    void startToneMapping(const ToneRequest& request, CImageEntity& radiance, std::function<void(const Report&)> then);

    CIPClient& client;
    ImageStore store; ///< before every thread, so that it outlives them
    RequestSequence sequence;
    ToneParameters toneParameters = kDefaultToneParameters;
    bool hasSourceMetadata = true; ///< a collage has none
    QString lastError;

    PageWorkers pages;
    JobSlot enhancing;
    JobSlot toneMapping;
    /// A report carries its picture, so the newest cells are already being rendered when it is heard.
    JobSlot splicing{JobSlot::Waiting::Newest, JobSlot::Order::NextFirst};
    std::array<JobSlot, 2> icons;
    JobSlot mergeIcons{JobSlot::Waiting::All};
    OwnedThread<CEffectIconThread> effectIcons;

    ImportFlow imports{*this};
    EditFlow edits{*this};
    GeometryFlow geometry{*this};
    OutputFlow outputs{*this};
};

} // namespace IPE
