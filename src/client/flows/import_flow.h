#pragma once

#include "client/jobs/job.h"
#include "client/requests.h"

namespace IPE {

struct ClientState;

/// Brings a photo in: reading, the merge and tone mapping that anything but one 8-bit picture needs, the first
/// pictures.
class ImportFlow
{
public:
    explicit ImportFlow(ClientState& state);

    void import(const ImportRequest& request);
    void stop();
    /// Stops and deletes the reading job, if there is one, and forgets what waits for its turn.
    void endReading() { m_reading.end(); }
    /// Starts the request that waits for older jobs, once they have left the store alone.
    void resume();

    /// Whether the store is in between two photos.
    bool isUnderWay() const { return m_stage != Stage::Done; }
    /// Counts the requests that have not had their turn as well.
    bool isWorking() const { return isUnderWay() || m_posted > 0; }
    /// Whether the last request ended without a picture because it was stopped.
    bool wasStopped() const { return m_endedByStop; }
    const ImportRequest& request() const { return m_request; }
    QSize sourceSize() const { return m_sourceSize; }
    /// The size in its file of the photo that the last import read smaller to fit in memory; empty when it did not.
    QSize reducedFrom() const { return m_reducedFrom; }

private:
    enum class Stage { Done, Waiting, Running };

    bool startIfFree();
    void onRead(const Report& report);
    void _doLoadTompping();
    /// Stores the picture and shows it, with what `made` brings of it ready made.
    void finish(const cv::Mat& picture, const Report& made = {});
    void fail(const QString& message, bool stopped = false);

    ClientState& m_state;
    JobSlot m_reading;
    ImportRequest m_request;
    Stage m_stage = Stage::Done;
    int m_posted = 0;
    int m_stoppedPosts = 0; ///< of the requests posted, those that a stop ended before their turn
    bool m_stopped = false; ///< the request under way ends without a picture, whatever its jobs bring
    bool m_endedByStop = false;
    QSize m_sourceSize{0, 0};
    QSize m_reducedFrom;
    std::optional<cv::Mat> m_cameraPreview;
};

} // namespace IPE
