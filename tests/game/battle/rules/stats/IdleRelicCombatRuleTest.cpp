/*
 * Checks how many failed tries count as retry stacks during a running battle. The fixture loads a
 * new player's data and hands it to the rule; the test starts a solo session, lets it reach a
 * wave, records failures for that wave in the player data and asks the rule for the stacks.
 */
#include "game/battle/rules/stats/IdleRelicCombatRule.h"

#include "engine/base/BaseFixture.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/journals/PendingResultCipher.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The idle relic rules on a running battle and real player data.
class IdleRelicCombatRuleTest : public Engine::Testing::BaseFixture, protected Testing::UserDataSetup {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        auto loading = StartNewPlayer(folder / "device", data);
        Tick();
        ASSERT_TRUE(loading.IsDone());
        rule.SetUserDataManager(data);
        session = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
    }
    void TearDown() override
    {
        // The scene with its session goes first, while the player data and its folder still exist.
        Engine::Testing::UnloadScenes();
        BaseFixture::TearDown();
        dataFolder.reset();
    }

    Engine::Testing::TemporaryFolder folder;
    Engine::Ref<UserDataManager> data;
    Engine::Ref<QuantumSessionService> session;
    IdleRelicCombatRule rule;
};

TEST_F(IdleRelicCombatRuleTest, RetryStacksApplyOnlyWhileTheFailedWaveIsReplayedAndStopAtTheirMaximum)
{
    EXPECT_EQ(rule.GetActiveRetryStack(5), 0); // no game runs
    auto start = session->StartLocalTutorialSession([](RuntimeConfig& config) { Testing::SoloBattle(config); }, {});
    // Runs 12 s of battle, because the stacks are compared with the current wave and need one
    // above 0.
    Ticks(120, 0.1);
    const int wave = QuantumViewFrame::Predicted()->Globals<MatchGlobals>().CurrentWave;
    ASSERT_GT(wave, 0);
    for (int i = 0; i < 7; ++i)
        data->UserIdleSeasonModel()->AddRetryFail(wave);
    // The argument is the maximum: seven failures give 5 under a maximum of 5, all 7 under 9, and
    // none under 0.
    EXPECT_EQ(rule.GetActiveRetryStack(5), 5);
    EXPECT_EQ(rule.GetActiveRetryStack(9), 7);
    EXPECT_EQ(rule.GetActiveRetryStack(0), 0);
    data->UserIdleSeasonModel()->AddRetryFail(wave + 1);
    EXPECT_EQ(rule.GetActiveRetryStack(5), 0); // another wave was failed last
    EXPECT_FALSE(rule.IsBossEarlyPhase(10.0f)); // not an idle boss phase
}

} // namespace
} // namespace Morvane::Template
