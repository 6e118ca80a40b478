/*
 * Runs a chain of engine nodes on its own thread and lines such jobs up so that a slot has one at
 * a time. A request stores a maker, and startNext calls it once the slot is free. The finished
 * report then frees the slot, reaches the listener unless the job was discarded, and lets the next
 * one start.
 */
#include "client/jobs/job.h"

namespace IPE {

CJobThread::CJobThread(const QString& configName, const QString& firstNode, E_TOOL_PAGE page, int commandId,
                       Forward forward)
    : EngineThread(configName, forward), m_firstNode(m_engine.object(firstNode))
{
    workFor(page, commandId);
}

Report CJobThread::work()
{
    Report report = runChain(m_firstNode);
    if (const auto* output = m_engine.base().getObjectManager()->find<CImageEntity>("OutputImageEntity"))
        report.picture = output->getImage();
    return report;
}

void CJobThread::run()
{
    emit finished(*guarded([this] { return work(); }));
}

JobSlot::~JobSlot()
{
    // startNext returns at once while m_job is set, so the slot is emptied before each start.
    m_job.reset();
    while (m_policy == Waiting::All && !m_waiting.empty()) {
        startNext();
        m_job.reset();
    }
}

void JobSlot::request(Maker make, Listener listener)
{
    if (m_policy == Waiting::Newest)
        m_waiting.clear();
    m_waiting.emplace_back(std::move(make), std::move(listener));
    startNext();
}

void JobSlot::end()
{
    discard();
    m_job.reset();
}

void JobSlot::discard()
{
    m_waiting.clear();
    m_discarded = true;
    if (m_job)
        m_job->stop();
}

void JobSlot::startNext()
{
    if (m_job || m_waiting.empty())
        return;
    const auto [make, listener] = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_discarded = false;
    m_job = make();

    const auto onFinished = [this, hear = listener.onFinished](const Report& report) {
        m_job.reset();
        // Read before startNext, which clears the flag for the next job and would let a discarded
        // report through.
        const bool isHeard = !m_discarded;
        if (m_order == Order::NextFirst)
            startNext();
        if (isHeard)
            hear(report);
        // Does nothing if the listener has already started a job through request.
        startNext();
        if (!isBusy())
            onIdle();
    };
    const auto onLog = [this, hear = listener.onLog](const LogLine& line) {
        if (!m_discarded)
            hear(line);
    };
    Listener{onFinished, onLog}.listenTo(*m_job);
    m_job->start();
}

} // namespace IPE
