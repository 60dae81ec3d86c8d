/*
 * Checks what a battle records for its result payloads: the action log, the mission counts per
 * hero and the owner's bonus lists. The log tests use a real local simulation, stepped by hand at
 * 30 ticks a second and published as the running game, from which the clock takes match time. The
 * recorder combines that time with the wave held by the model at the moment of each call. The
 * tracker and collector tests need no simulation and work on plain tables and snapshots. A thread
 * through all of them is that an absent list and an empty list mean different things.
 */
#include "engine/base/BaseFixture.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/flow/AdditionalMissionTracker.h"
#include "game/battle/rules/flow/BattleCommandRecorder.h"
#include "game/battle/rules/flow/BattleGameClock.h"
#include "game/battle/rules/flow/BattleOwnerLevelCollector.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/SaveManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Entry = BattleCommandRecorder::Entry;

/// A recorder over a real in-battle model and the match clock of a real local simulation.
class BattleActionLogTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        RuntimeConfig config;
        Testing::SoloBattle(config);
        runner = std::make_shared<Lockstep::LocalRunner>(
            std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>(config));
        runner->Start();
        // Publishes the runner globally; the clock finds its frame through this and is not handed
        // the runner itself.
        QuantumViewFrame::SetRunningGame(runner);
    }
    void TearDown() override
    {
        // The tutorial flag and the running game are static, so both are reset here, or a later
        // test would inherit them.
        TutorialMatchSession::Clear();
        QuantumViewFrame::SetRunningGame({});
        Engine::Object::DestroyPending();
        BaseFixture::TearDown();
    }
    void RunTicks(int ticks)
    {
        // Each tick advances match time by a thirtieth of a second, regardless of real time.
        for (int i = 0; i < ticks; ++i)
            runner->Tick();
    }

    std::shared_ptr<Lockstep::LocalRunner> runner;
    Engine::Owned<SaveManager> saves = Engine::New<SaveManager>();
    Engine::Owned<UserInGameModel> inGame = Engine::New<UserInGameModel>(Engine::Ref<ISaveService>(saves));
    Engine::Owned<BattleGameClock> clock = Engine::New<BattleGameClock>();
    // Takes references to the model and the clock, so it must stay declared after them: members
    // are built in this order and destroyed in reverse.
    Engine::Owned<BattleCommandRecorder> recorder = Engine::New<BattleCommandRecorder>(
        Engine::Ref<UserInGameModel>(inGame), Engine::Ref<IBattleGameClock>(clock));
};

TEST_F(BattleActionLogTest, EntriesCarryTheWaveClampedTheWholeSecondAndOnlyTheValuesGiven)
{
    EXPECT_FALSE(recorder->BuildPayload().has_value()) << "an empty log is absent, not an empty list";
    RunTicks(59); // 1.97 s of match time
    // The wave is read when an action is recorded, so changing it between calls gives each entry
    // its own. Here -3 is stored as 0 and 70000 as 65535, the top of an unsigned 16-bit value,
    // while 4 passes unchanged.
    inGame->SetWave(-3);
    recorder->Record(EBattleActionType::BountySummon, 7);
    inGame->SetWave(70000);
    recorder->Record(EBattleActionType::GameSpeed, 1, 170);
    inGame->SetWave(4);
    recorder->Record(EBattleActionType::SpellSummon, 11, 1, 2, 1);
    // Recorded with no values at all, which has to give an empty list in the payload and not a row
    // of zeros.
    recorder->Record(EBattleActionType::CaptainMove);

    const auto& log = recorder->Entries();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].Wave, 0);
    EXPECT_EQ(log[1].Wave, 65535);
    EXPECT_EQ(log[2].Wave, 4);
    EXPECT_EQ(log[0].TimeSec, 1) << "match time is cut toward zero";
    const auto payload = recorder->BuildPayload();
    ASSERT_TRUE(payload);
    // Lists are as long as the arguments given: one, two, four and zero values for the four
    // entries.
    EXPECT_EQ((*payload)[0].values, (std::vector<int64_t> { 7 }));
    EXPECT_EQ((*payload)[1].values, (std::vector<int64_t> { 1, 170 }));
    EXPECT_EQ((*payload)[2].values, (std::vector<int64_t> { 11, 1, 2, 1 }));
    EXPECT_TRUE((*payload)[3].values.empty());
    EXPECT_EQ((*payload)[2].actionType, 1);
    EXPECT_EQ(recorder->BuildPvpPayload()->size(), 4u);
}

TEST_F(BattleActionLogTest, TheClockFollowsTheSimulationAndHoldsItsLastReadingWithoutAFrame)
{
    RunTicks(30);
    EXPECT_NEAR(clock->ElapsedGameSec(), 1.0f, 0.01f);
    RunTicks(30);
    EXPECT_NEAR(clock->ElapsedGameSec(), 2.0f, 0.01f);
    // Takes the frame away right after a reading of 2 s, so the clock has to answer from what it
    // kept and not fall back to zero.
    QuantumViewFrame::SetRunningGame({});
    EXPECT_NEAR(clock->ElapsedGameSec(), 2.0f, 0.01f) << "without a frame the last reading stays";
}

