/*
 * Checks the small pieces a battle bot is built from, without a running match: threat, seed and
 * memory, then spell reservations, the VIP roll, action pacing, play types and decision
 * priorities. The first three tests build their object directly. The others derive from a fixture
 * that fills tiny spec tables and builds a fresh bot context on them, then hand that context to
 * the class under test and read back the fields it wrote. The engine clock and the bot match
 * session are process-wide, so the tests that touch them reset them at the end.
 */
#include "engine/base/BaseFixture.h"
#include "engine/base/Time.h"
#include "game/battle/bots/BotBrainController.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/BotMemory.h"
#include "game/battle/bots/BotThreatTracker.h"
#include "game/battle/bots/BotTickLoop.h"
#include "game/battle/bots/config/MembershipDecisionParameters.h"
#include "game/battle/bots/config/PlayTypeDecisionParameters.h"
#include "game/battle/bots/config/SummonHeroDecisionParameters.h"
#include "game/battle/bots/debug/BotDebugInspector.h"
#include "game/battle/bots/decisions/BotDecisionAssembler.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/decisions/BotProfileApplier.h"
#include "game/battle/bots/decisions/SummonSpellDecision.h"
#include "game/battle/bots/humanize/BotActionRhythm.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::TableFrom;

TEST(BotThreatTrackerTest, RecentLossesWeighAgainstTheMaximumUntilTheyAgeOut)
{
    // Update takes the current count, the maximum and the time, and returns the losses still
    // remembered divided by the maximum. Losing 3 of 20 gives 0.15, and losing 2 more ten seconds
    // later gives 5 / 20 = 0.25.
    BotThreatTracker tracker;
    EXPECT_FLOAT_EQ(tracker.Update(20, 20, -1.0f), 0.0f) << "the first look only records";
    EXPECT_FLOAT_EQ(tracker.Update(17, 20, 0.0f), 0.15f);
    EXPECT_FLOAT_EQ(tracker.Update(15, 20, 10.0f), 0.25f);
    EXPECT_FLOAT_EQ(tracker.Update(18, 20, 11.0f), 0.25f) << "a gain offsets nothing";
    // The loss of 3 made at time 0 has aged out and only the 2 lost at time 10 remain, so 2 / 20 =
    // 0.1. Together with the line before, this pins the memory to more than 11 seconds and no more
    // than 15.5.
    EXPECT_FLOAT_EQ(tracker.Update(18, 20, 15.5f), 0.1f);
    EXPECT_FLOAT_EQ(tracker.Update(18, 20, 25.5f), 0.0f);
    // The time of the last loss outlives the loss itself: the threat is back to 0, yet the time
    // stays at 10.
    EXPECT_FLOAT_EQ(tracker.LastLossTime(), 10.0f);
    EXPECT_FLOAT_EQ(tracker.Update(5, 0, 26.0f), 0.0f) << "no maximum, no threat";
}

TEST(BotBrainSeedTest, WithoutAFrameTheSeedFollowsTheEngineClockSoAScriptedRunDrawsAlike)
{
    Engine::Time::UseVirtualClock(true);
    Engine::Time::Reset();
    // The seed is the clock in milliseconds times 397, XORed with the argument. Multiplication
    // binds tighter than XOR, so 12.345 s gives 12345 * 397 = 4900965, which becomes 4900964 for 1
    // and 4900967 for 2.
    Engine::Time::AdvanceVirtual(12.345);
    const int32_t first = BotBrainController::ResolveDeterministicSeed(1);
    EXPECT_EQ(first, BotBrainController::ResolveDeterministicSeed(1));
    EXPECT_EQ(first, 12345 * 397 ^ 1);
    EXPECT_NE(first, BotBrainController::ResolveDeterministicSeed(2));
    // One more virtual second must change the seed, or bots created at different times would draw
    // the same numbers.
    Engine::Time::AdvanceVirtual(1.0);
    EXPECT_NE(first, BotBrainController::ResolveDeterministicSeed(1));
    Engine::Time::Reset();
}

