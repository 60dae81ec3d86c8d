/*
 * Tests ParallelFor, which cuts the indexes from 0 up to a count into runs no longer than the
 * grain and passes each run's begin and end to a callback, on the caller and on helper threads.
 * Visits counts the calls for each index, and a correct split gives a vector of ones. Other tests
 * cover calls in quick succession, the sharing of work, errors, nesting and calls from two
 * threads.
 */
#include "engine/base/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace Engine;

/// Counts how often each index was given to a run, and checks that every run is at most `grain` long.
std::vector<int> Visits(size_t count, size_t grain)
{
    std::vector<std::atomic<int>> visits(count);
    std::atomic<bool> tooLong { false };
    ParallelFor(count, grain, [&](size_t begin, size_t end) {
        // A grain of 0 counts as 1 here, and an empty run is as wrong as one that is too long.
        if (end - begin > std::max<size_t>(grain, 1) || begin >= end)
            tooLong = true;
        for (size_t i = begin; i < end; ++i)
            visits[i].fetch_add(1);
    });
    EXPECT_FALSE(tooLong);
    // Atomics cannot be copied, so the counts are read into plain integers after ParallelFor has
    // returned.
    std::vector<int> counts;
    for (const auto& visit : visits)
        counts.push_back(visit.load());
    return counts;
}

TEST(Parallel, EveryIndexIsRunOnceWhateverTheSplit)
{
    const std::pair<size_t, size_t> cases[] = { { 0, 1 }, { 1, 1 }, { 5, 0 }, { 7, 3 }, { 64, 64 }, { 1000, 1 },
        { 12345, 100 } };
    for (const auto& [count, grain] : cases) {
        SCOPED_TRACE(testing::Message() << count << " by " << grain);
        EXPECT_EQ(Visits(count, grain), std::vector<int>(count, 1));
    }
}

TEST(Parallel, ManyShortCallsInARowEachSeeOnlyTheirOwnRuns)
{
    // As the frame makes them: call after call, so that helpers still in one call meet the next.
    std::vector<int> values(256);
    for (int call = 1; call <= 3000; ++call) {
        // The plain += needs no lock because no index falls into two runs and the call returns
        // after its last run. A helper that carried an old run into the next call would break the
        // sums.
        ParallelFor(values.size(), 8, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                values[i] += call;
        });
        ASSERT_EQ(values.front(), values.back());
    }
    // The sum of 1 to 3000 is 4,501,500, well within an int.
    EXPECT_EQ(values[100], 3000 * 3001 / 2);
}

TEST(Parallel, HelpersTakePartOfALongCall)
{
    if (ParallelHelpers() == 0)
        GTEST_SKIP() << "one core: every run is the caller's";
    std::mutex mutex;
    std::set<std::thread::id> threads;
    ParallelFor(200, 1, [&](size_t, size_t) {
        // Each run spins for 200 microseconds, about 40 ms over 200 runs, which gives helpers time
        // to wake before the caller has done it all.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (std::chrono::steady_clock::now() < until) {
        }
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_TRUE(threads.count(std::this_thread::get_id())) << "the caller works too";
    EXPECT_GT(threads.size(), 1u);
}

TEST(Parallel, ARunsErrorIsThrownOnceAllRunsAreDone)
{
    std::atomic<int> ran { 0 };
    try {
        ParallelFor(100, 1, [&](size_t begin, size_t) {
            ran.fetch_add(1);
            if (begin == 37)
                throw std::runtime_error("run 37");
        });
        FAIL() << "nothing was thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "run 37");
    }
    // The run that throws is counted as well, so 100 means that the error made no other run be
    // skipped.
    EXPECT_EQ(ran.load(), 100);
    EXPECT_EQ(Visits(50, 5), std::vector<int>(50, 1)) << "the next call works";
}

TEST(Parallel, NestedAndConcurrentCallsRunOnTheirOwnThreads)
{
    std::vector<std::atomic<int>> cells(40 * 30);
    ParallelFor(40, 1, [&](size_t begin, size_t end) {
        for (size_t row = begin; row < end; ++row)
            ParallelFor(30, 4, [&](size_t from, size_t to) {
                for (size_t column = from; column < to; ++column)
                    cells[row * 30 + column].fetch_add(1);
            });
    });
    for (const auto& cell : cells)
        ASSERT_EQ(cell.load(), 1);

    // Another thread's call while this one is running: both are whole.
    std::vector<int> theirs;
    // The new thread alone writes theirs, and it is read after the join, so it needs no lock.
    std::thread other([&] { theirs = Visits(5000, 16); });
    const std::vector<int> ours = Visits(5000, 16);
    other.join();
    EXPECT_EQ(ours, std::vector<int>(5000, 1));
    EXPECT_EQ(theirs, std::vector<int>(5000, 1));
}

} // namespace
