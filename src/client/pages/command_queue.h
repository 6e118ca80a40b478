#pragma once

#include "client/operation.h"

#include <deque>

namespace IPE {

/// The commands that wait for a page worker, in the order they came. It knows nothing of threads.
///
/// A droppable command replaces the waiting droppable one of the same id, so a dragged slider costs one more render
/// however far it went, and no other slider's last value is lost. Nothing is dropped from in front of a command that is
/// not droppable, since that may be a save which needs the value.
class CommandQueue
{
public:
    struct Entry {
        E_TOOL_PAGE page;
        SOperation operation;

        bool operator==(const Entry&) const = default;
    };

    explicit CommandQueue(PageFamily family) : m_family(family) {}

    /// A command of another family is ignored, as is a droppable repeat of the one that is running.
    void push(const Entry& entry);
    /// Ends the running command and starts the oldest waiting one, if any.
    std::optional<Entry> next();

    bool isEmpty() const { return m_waiting.empty(); }
    bool isBusy() const { return m_running || !isEmpty(); }

private:
    PageFamily m_family;
    std::deque<Entry> m_waiting;
    std::optional<Entry> m_running;
};

} // namespace IPE