TEST(BotMemoryTest, APendingUpgradeKeepsItsFirstClockAndUnknownHeroesMayActAtOnce)
{
    BotMemory memory;
    // The outputs start at -1 so that the sum of 0 below proves a failed lookup overwrites them
    // instead of leaving the caller's values.
    int level = -1, frame = -1, observed = -1;
    EXPECT_FALSE(memory.TryGetPendingUpgradeIssue(EInGameUpgradeType::UpgradeEpic, level, frame, observed));
    EXPECT_EQ(level + frame + observed, 0);
    // Refreshing with nothing pending must not create an entry, so the lookup after it still
    // fails.
    memory.RefreshPendingUpgradeBaseline(EInGameUpgradeType::UpgradeEpic, 50, 3);
    EXPECT_FALSE(memory.TryGetPendingUpgradeIssue(EInGameUpgradeType::UpgradeEpic, level, frame, observed));

    // A second issue for the same upgrade type raises the wanted level to 3 but keeps frame 100
    // and observed level 1 from the first. Restarting the clock on each repeat would keep a stuck
    // upgrade looking new.
    memory.SetPendingUpgradeIssue(EInGameUpgradeType::UpgradeEpic, 2, 100, 1);
    memory.SetPendingUpgradeIssue(EInGameUpgradeType::UpgradeEpic, 3, 140, 2);
    ASSERT_TRUE(memory.TryGetPendingUpgradeIssue(EInGameUpgradeType::UpgradeEpic, level, frame, observed));
    EXPECT_EQ(level, 3);
    EXPECT_EQ(frame, 100);
    EXPECT_EQ(observed, 1);
    // Only a refresh moves the clock, here from 100 to 160, and it leaves the wanted level alone.
    memory.RefreshPendingUpgradeBaseline(EInGameUpgradeType::UpgradeEpic, 160, 2);
    memory.TryGetPendingUpgradeIssue(EInGameUpgradeType::UpgradeEpic, level, frame, observed);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(frame, 160);

    // Hero 77 was never recorded. Its next move time reads as 0, and its enhance level counts up
    // from 0, with the increment returning the new level.
    EXPECT_EQ(memory.GetHeroNextMoveTime(77), 0.0f);
    EXPECT_EQ(memory.IncrementHeroEnhanceLevel(77), 1);
    EXPECT_EQ(memory.IncrementHeroEnhanceLevel(77), 2);
    memory.ResetHeroEnhanceLevel(77);
    EXPECT_EQ(memory.GetHeroEnhanceLevel(77), 0);
    memory.ClearForNewGame();
    EXPECT_FALSE(memory.TryGetPendingUpgradeIssue(EInGameUpgradeType::UpgradeEpic, level, frame, observed));
}

/// A context on a battle settings table only, with no game running.
class BotFrameworkTest : public Engine::Testing::BaseFixture {
protected:
    // The tables go into the spec manager before the calculator receives it. MakeContext passes
    // the same manager on, so it can be used only after this has run.
    void SetUp() override
    {
        BaseFixture::SetUp();
        specs = std::make_shared<SpecDataManager>();
        specs->SpecDataList({ info, spells, heroes });
        calculator->SetSpecDataManager(specs);
    }
    // The map service is an empty reference because nothing here needs a map. Contexts built by
    // this helper start with equal random streams, which the membership test relies on when it
    // compares two of them.
    std::unique_ptr<BotContext> MakeContext(BotBehaviorProfile profile = {}, int intelligence = 20)
    {
        return std::make_unique<BotContext>(0, std::move(profile), BotPerception(0), BotInventory {}, BotMemory {},
            specs, Engine::Ref<IMapService> {}, Engine::Ref<StatCalculator>(calculator), 11, intelligence);
    }

    std::shared_ptr<SpecData_InGameInfo> info
        = TableFrom<SpecData_InGameInfo>(R"([{"DefaultSummonCost": 10, "SummonIncreaseCost": 5, "MaxSpellCount": 6}])");
    std::shared_ptr<SpecData_Spell> spells = TableFrom<SpecData_Spell>(R"([
        {"SpellIndex": 11, "SpellGrade": "Common", "SpellElement": "Fire"},
        {"SpellIndex": 21, "SpellGrade": "UnCommon", "SpellElement": "Water"}])");
    // A hero's list is its summon recipe, with a repeated index meaning several copies: 20100
    // takes two of spell 11 and one of 21.
    std::shared_ptr<SpecData_HeroDef> heroes = TableFrom<SpecData_HeroDef>(R"([
        {"HeroIdx": 20100, "SpellIndex": [11, 11, 21]}, {"HeroIdx": 20200, "SpellIndex": [11, 11, 11]},
        {"HeroIdx": 20300, "SpellIndex": [21, 21, 12]}])");
    std::shared_ptr<SpecDataManager> specs;
    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
};

