/*
 * Keeps waiting commands in order, thinning out droppable ones as they are pushed.
 */
#include "client/pages/command_queue.h"

namespace IPE {

void CommandQueue::push(const Entry& entry)
{
    const int id = entry.operation.idFor(m_family);
    if (id == -1)
        return;
    if (entry.operation.bDroppable) {
        // Finds the start of the droppable tail. With A, save, B, C waiting, base() points at B,
        // so A is out of reach.
        const auto droppable = std::find_if(m_waiting.rbegin(), m_waiting.rend(), [](const Entry& each) {
                                   return !each.operation.bDroppable;
                               }).base();
        const auto older = std::find_if(droppable, m_waiting.end(),
                                        [&](const Entry& each) { return each.operation.idFor(m_family) == id; });
        if (older != m_waiting.end())
            m_waiting.erase(older);
        // With 5 running and 6 waiting, a new identical 5 removes the 6 and is then skipped
        // itself, since 5 is already being rendered.
        if (m_waiting.empty() && m_running == entry)
            return;
    }
    m_waiting.push_back(entry);
}

std::optional<CommandQueue::Entry> CommandQueue::next()
{
    m_running.reset();
    if (!m_waiting.empty()) {
        m_running = std::move(m_waiting.front());
        m_waiting.pop_front();
    }
    return m_running;
}

} // namespace IPE
