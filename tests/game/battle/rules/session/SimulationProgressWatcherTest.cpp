/*
 * Drives the progress watcher tick by tick and checks which of its two callbacks fires: progress
 * once enough new frames are seen, or a stall when the time runs out. The watch starts after one
 * second of grace, and the tests place their ticks just before and just after each deadline.
 */
#include "game/battle/rules/session/SimulationProgressWatcher.h"

#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "lockstep/Frame.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace Morvane::Template {
namespace {

/// The watch over a new match's verified frame, against a real local session or none.
class SimulationProgressWatcherTest : public Engine::Testing::BaseFixture {
protected:
    void TearDown() override
    {
        Engine::Testing::UnloadScenes();
        // The running game is static; cleared here, it cannot give the next test frames to watch.
        QuantumViewFrame::SetRunningGame({});
        BaseFixture::TearDown();
    }
    void Begin(SimulationProgressWatcher& watcher, double timeout, Engine::CancellationToken token = {})
    {
        watcher.Begin(
            timeout, [this](int32_t first, int32_t last) { stalled = std::make_pair(first, last); },
            [this] { ++progressed; }, std::move(token));
    }

    std::optional<std::pair<int32_t, int32_t>> stalled;
    int progressed = 0;
};

TEST_F(SimulationProgressWatcherTest, AMatchWithoutAdvancingFramesStallsAtTheTimeOutAndOnlyTheFirstBeginCounts)
{
    const auto watcher = Engine::New<SimulationProgressWatcher>();
    Begin(*watcher, 2.0);
    Begin(*watcher, 0.5); // ignored
    Ticks(int(2.9 * 60)); // 1 s of grace and 2 s of watch are not over yet
    EXPECT_FALSE(stalled);
    // Brings the total to about 3.1 s, past the 3 s limit. Had the second Begin counted, the stall
    // would have come at 1.5 s and failed the check above.
    Ticks(12);
    ASSERT_TRUE(stalled);
    EXPECT_EQ(*stalled, std::make_pair(0, 0));
    EXPECT_EQ(progressed, 0);
}

TEST_F(SimulationProgressWatcherTest, ARunningSessionIsSeenToProgressAtAHalfSecondCheck)
{
    const auto service
        = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
    const auto start = service->StartLocalTutorialSession([](RuntimeConfig& config) { config.Seed = 3; }, {});
    Tick(0.1);
    ASSERT_TRUE(QuantumViewFrame::Verified());
    const auto watcher = Engine::New<SimulationProgressWatcher>();
    Begin(*watcher, 30.0);
    // At 30 frames a second, the first check after the grace sees 15 new frames, the second 30.
    Ticks(60 + 30 + 20);
    EXPECT_EQ(progressed, 0);
    // Crosses the check at 2 s, after 125 ticks in all; the 110 before reached only the one at 1.5
    // s.
    Ticks(15);
    EXPECT_EQ(progressed, 1);
    Ticks(120);
    EXPECT_EQ(progressed, 1);
    EXPECT_FALSE(stalled);
}

TEST_F(SimulationProgressWatcherTest, ACancelledWatchReportsNothing)
{
    Engine::CancellationSource scene;
    const auto watcher = Engine::New<SimulationProgressWatcher>();
    Begin(*watcher, 1.0, scene.Token());
    Ticks(60);
    scene.Cancel();
    // Uncancelled, the watch would have stalled at 2 s, well within these three further seconds.
    Ticks(180);
    EXPECT_FALSE(stalled);
    EXPECT_EQ(progressed, 0);
}

} // namespace
} // namespace Morvane::Template