// Copies are reserved per spell as the maximum over the wanted heroes. Spell 11 is needed twice by
// 20100 and three times by 20200, so 3 are held and not 5. Counting the hero of weight 0 would
// raise spell 21 to 2 and add spell 12.
TEST_F(BotFrameworkTest, WantedRecipesReserveTheMostCopiesAnyOneHeroNeedsNotTheirSum)
{
    auto summon = std::make_shared<SummonHeroDecisionParameters>();
    auto preference = [](int hero, int weight) {
        SummonHeroDecisionParameters::HeroPreference p;
        p._heroIndex = hero;
        p._weight = weight;
        return p;
    };
    summon->_heroPreferences = { preference(20100, 50), preference(20200, 10), preference(20300, 0) };
    BotBehaviorProfile profile;
    BotBehaviorProfile::DecisionEntry entry;
    entry._decisionType = BotDecisionType::SummonHero;
    entry._loadedParameters = summon;
    profile._enabledDecisions = { entry };
    auto context = MakeContext(profile);
    BotDecisionAssembler(*context).BuildProtectedSpellIndices();
    EXPECT_EQ(context->ProtectedSpellIndices, (std::set<int> { 11, 21 })) << "a weight of 0 wants nothing";
    EXPECT_EQ(context->ReservedSpellCounts.at(11), 3);
    EXPECT_EQ(context->ReservedSpellCounts.at(21), 1);

    // The second build has to replace the first result. If the old counts stayed, the maximum for
    // spell 11 would remain 3.
    context->PreferredHeroIndices = { 20100 };
    BotDecisionAssembler(*context).BuildProtectedSpellIndices();
    EXPECT_EQ(context->ReservedSpellCounts.at(11), 2) << "a hero the persona does not prefer is not collected for";
}

TEST_F(BotFrameworkTest, TheInspectorKeepsTenDecisionsAndShowsSpellsBestFirstWithTheirReservations)
{
    const Engine::Owned<BotDebugInspector> inspector = Engine::New<BotDebugInspector>();
    SummonSpellDecision summon(std::make_shared<SummonSpellDecisionParameters>(), 60);
    // Two more than the list holds, so the size check below shows that the history is capped.
    for (int i = 0; i < 12; ++i)
        inspector->HandleDecisionExecuted(&summon);
    EXPECT_EQ(inspector->RecentDecisions().size(), 10u);
    EXPECT_EQ(inspector->LastDecision(), "SummonSpell (P60)");

    auto context = MakeContext();
    // Added in the order 11, 99, 21 so that the expected order 21, 11, 99 can come only from
    // sorting by grade.
    context->Inventory.AddSpell(11, 0);
    context->Inventory.AddSpell(99, 0);
    context->Inventory.AddSpell(21, 0);
    context->ProtectedSpellIndices = { 11 };
    context->ReservedSpellCounts = { { 11, 2 } };
    inspector->RefreshSpells(*context);
    ASSERT_EQ(inspector->Spells().size(), 3u);
    EXPECT_EQ(inspector->Spells()[0].Label, "[UnCommon/Water] idx=21 x1");
    // The 5 is the 2 reserved copies plus 3 for the merge itself. Spell 21 is not protected, so
    // its label has no such suffix.
    EXPECT_EQ(inspector->Spells()[1].Label, "[Common/Fire] idx=11 x1 (보호, 예약 2 → 합성엔 5개 필요)");
    EXPECT_EQ(inspector->Spells()[2].Label, "idx=99 x1") << "a spell without a row comes last";

    // -999 stands for an event that has not happened. Otherwise the label shows the age, 10 - 2.5
    // = 7.5 s, followed by the time itself.
    EXPECT_EQ(BotDebugInspector::FormatLast(-999.0f, 10.0f), "(never)");
    EXPECT_EQ(BotDebugInspector::FormatLast(2.5f, 10.0f), "7.5s 전 (2.5s)");
}

TEST_F(BotFrameworkTest, TheFirstEnabledMembershipEntryAloneRollsTheVipMarkWithTheFirstDraw)
{
    auto sure = std::make_shared<MembershipDecisionParameters>();
    sure->_probability = 1.0f;
    auto never = std::make_shared<MembershipDecisionParameters>();
    never->_probability = 0.0f;
    auto entry = [](std::shared_ptr<BotDecisionParametersBase> params, bool enabled) {
        BotBehaviorProfile::DecisionEntry e;
        e._decisionType = BotDecisionType::Membership;
        e._isEnabled = enabled;
        e._loadedParameters = std::move(params);
        return e;
    };
    BotBehaviorProfile profile;
    profile._enabledDecisions = { entry(never, false), entry(sure, true), entry(never, true) };
    auto context = MakeContext(profile);
    // Copied before the roll, because rolling advances the context's own generator.
    const BotRandom untouched = context->Random;
    BotProfileApplier(*context, std::nullopt, specs, 0).RollBotMembership();
    EXPECT_TRUE(context->Memory.IsVipBot) << "the disabled entry takes no part, the later one is ignored";
    // The mark is written twice, to the bot's memory and to the shared match session. The session
    // copy would leak into later tests without the Clear at the end.
    EXPECT_TRUE(BotMatchSession::IsBotVip(0));

    profile._enabledDecisions = { entry(never, false) };
    auto without = MakeContext(profile);
    BotProfileApplier(*without, std::nullopt, specs, 0).RollBotMembership();
    // Drawing changes the generator, so the const snapshot is copied once more. Equal next values
    // show that a profile with only a disabled entry used up no random number.
    BotRandom same = untouched;
    EXPECT_EQ(without->Random.Uniform(), same.Uniform()) << "no membership entry, no draw";
    BotMatchSession::Clear();
}

