#include "imaging/codec/detail/decode_budget.h"

#include "platform/memory_limit.h"

#include <algorithm>
#include <chrono>

namespace imaging::detail {

DecodeBudget& DecodeBudget::shared()
{
    static DecodeBudget budget(platform::memoryLimit() / 2);
    return budget;
}

bool DecodeBudget::take(std::int64_t bytes, const std::atomic<bool>* abort)
{
    // The abort flag is no signal: it is looked at this often.
    constexpr auto kCheckEvery = std::chrono::milliseconds(20);
    if (bytes <= 0)
        return true;
    std::unique_lock lock(m_mutex);
    const std::uint64_t ticket = m_nextTicket++;
    m_waiting.push_back(ticket);
    while (m_waiting.front() != ticket || (m_held > 0 && m_held + bytes > m_bytes)) {
        if (abort && *abort) {
            m_waiting.erase(std::ranges::find(m_waiting, ticket));
            lock.unlock();
            m_changed.notify_all(); // the next in line may be the first now
            return false;
        }
        m_changed.wait_for(lock, kCheckEvery);
    }
    m_waiting.pop_front();
    m_held += bytes;
    lock.unlock();
    m_changed.notify_all(); // the next in line may fit beside this one
    return true;
}

void DecodeBudget::give(std::int64_t bytes)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_held -= bytes;
    }
    m_changed.notify_all();
}

std::int64_t DecodeBudget::held() const
{
    const std::scoped_lock lock(m_mutex);
    return m_held;
}

} // namespace imaging::detail
