#pragma once

#include "client/engine_thread.h"
#include "platform/picture_formats.h"

#include <deque>

namespace IPE {

/// Whether a path ends like a floating-point picture.
inline bool namesFloatFile(const QString& path)
{
    return platform::endsLike(path, {PictureFormat::Radiance, PictureFormat::OpenExr});
}

/// A thread that runs one chain of nodes per start and reports once.
class CJobThread : public EngineThread
{
protected:
    CJobThread(const QString& configName, const QString& firstNode, E_TOOL_PAGE page, int commandId,
               Forward forward = Forward::Progress);

    /// Runs the chain, and hands on the picture of "OutputImageEntity" where the scene has one.
    virtual Report work();

    CBaseObject& m_firstNode;

private:
    void run() final;
};

/// Runs jobs of one kind, one at a time.
class JobSlot
{
public:
    /// Which of the requests made meanwhile are kept.
    enum class Waiting { Newest, All };
    using Maker = std::function<OwnedThread<CJobThread>()>;

    /// Whether a report is heard before the next job starts, or after.
    enum class Order { HearFirst, NextFirst };

    explicit JobSlot(Waiting waiting = Waiting::Newest, Order order = Order::HearFirst)
        : m_policy(waiting), m_order(order)
    {
    }
    /// Where all requests are kept, all are carried out first.
    ~JobSlot();

    /// `make` is called when the job's turn comes. The job is gone by the time its report is heard.
    void request(Maker make, Listener listener);
    /// Forgets the waiting jobs; the running one is asked to stop, and only `onIdle` will be heard of it.
    void discard();
    /// Forgets the waiting jobs, which then never run.
    void dropWaiting() { m_waiting.clear(); }
    /// Forgets the waiting jobs, and stops and deletes the running one without hearing it.
    void end();

    bool isBusy() const { return m_job || !m_waiting.empty(); }
    /// Whether a result is still to come.
    bool isAwaited() const { return (m_job && !m_discarded) || !m_waiting.empty(); }
    /// Null when there is none.
    CJobThread* runningJob() const { return m_job.get(); }

    /// Called after the last report, when nothing waits.
    std::function<void()> onIdle = [] {};

private:
    void startNext();

    Waiting m_policy;
    Order m_order;
    OwnedThread<CJobThread> m_job;
    bool m_discarded = false;
    std::deque<std::pair<Maker, Listener>> m_waiting;
};

} // namespace IPE