TEST_F(BotFrameworkTest, ABurstEndsInARestAndASummonStreakNeedsTwiceTheNextCost)
{
    BotBehaviorProfile behavior;
    behavior._suboptimalChance = 0.0f;
    auto rhythm = std::make_shared<BotRhythmProfile>();
    rhythm->_burstActions = { 0, 0 }; // still bursts of one
    auto context = MakeContext(behavior);
    BotActionRhythm pace(rhythm, context->Profile, specs);
    SummonSpellDecision summon(std::make_shared<SummonSpellDecisionParameters>(), 60);

    // With bursts of one action, the two actions reported here already end the burst, so the delay
    // is a rest of 1.5 to 4 seconds.
    const float rest = pace.NextDelay(*context, BotTickResult { 2, nullptr, false });
    EXPECT_GE(rest, 1.5f);
    EXPECT_LE(rest, 4.0f);

    // Next summon costs 10: 19 coin is short of a streak, 20 starts one of 2..4 summons at rapid pauses.
    context->Inventory.Coin = 19;
    EXPECT_GE(pace.NextDelay(*context, BotTickResult { 1, &summon, false }), 1.5f);
    context->Inventory.Coin = 20;
    int rapid = 0;
    // The loop ends on the first pause longer than 0.15 s. Nothing spends the coins, so only the
    // streak running out can stop it: a streak of 2 counts 1 rapid pause, a streak of 4 counts 3.
    while (pace.NextDelay(*context, BotTickResult { 1, &summon, false }) <= 0.15f)
        ++rapid;
    EXPECT_GE(rapid, 1);
    EXPECT_LE(rapid, 3) << "a streak of N gives rapid pauses after its first N - 1 summons";

    // A blocked tick is no action. It waits the profile's plain decision interval, with neither a
    // rest nor a rapid pause.
    const float blocked = pace.NextDelay(*context, BotTickResult { 0, nullptr, true });
    EXPECT_FLOAT_EQ(blocked, behavior.DecisionInterval());
}

TEST_F(BotFrameworkTest, APlayTypeNeedsItsParametersAndPreferredHeroesLimitThePoolOnlyWhenSet)
{
    auto context = MakeContext();
    // An empty preferred set means every hero is welcome until the pool is marked restricted.
    // After that the same empty set admits nobody.
    EXPECT_TRUE(context->IsPreferredHero(20100));
    context->PreferredHeroIndices = { 20200 };
    EXPECT_FALSE(context->IsPreferredHero(20100));
    context->PreferredHeroIndices.clear();
    context->SetSummonPoolRestricted();
    EXPECT_FALSE(context->IsPreferredHero(20100)) << "a taken-over person with no heroes fields none";

    auto support = std::make_shared<PlayTypeDecisionParameters>();
    support->_supportHeroIndices = { 20300 };
    support->_supportSpellIndices = { 11 };
    context->SetPlayType(EBotPlayType::Support, support);
    EXPECT_TRUE(context->IsSupportHero(20300));
    EXPECT_TRUE(context->IsSupportSpell(11));
    // A play type without parameters falls back to None and also drops the support lists set
    // before, so hero 20300 no longer counts as support.
    context->SetPlayType(EBotPlayType::Attack, nullptr);
    EXPECT_EQ(context->PlayType, EBotPlayType::None);
    EXPECT_FALSE(context->IsSupportHero(20300));
}

TEST_F(BotFrameworkTest, AnOverrideOfZeroStandsAndMinusOneKeepsTheTypesPriority)
{
    auto params = std::make_shared<SummonSpellDecisionParameters>();
    // Zero is a real priority, so the marker for no override has to be negative. With -1 the
    // decision keeps its own 60.
    EXPECT_EQ(BotDecisionFactory::Create(BotDecisionType::SummonSpell, params, 0, true)->Priority(), 0);
    EXPECT_EQ(BotDecisionFactory::Create(BotDecisionType::SummonSpell, params, -1, false)->Priority(), 60);
    EXPECT_FALSE(BotDecisionFactory::Create(BotDecisionType::SummonSpell, params, -1, false)->IntelligenceGated());
    EXPECT_FALSE(BotDecisionFactory::IsRegistered(static_cast<BotDecisionType>(99)));
}

} // namespace
} // namespace Morvane::Template
