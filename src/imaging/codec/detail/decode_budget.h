#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace imaging::detail {

/// The memory that the decodings in helpers hold together, which they share in turn: a decoding waits until what it
/// will hold fits beside what those running hold, in the order that they asked, so that a folder of large pictures
/// is decoded a few at a time rather than all side by side, while small ones still run side by side. One that needs
/// more than the whole runs once nothing else does, alone.
class DecodeBudget
{
public:
    explicit DecodeBudget(std::int64_t bytes) : m_bytes(bytes) {}

    /// Half of the memory that the program may take (see platform::memoryLimit()), shared by every decoding of the
    /// process.
    static DecodeBudget& shared();

    /// Waits for `bytes` of the budget, until the import is cancelled; answers whether they were taken, and are to be
    /// given back. What holds nothing, as a helper that only measures, waits for nothing.
    bool take(std::int64_t bytes, const std::atomic<bool>* abort);
    void give(std::int64_t bytes);

    std::int64_t bytes() const { return m_bytes; }
    /// What the decodings running hold now.
    std::int64_t held() const;

private:
    const std::int64_t m_bytes;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::int64_t m_held = 0;
    std::uint64_t m_nextTicket = 0;
    std::deque<std::uint64_t> m_waiting; ///< the tickets of those that wait, in the order that they asked
};

/// Bytes of the shared budget, taken for as long as this lives.
class BudgetShare
{
public:
    BudgetShare(DecodeBudget& budget, std::int64_t bytes, const std::atomic<bool>* abort)
        : m_budget(budget), m_bytes(bytes), m_taken(budget.take(bytes, abort))
    {
    }
    ~BudgetShare()
    {
        if (m_taken)
            m_budget.give(m_bytes);
    }
    BudgetShare(const BudgetShare&) = delete;
    BudgetShare& operator=(const BudgetShare&) = delete;

    bool isTaken() const { return m_taken; }

private:
    DecodeBudget& m_budget;
    std::int64_t m_bytes;
    bool m_taken;
};

} // namespace imaging::detail
