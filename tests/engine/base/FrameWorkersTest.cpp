/*
 * Exercises ParallelFor, which splits a range of indices into chunks and returns when they have
 * run on the calling thread and its helpers. Most tests count how often each index is visited, so
 * a lost or repeated chunk shows up as a count other than 1. Others cover back-to-back, nested and
 * simultaneous runs, errors thrown by a chunk, and helpers that cannot start.
 */
#include "engine/base/FrameWorkers.h"

#include "engine/base/NoThreadStarts.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Engine::FrameWorkers;

/// Runs `count` in chunks of `grain` and returns how often each index was handed to a chunk.
std::vector<int> Visits(size_t count, size_t grain)
{
    std::vector<int> visits(count, 0);
    FrameWorkers::ParallelFor(count, grain, [&](size_t begin, size_t end) {
        // Chunks are never empty, so a count of 0 must not call the body at all.
        EXPECT_LT(begin, end);
        EXPECT_LE(end, count);
        for (size_t i = begin; i < end; ++i)
            ++visits[i]; // chunks never share an index, so plain writes are enough
    });
    return visits;
}

TEST(FrameWorkersTest, EveryIndexRunsOnceWhateverTheCountAndGrain)
{
    const struct {
        size_t count, grain;
    } cases[] = { { 0, 1 }, { 1, 1 }, { 7, 3 }, { 5, 100 }, { 1000, 1 }, { 100000, 64 }, { 3, 0 } };
    for (const auto& c : cases) {
        const std::vector<int> visits = Visits(c.count, c.grain);
        for (size_t i = 0; i < visits.size(); ++i)
            ASSERT_EQ(visits[i], 1) << "count " << c.count << ", grain " << c.grain << ", index " << i;
    }
}

TEST(FrameWorkersTest, RunsOneAfterAnotherSeeEachOthersWrites)
{
    // Many short runs back to back, as a frame makes them: each reads what the one before wrote.
    std::vector<uint64_t> values(257, 1);
    for (int run = 0; run < 2000; ++run) {
        FrameWorkers::ParallelFor(values.size(), 16, [&](size_t begin, size_t end) {
            // Each result depends on the one before (1, 4, 13, ...), so a skipped, repeated or
            // stale step changes the final value. The unsigned arithmetic wraps the same way here
            // and in the expected value.
            for (size_t i = begin; i < end; ++i)
                values[i] = values[i] * 3 + 1;
        });
    }
    uint64_t expected = 1;
    for (int run = 0; run < 2000; ++run)
        expected = expected * 3 + 1;
    for (const uint64_t value : values)
        ASSERT_EQ(value, expected);

    // After a long quiet the helpers sleep until a run wakes them.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(Visits(1000, 10), std::vector<int>(1000, 1));
}

TEST(FrameWorkersTest, AChunksErrorReachesTheCallerAfterTheOthersRan)
{
    std::vector<int> visits(64, 0);
    EXPECT_THROW(FrameWorkers::ParallelFor(visits.size(), 1,
                     [&](size_t begin, size_t) {
                         // Counts before throwing, so the failing chunk is also expected to show
                         // one visit.
                         ++visits[begin];
                         if (begin == 5)
                             throw std::runtime_error("chunk 5");
                     }),
        std::runtime_error);
    for (const int visit : visits)
        EXPECT_EQ(visit, 1);
    // The workers go on with later runs.
    EXPECT_EQ(Visits(100, 7), std::vector<int>(100, 1));
}

TEST(FrameWorkersTest, ARunInsideAChunkOrBesideARunRunsOnItsOwnThread)
{
    std::vector<int> inner(8 * 50, 0);
    FrameWorkers::ParallelFor(8, 1, [&](size_t begin, size_t) {
        FrameWorkers::ParallelFor(50, 4, [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                ++inner[begin * 50 + i];
        });
    });
    EXPECT_EQ(inner, std::vector<int>(inner.size(), 1));

    std::atomic<bool> go { false };
    std::vector<int> other;
    std::thread second([&] {
        // Holds the second thread back until the main thread is about to begin its own runs, so
        // that the two overlap.
        while (!go.load())
            std::this_thread::yield();
        for (int run = 0; run < 200; ++run)
            other = Visits(300, 5);
    });
    go.store(true);
    for (int run = 0; run < 200; ++run)
        ASSERT_EQ(Visits(300, 5), std::vector<int>(300, 1));
    second.join();
    // `other` is a plain vector that the second thread writes, so it is read after the join.
    EXPECT_EQ(other, std::vector<int>(300, 1));
}

TEST(FrameWorkersTest, GrainGivesEachThreadAFewChunks)
{
    // The calling thread works too, hence the extra one.
    const size_t threads = FrameWorkers::Helpers() + 1;
    EXPECT_EQ(FrameWorkers::GrainFor(0, 8), 8u);
    // Four chunks per thread: with 3 helpers, 1600 indices give 16 chunks of 100. The second
    // argument is the least grain, which wins when it is larger.
    EXPECT_EQ(FrameWorkers::GrainFor(threads * 4 * 100, 8), 100u);
    EXPECT_EQ(FrameWorkers::GrainFor(threads * 4 * 100, 500), 500u);
}

TEST(FrameWorkersTest, HelpersThatCannotStartLeaveTheRunsToTheCallingThread)
{
    // Makes the child process start the test program anew instead of merely forking, so it does
    // not inherit helpers that earlier tests started, and the variable is set before its first
    // run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expectations that fail in the child do not reach this process, so the outcome travels in the
    // exit code, and the text is matched against the child's stderr.
    EXPECT_EXIT(
        {
            setenv("MORVANE_FRAME_WORKERS", "3", 1);
            bool whole = true;
            {
                Engine::Testing::NoThreadStarts none;
                for (int run = 0; run < 2; ++run)
                    for (const int visits : Visits(1000, 10))
                        whole = whole && visits == 1;
            }
            std::exit(whole && FrameWorkers::Helpers() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "0 of 3 helper threads run");
}

} // namespace
