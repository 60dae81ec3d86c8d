/*
 * Checks how the separate session flags resolve to one match type, how a running simulation can
 * make a match PvP without a flag, where the skill speed factor applies, and how long a match
 * record is kept. The flags are static state shared by the whole process, so one left set would
 * change the answers in the next test. The fixture therefore starts each test from the state its
 * TearDown leaves and sets nothing up itself. The record test needs no session, so it runs outside
 * the fixture and clears its own record.
 */
#include "game/battle/rules/match/MatchSessionType.h"

#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/match/RecentMatchRecord.h"
#include "game/battle/rules/match/SessionCombatBuff.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class MatchSessionTypeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        BalanceTestMatchSession::IsActive = false;
        IdleMatchSession::Clear();
        DungeonMatchSession::Clear();
        TutorialMatchSession::Clear();
        BotMatchSession::Clear();
        PvpMatchSession::Clear();
        // An empty game takes out any runner a test installed; IsPvpMatch also looks at the
        // running game, not just at the flags.
        QuantumViewFrame::SetRunningGame({});
    }
};

TEST_F(MatchSessionTypeTest, TheFlagsResolveByPrecedence)
{
    // With no flag set the answer is Multi, which is neither local nor solo.
    EXPECT_EQ(MatchSessionType::Current(), EMatchType::Multi);
    EXPECT_FALSE(MatchSessionType::IsLocalSession());
    EXPECT_FALSE(MatchSessionType::IsSoloSession());

    // From here flags pile up and none is cleared, so each new answer proves that the latest flag
    // outranks all those set before it. From weakest to strongest: PvP, Bot, Tutorial, Dungeon,
    // Idle, BalanceTest.
    PvpMatchSession::SetActive(7);
    EXPECT_EQ(MatchSessionType::Current(), EMatchType::PvP);
    EXPECT_FALSE(MatchSessionType::IsLocalSession());
    BotMatchSession::SetActive(std::nullopt, false);
    EXPECT_EQ(MatchSessionType::Current(), EMatchType::Bot);
    EXPECT_TRUE(MatchSessionType::IsLocalSession());
    // A bot match is local but not solo, so the two questions can't stand in for each other.
    EXPECT_FALSE(MatchSessionType::IsSoloSession());
    TutorialMatchSession::SetActive();
    EXPECT_EQ(MatchSessionType::Current(), EMatchType::Tutorial);
    EXPECT_TRUE(MatchSessionType::IsSoloSession());
    DungeonMatchSession::SetActive(3);
    EXPECT_EQ(MatchSessionType::Current(), EMatchType::Dungeon);
    IdleMatchSession::SetActive();
    EXPECT_EQ(MatchSessionType::Current(), EMatchType::Idle);
    BalanceTestMatchSession::IsActive = true;
    EXPECT_EQ(MatchSessionType::Current(), EMatchType::BalanceTest);
    EXPECT_TRUE(MatchSessionType::IsLocalSession());
    EXPECT_TRUE(MatchSessionType::IsSoloSession());
}

TEST_F(MatchSessionTypeTest, ARunningPvpSimulationIsPvpWithoutTheFlag)
{
    EXPECT_FALSE(MatchSessionType::IsPvpMatch());
    RuntimeConfig config;
    config.Seed = 5;
    config.IsPvpMode = true;
    config.WaveMaxWave = 3;
    auto runner = std::make_shared<Lockstep::LocalRunner>(
        std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>(config));
    runner->Start();
    QuantumViewFrame::SetRunningGame(runner);
    // With the flag surely down, the true answer below can come from the running simulation alone.
    PvpMatchSession::Clear();
    EXPECT_TRUE(MatchSessionType::IsPvpMatch());
    runner->Shutdown();
    // The runner is still installed here; being shut down is enough to end the PvP answer.
    EXPECT_FALSE(MatchSessionType::IsPvpMatch());
}

TEST_F(MatchSessionTypeTest, TheSkillSpeedFactorHoldsOnlyInIdleAndDungeonMatches)
{
    // The 0 is set while no session is active and reads as 1. Once a dungeon is active the same
    // setting reads as 0.01, the floor that keeps the factor above zero.
    SessionCombatBuff::SetSkillAccelMultiplier(0);
    EXPECT_EQ(SessionCombatBuff::SkillAccelMultiplier(), 1.0f);
    DungeonMatchSession::SetActive(1);
    EXPECT_EQ(SessionCombatBuff::SkillAccelMultiplier(), 0.01f);
    DungeonMatchSession::Clear();
    IdleMatchSession::SetActive();
    SessionCombatBuff::SetSkillAccelMultiplier(2.5f);
    EXPECT_EQ(SessionCombatBuff::SkillAccelMultiplier(), 2.5f);
    // TearDown does not touch the multiplier, so the test puts it back to 1 itself.
    SessionCombatBuff::SetSkillAccelMultiplier(1.0f);
}

TEST(RecentMatchRecordTest, ARecordIsKeptUntilCleared)
{
    RecentMatchRecord::Record(EMatchType::Dungeon, EDifficultyLevel::Hard, 12);
    EXPECT_TRUE(RecentMatchRecord::HasRecord());
    EXPECT_EQ(RecentMatchRecord::MatchType(), EMatchType::Dungeon);
    EXPECT_EQ(RecentMatchRecord::Difficulty(), EDifficultyLevel::Hard);
    EXPECT_EQ(RecentMatchRecord::DungeonIdx(), 12);
    RecentMatchRecord::Clear();
    EXPECT_FALSE(RecentMatchRecord::HasRecord());
    // A cleared record reads as dungeon 0, so HasRecord is what tells whether the index means
    // anything.
    EXPECT_EQ(RecentMatchRecord::DungeonIdx(), 0);
}

} // namespace
} // namespace Morvane::Template