TEST_F(BattleActionLogTest, TheLogKeepsTheFirstTwoThousandAndNothingInTheTutorial)
{
    // Values run from 0 to 2000. The last one finds the log full and is dropped, so the newest
    // entry kept is 1999; older entries are not pushed out.
    for (int i = 0; i < 2001; ++i)
        recorder->Record(EBattleActionType::SpellSell, i, 1, 1);
    ASSERT_EQ(recorder->Entries().size(), BattleCommandRecorder::MaxEntries);
    EXPECT_EQ(recorder->Entries().back().V0, 1999);

    // A fresh recorder is used because the first is already full, which would hide the tutorial
    // rule. It is created before the tutorial is switched on, so the rule has to be applied when
    // recording.
    auto tutorial = Engine::New<BattleCommandRecorder>(
        Engine::Ref<UserInGameModel>(inGame), Engine::Ref<IBattleGameClock>(clock));
    TutorialMatchSession::SetActive();
    tutorial->Record(EBattleActionType::SpellSummon, 1, 1, 1);
    EXPECT_FALSE(tutorial->HasEntries());
}

TEST_F(BattleActionLogTest, ASummonsCellGoesToItsNewestEntryThatHasNone)
{
    recorder->Record(EBattleActionType::HeroSummon, 20100);
    recorder->Record(EBattleActionType::HeroSummon, 20200);
    recorder->Record(EBattleActionType::HeroSummon, 20100);
    // The cell goes to the third entry, the newest summon of 20100. The next call finds that one
    // filled and falls back to the first entry, and the summon of 20200 in between is never
    // touched.
    recorder->UpdateLastHeroSummonCell(20100, 3, 1);
    recorder->UpdateLastHeroSummonCell(20100, 0, 2);
    recorder->UpdateLastHeroSummonCell(20100, 5, 5); // no summon of it is left without a cell
    const auto& log = recorder->Entries();
    // A summon starts with one value, the hero, and filling in its cell raises the count to three.
    // The middle entry stays at one.
    EXPECT_EQ(
        (std::array { log[0].ValueCount, log[1].ValueCount, log[2].ValueCount }), (std::array<uint8_t, 3> { 3, 1, 3 }));
    EXPECT_EQ((std::pair { log[2].V1, log[2].V2 }), (std::pair { 3, 1 }));
    EXPECT_EQ((std::pair { log[0].V1, log[0].V2 }), (std::pair { 0, 2 }));
}

TEST(AdditionalMissionTrackerTest, FormsCountForTheirRootHeroInTheOrderFirstCounted)
{
    // Hero 20101 is a form of 20100, so its counts are added under 20100.
    const auto heroes = Testing::TableFrom<SpecData_HeroDef>(R"([
        {"HeroIdx": 20300}, {"HeroIdx": 20100}, {"HeroIdx": 20101, "ParentIdx": 20100}])");
    const auto tracker = Engine::New<AdditionalMissionTracker>(heroes);
    EXPECT_FALSE(tracker->BuildPayload().has_value());
    // An amount of 0 must not reserve a place either: 20300 would otherwise come first in the
    // payload, but 20100 does.
    tracker->Increment(20300, 0); // nothing below 1
    tracker->Increment(20101, 1);
    tracker->Increment(20300, 2);
    tracker->Increment(20100, 1);
    tracker->Increment(20101, 1);
    const auto payload = tracker->BuildPayload();
    ASSERT_TRUE(payload);
    ASSERT_EQ(payload->size(), 2u);
    // The total of 3 for 20100 is made of 1 from its form, 1 of its own and 1 more from the form.
    EXPECT_EQ(((*payload)[0].missionType), 20100);
    EXPECT_EQ(((*payload)[0].missionValue), 3);
    EXPECT_EQ(((*payload)[1].missionType), 20300);
    EXPECT_EQ(((*payload)[1].missionValue), 2);
}

TEST(BattleOwnerLevelCollectorTest, BonusListsPairUpToTheShorterArrayAndStayAbsentWithoutOne)
{
    SlotBonusSnapshot bonus;
    // Five indices against four levels give four pairs, ending with index 4 at level 6; index 5
    // has no level and is left out.
    bonus.RelicIndices = std::vector<int32_t> { 1, 2, 3, 4, 5 };
    bonus.RelicLevels = std::vector<int32_t> { 9, 8, 7, 6 };
    bonus.AwakeningTypes = std::vector<int32_t> { 1 }; // no levels
    // Both arrays are present but empty, so the payload holds an empty list, unlike the awakening
    // types, whose missing levels make the whole list absent.
    bonus.CommanderSkinIndices = std::vector<int32_t> {};
    bonus.CommanderSkinLevels = std::vector<int32_t> {};
    // Skin 41 is owned but the second argument of ToPayload is empty, so it is listed as not
    // equipped.
    bonus.OwnedHeroSkinIndices = std::vector<int32_t> { 41 };
    const StageClearBonusPayload payload = BattleOwnerLevelCollector::ToPayload(bonus, {});
    ASSERT_TRUE(payload.RelicLevels);
    EXPECT_EQ(payload.RelicLevels->size(), 4u);
    EXPECT_EQ(payload.RelicLevels->back().level, 6);
    EXPECT_FALSE(payload.AwakeningLevels.has_value());
    ASSERT_TRUE(payload.CommanderSkins);
    EXPECT_TRUE(payload.CommanderSkins->empty());
    EXPECT_FALSE(payload.HeroTraits.has_value());
    ASSERT_TRUE(payload.HeroSkins);
    EXPECT_FALSE(payload.HeroSkins->front().equipped);

    CX::PvpClearRequest request;
    // Even an empty snapshot stamps its version on the request, while lists that have no data stay
    // unset.
    BattleOwnerLevelCollector::CollectPvpBonus({}).ApplyTo(request);
    EXPECT_EQ(request.snapshot_version, 1);
    EXPECT_FALSE(request.relicLevels.has_value());
}

} // namespace
} // namespace Morvane::Template
