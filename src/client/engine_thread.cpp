/*
 * Runs engine work on a separate thread and hands back reports and log lines. workFor() has to
 * come before the work, since both carry the page and command id it stores. Errors of a node and
 * exceptions alike end up as the code and message of a report.
 */
#include "client/engine_thread.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace IPE {

EngineThread::EngineThread(const QString& configName, Forward forward) : m_forward(forward), m_engine(configName, this)
{
    setObjectName(configName);
#if defined(__SANITIZE_THREAD__)
    // Qt's wait for the end of a thread is not seen by the sanitizer, so the thread tells it itself as it ends.
    connect(
        this, &QThread::finished, this, [this] { __tsan_release(this); }, Qt::DirectConnection);
#endif
}

void EngineThread::join()
{
    wait();
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(this);
#endif
}

void EngineThread::messageLogged(const QString& text, ELogMessageLevel level, int channel, const QString&)
{
    // Under Progress, lines on the ordinary channel are held back.
    if (m_forward == Forward::Everything || (m_forward == Forward::Progress && channel != channel::kOrdinary))
        emit log({m_page, text, level, channel, m_commandId});
}

void EngineThread::workFor(E_TOOL_PAGE page, int commandId)
{
    m_page = page;
    m_commandId = commandId;
}

Report EngineThread::reply(int code, const QString& message) const
{
    return {.page = m_page, .commandId = m_commandId, .code = code, .message = message};
}

Report EngineThread::runChain(CBaseObject& node) const
{
    Report report = reply();
    // A node that cannot work is no failure: the report keeps code 0.
    if (node.canWork()) {
        node.work(true);
        report.code = node.getLastError(&report.message);
    }
    return report;
}

std::optional<Report> EngineThread::guarded(const std::function<std::optional<Report>()>& work) const
{
    try {
        return work();
    } catch (const std::exception& error) {
        return reply(-1, error.what());
    }
}

void Listener::listenTo(EngineThread& thread) const
{
    // The thread object lives where it was made, so with it as the context both handlers run there
    // and not inside the worker.
    QObject::connect(&thread, &EngineThread::finished, &thread, onFinished, Qt::QueuedConnection);
    QObject::connect(&thread, &EngineThread::log, &thread, onLog, Qt::QueuedConnection);
}

} // namespace IPE
