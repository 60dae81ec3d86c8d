/*
 * Checks which numbers a match reports for damage shares and for ping. Each test puts one
 * component on a new root node through Add and drives it by direct calls, without playing a
 * battle. The damage figures come from the game set on QuantumViewFrame when there is one, and
 * from the component's own tally otherwise. That running game is shared static state, so each test
 * must leave it empty for the next.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/DpmManager.h"
#include "game/battle/rules/flow/PingMonitor.h"
#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class MatchStatisticsTest : public Engine::Testing::SceneFixture {
protected:
    void TearDown() override
    {
        // A runner left set would answer the next test's damage queries in place of the local
        // tally.
        QuantumViewFrame::SetRunningGame({});
        SceneFixture::TearDown();
    }
    template <typename T> Engine::Ref<T> Add()
    {
        return Engine::SceneManager::ActiveScene().CreateRoot("stats")->AddComponent<T>();
    }
};

TEST_F(MatchStatisticsTest, WithoutTheSimulationTheLocalTallyGivesTheShares)
{
    const auto dpm = Add<DpmManager>();
    dpm->HandleDamageDealt({}, 0, 300);
    dpm->HandleDamageDealt({}, 1, 100);
    dpm->HandleDamageDealt({}, 1, -50); // no negative damage counts
    dpm->HandleDamageDealt({}, -1, 500);
    // 300 + 100 = 400: the -50 and the 500 of slot -1 add nothing, so slot 0 holds 300 / 400 = 75
    // %.
    EXPECT_EQ(dpm->GetTotalDamage(), 400);
    EXPECT_EQ(dpm->GetPlayerDpmPercent(0), 75.0f);
    EXPECT_EQ(dpm->GetPlayerTotalDamage(-1), 0);
    // No slot answers: the snapshot stays untaken and a later call may try again.
    dpm->CaptureFinalSnapshot();
    dpm->HandleDamageDealt({}, 0, 100);
    // Had the capture frozen anything, the total would have stayed at 400.
    EXPECT_EQ(dpm->GetTotalDamage(), 500);
}

TEST_F(MatchStatisticsTest, TheSimulationsTotalsWinAndTheSnapshotFreezesThem)
{
    RuntimeConfig config;
    config.Seed = 1;
    config.MaxLife = 10;
    auto runner = std::make_shared<Lockstep::LocalRunner>(
        std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>(config));
    runner->Start();
    QuantumViewFrame::SetRunningGame(runner);
    const auto dpm = Add<DpmManager>();
    dpm->HandleDamageDealt({}, 0, 300);
    // The simulation has recorded no damage, and its 0 hides the 300 tallied locally. With a total
    // of 0 the share must come out as 0, not as a division by zero.
    EXPECT_EQ(dpm->GetPlayerTotalDamage(0), 0);
    EXPECT_EQ(dpm->GetPlayerDpmPercent(0), 0.0f);
    // The capture has to come before Shutdown, while the simulation can still answer. Afterwards a
    // total of 300 would mean that the local tally had taken over.
    dpm->CaptureFinalSnapshot();
    runner->Shutdown();
    EXPECT_EQ(dpm->GetTotalDamage(), 0);
    EXPECT_EQ(dpm->GetPlayerTotalDamage(0), 0);
}

TEST_F(MatchStatisticsTest, PingSamplesOutsideOneTo9998AreIgnoredAndTheAverageIsTruncated)
{
    const auto ping = Add<PingMonitor>();
    EXPECT_FALSE(ping->HasSamples());
    EXPECT_EQ(ping->AveragePing(), 0);
    for (const int32_t sample : { 0, 9999, 120, 80, 81, -5 })
        ping->AddSample(sample);
    EXPECT_TRUE(ping->HasSamples());
    // Only 120, 80 and 81 count: 281 / 3 = 93.67, cut to 93. A minimum of 80 also shows that 0 and
    // -5 were left out.
    EXPECT_EQ(ping->AveragePing(), 93);
    EXPECT_EQ(ping->MinPing(), 80);
    EXPECT_EQ(ping->MaxPing(), 120);
}

} // namespace
} // namespace Morvane::Template
