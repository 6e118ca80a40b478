#pragma once

#include <atomic>

namespace imaging {

/// Lets another thread follow a pass and cancel it between rows.
struct Progress_info {
    std::atomic<int> running = 1; ///< 0 stops the pass
    std::atomic<int> rowCount = 0;
    std::atomic<int> currentRow = 0; ///< the row most recently begun, by any thread
};

/// One pass's side of an optional `Progress_info`.
class PassProgress
{
public:
    PassProgress(Progress_info* info, int rowCount) : m_info(info)
    {
        if (m_info)
            m_info->rowCount = rowCount;
    }

    /// False when the pass must stop instead.
    bool beginRow(int y)
    {
        if (!m_info)
            return true;
        if (m_info->running == 0) {
            m_completed = false;
            return false;
        }
        m_info->currentRow.store(y, std::memory_order_relaxed);
        return true;
    }

    bool completed() const { return m_completed; }

private:
    Progress_info* m_info;
    std::atomic<bool> m_completed = true;
};

} // namespace imaging
