#pragma once

#include <deque>
#include <functional>

namespace IPE {

/// Carries out requests in the order they are made: at once as a rule, and later when one before them has to wait.
class RequestSequence
{
public:
    using Request = std::function<void()>;
    using Condition = std::function<bool()>;

    /// With a condition, the request and all after it wait until that holds; call `proceed` when it may.
    void post(Request request, Condition isReady = {})
    {
        m_waiting.push_back({std::move(request), std::move(isReady)});
        proceed();
    }

    void proceed()
    {
        while (!m_held && !m_waiting.empty() && (!m_waiting.front().isReady || m_waiting.front().isReady())) {
            const Request request = std::move(m_waiting.front().request);
            m_waiting.pop_front();
            request();
        }
    }

    /// Lets a request that goes on in the background keep the others back.
    void hold() { m_held = true; }

    void release()
    {
        m_held = false;
        proceed();
    }

private:
    struct Entry {
        Request request;
        Condition isReady;
    };

    std::deque<Entry> m_waiting;
    bool m_held = false;
};

} // namespace IPE
