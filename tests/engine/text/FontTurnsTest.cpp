#include "engine/text/FontTurns.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace Engine {
namespace {

TEST(FontTurns, TheMainThreadWaitsForTheTurnUnderWayAtMost)
{
    // The other thread asks for its next turn as soon as it gives one back, as the engine's thread does with a queue
    // of pictures to draw: a mutex mostly hands the turn back to it, ahead of the main thread waiting, for several
    // turns in a row.
    FontTurns turns;
    std::atomic<int> inside { 0 };
    std::atomic<int> mostInside { 0 };
    std::atomic<int> theirs { 0 };
    std::atomic<bool> stopping { false };
    const auto work = [&] {
        mostInside = std::max(mostInside.load(), ++inside);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        --inside;
    };
    std::thread other([&] {
        while (!stopping) {
            const FontTurns::Turn turn(turns, false);
            ++theirs;
            work();
        }
    });
    while (theirs == 0)
        std::this_thread::yield();
    // The turns the other thread took while the main thread asked for one: the one under way as it asked, which may
    // have counted itself only since. Rarely, the main thread is held up itself between counting and asking.
    int passedAhead = 0;
    for (int i = 0; i < 200; ++i) {
        const int before = theirs;
        {
            const FontTurns::Turn turn(turns, true);
            passedAhead += theirs - before > 1;
            work();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    stopping = true;
    other.join();
    EXPECT_EQ(mostInside, 1) << "both threads had a turn at once";
    EXPECT_LE(passedAhead, 10) << "the other thread took turns ahead of the main thread waiting";
    EXPECT_GE(theirs, 50) << "the other thread took turns between the main thread's";
}

} // namespace
} // namespace Engine
