#include "imaging/codec/detail/contained.h"
#include "imaging/codec/detail/decode_budget.h"

#include <gtest/gtest.h>

#include <future>
#include <random>
#include <thread>
#include <vector>

using namespace imaging::detail;
using namespace std::chrono_literals;

TEST(DecodeBudget, DecodingsSideBySideNeverHoldMoreThanTheBudgetAndOneLargerRunsAlone)
{
    constexpr std::int64_t kBudget = 100, kLarger = 250;
    DecodeBudget budget(kBudget);
    std::atomic<std::int64_t> running{0};
    std::atomic<bool> overBudget{false}, largerRan{false};
    std::atomic<int> sideBySide{0};

    const auto decode = [&](std::int64_t bytes) {
        const BudgetShare share(budget, bytes, nullptr);
        ASSERT_TRUE(share.isTaken());
        const std::int64_t together = running += bytes;
        if (together > kBudget && together != bytes)
            overBudget = true;
        if (together > bytes)
            ++sideBySide;
        if (bytes == kLarger)
            largerRan = true;
        std::this_thread::yield();
        running -= bytes;
    };
    std::vector<std::thread> threads;
    std::mt19937 random(7);
    for (int thread = 0; thread < 16; ++thread) {
        std::vector<std::int64_t> sizes;
        for (int request = 0; request < 200; ++request)
            sizes.push_back(std::uniform_int_distribution<std::int64_t>(1, 60)(random));
        if (thread == 5)
            sizes[100] = kLarger;
        threads.emplace_back([&, sizes] {
            for (const std::int64_t bytes : sizes)
                decode(bytes);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(overBudget);
    EXPECT_TRUE(largerRan);
    EXPECT_GT(sideBySide, 0); // small ones still ran together
    EXPECT_EQ(budget.held(), 0);
}

TEST(DecodeBudget, ALargerDecodingWaitsForTheOthersAndCancellingEndsAWait)
{
    DecodeBudget budget(100);
    std::optional<BudgetShare> first(std::in_place, budget, 60, nullptr);

    // More than the whole waits for the one running, then runs alone.
    auto larger = std::async(std::launch::async, [&] { return BudgetShare(budget, 500, nullptr).isTaken(); });
    EXPECT_EQ(larger.wait_for(50ms), std::future_status::timeout);

    // One that fits beside neither waits, until it is cancelled.
    std::atomic<bool> abort{false};
    auto cancelled = std::async(std::launch::async, [&] { return BudgetShare(budget, 50, &abort).isTaken(); });
    EXPECT_EQ(cancelled.wait_for(50ms), std::future_status::timeout);
    abort = true;
    EXPECT_FALSE(cancelled.get());
    // What holds nothing, as measuring a header, never waits.
    EXPECT_TRUE(BudgetShare(budget, 0, nullptr).isTaken());

    first.reset();
    EXPECT_TRUE(larger.get());
    EXPECT_EQ(budget.held(), 0);
}

TEST(ProgressClock, AHelperThatProgressesGoesOnPastItsDeadlineAndOneThatStallsIsStopped)
{
    const Deadline start{};
    const auto at = [&](auto after) { return start + after; };
    // Ten seconds without progress, two of stall, a minute at the latest.
    ProgressClock clock(at(10s), at(60s), 2s);
    EXPECT_FALSE(clock.isUp(at(5s), 0));
    EXPECT_TRUE(ProgressClock(at(10s), at(60s), 2s).isUp(at(11s), 0));

    // Progress every second keeps it going beyond the ten seconds.
    std::uint64_t steps = 0;
    for (auto now = at(1s); now < at(40s); now += 1s)
        EXPECT_FALSE(clock.isUp(now, ++steps));
    // Stalled, it is stopped a stall after its last step.
    EXPECT_FALSE(clock.isUp(at(41s), steps));
    EXPECT_TRUE(clock.isUp(at(42s) + 1ms, steps));

    // However long it progresses, the latest that its work allows stops it.
    ProgressClock busy(at(10s), at(60s), 2s);
    steps = 0;
    bool stopped = false;
    for (auto now = at(1s); now < at(70s) && !stopped; now += 1s)
        stopped = busy.isUp(now, ++steps) && now > at(60s);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(busy.deadline(), at(60s));
}
