#pragma once

#include <QObject>

#include <thread>

namespace services {

/// Runs one piece of blocking work at a time away from its owner's thread, and hands the result back there.
/// Starting again, cancelling or destroying the task stops the work and drops its result.
class BackgroundTask
{
public:
    /// `work` takes a std::stop_token, which it must heed; `done` takes what it returned.
    template <typename Work, typename Done>
    void start(Work work, Done done)
    {
        cancel();
        m_running = true;
        m_thread = std::jthread([this, work, done](std::stop_token stop) {
            const auto deliver = [this, done, stop, result = work(stop)] {
                if (stop.stop_requested())
                    return;
                m_running = false;
                done(result);
            };
            QMetaObject::invokeMethod(&m_ownerThread, deliver, Qt::QueuedConnection);
        });
    }

    void cancel()
    {
        m_thread = {};
        m_running = false;
    }

    bool isRunning() const { return m_running; }

private:
    QObject m_ownerThread;
    bool m_running = false;
    std::jthread m_thread;
};

} // namespace services
