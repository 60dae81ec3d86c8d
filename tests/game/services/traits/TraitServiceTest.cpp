/*
 * Tests the trait service on a hero's slots: drawing traits for tickets, locking slots against a
 * draw, and upgrading a slot by chance. A test sets up the models and balances, replaces table
 * rows where it needs exact numbers, then checks the result, the price taken and the analytics
 * lines written to a local log. Refused draws share one parameterised test, since each must change
 * nothing. The reveal planner is tested apart from the service, with a small source standing in
 * for it. Picks made only for show must leave the shared random state as it was, which is checked
 * by comparing states.
 */
#include "game/services/traits/TraitService.h"

#include "engine/base/Random.h"
#include "engine/reflect/JsonValue.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/spell/UserTraitModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/services/traits/TraitDrawRevealPlanner.h"
#include "game/tables/stat/SpecData_TraitDraw.h"
#include "game/tables/stat/SpecData_TraitDrawCost.h"
#include "game/tables/stat/SpecData_TraitSlot.h"
#include "game/tables/stat/SpecData_TraitSlotUpgade.h"
#include "platform/LogLines.h"
#include "platform/analytics/LocalAnalyticsLog.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace Morvane::Template {
namespace {

constexpr int Hero = 20100; // its Exclusive trait is 1042
constexpr int NormalTicket = 90024, SpecialTicket = 90025, Gold = 90002, TraitStone = 90026;

/// The trait service over a new player's models and the shipped trait tables; the analytics it sends land in a
/// local log the test reads.
class TraitServiceTest : public Testing::OutGameFixture {
public:
    void SetUp() override
    {
        OutGameFixture::SetUp();
        // Held in an optional because its folder is known only once the base SetUp has run.
        analytics.emplace(folder / "analytics");
        EventLogSender::SetAnalyticsSdk(&*analytics);
        traits = Engine::New<TraitService>(data, tables->Manager());
        model = data->UserTraitModel();
        Give(NormalTicket, 100);
        Give(SpecialTicket, 100);
        // Level 20 opens slots 0 to 3 and none above, which the draw tests rely on.
        data->UserHeroModel()->SetHeroLevel(Hero, 20);
        // The generator is shared by the whole process. A fixed seed makes the rolls of a test
        // repeat from run to run.
        Engine::Random::Shared().Seed(11);
    }
    void TearDown() override
    {
        // The sender is reached through static calls and outlives the test, while the log dies
        // with the fixture. The pointer must be cleared before that.
        EventLogSender::SetAnalyticsSdk(nullptr);
        // Released before the base class takes down the data the service was built on.
        traits.Reset();
        OutGameFixture::TearDown();
    }
    /// Gives the slot a trait and, when asked, locks it.
    void Hold(int slot, int trait, bool locked = false)
    {
        // The trait goes in first, because a slot without one cannot be locked.
        model->SetTrait(Hero, slot, trait);
        if (locked)
            ASSERT_TRUE(traits->TrySetLocked(Hero, slot, true));
    }
    // Reads the slot without a check, so it is meant for slots known to exist in the model.
    int TraitOf(int slot) const { return model->GetSlot(Hero, slot)->_traitIdx; }
    /// The analytics events sent so far, as (name, parameters) lines.
    std::vector<Engine::JsonValue> Events() const
    {
        return Platform::Testing::ReadLogLines(analytics->AnalyticsFile());
    }

    std::optional<Platform::LocalAnalyticsLog> analytics;
    Engine::Ref<UserTraitModel> model;
    Engine::Owned<TraitService> traits;
};

TEST_F(TraitServiceTest, ADrawFillsEveryHeldBackSlotPaysByTheLockCountAndIsReported)
{
    Hold(0, 1001, true);
    const TraitDrawResult result = traits->TryDraw(Hero, ETraitDrawType::Normal);
    ASSERT_TRUE(result.IsSuccess);
    ASSERT_TRUE(result.SlotResults);
    std::vector<int> drawn;
    for (const TraitDrawSlotResult& slot : *result.SlotResults)
        drawn.push_back(slot.SlotIndex);
    EXPECT_EQ(drawn, (std::vector<int> { 1, 2, 3 })) << "the locked slot is left alone; slots above the level too";
    EXPECT_EQ(TraitOf(0), 1001);
    // The price follows the number of locks, not the number of slots rolled. Three slots are drawn
    // here, yet one lock costs 2 tickets: 100 - 2 = 98.
    EXPECT_EQ(Held(NormalTicket), 98) << "one lock: the second row's price";

    const auto events = Events();
    // One event for the whole draw, though it filled three slots.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].ToText().find("trait_draw"), std::string::npos);
    EXPECT_NE(events[0].ToText().find("\"locked_count\""), std::string::npos);

    // Every form of a hero shares its base hero's slots: 20201 is a form of 20200.
    model->SetTrait(20200, 0, 1001);
    // Locked through the form and read back through the base hero, which shows that both indexes
    // lead to the same slot.
    EXPECT_TRUE(traits->TrySetLocked(20201, 0, true));
    EXPECT_EQ(traits->GetLockedCount(20200), 1);
    EXPECT_TRUE(model->GetSlot(20200, 0)->_isLocked);
}

TEST_F(TraitServiceTest, LocksStopAtThreeAndNeedATrait)
{
    EXPECT_FALSE(traits->TrySetLocked(Hero, 0, true)) << "no trait yet";
    for (int slot = 0; slot < 4; ++slot)
        model->SetTrait(Hero, slot, 1001 + slot);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(traits->TrySetLocked(Hero, slot, true));
    EXPECT_FALSE(traits->TrySetLocked(Hero, 3, true));
    EXPECT_FALSE(traits->TrySetLocked(Hero, 2, true)) << "re-locking at three counts as a fourth";
    // False here means that nothing changed: unlocking works only on a slot that is locked.
    EXPECT_FALSE(traits->TrySetLocked(Hero, 3, false)) << "not locked";
    // Giving up one of the three locks makes room for slot 3, so the count is back at three and
    // the price is that of three locks.
    EXPECT_TRUE(traits->TrySetLocked(Hero, 1, false));
    EXPECT_TRUE(traits->TrySetLocked(Hero, 3, true));
    EXPECT_EQ(traits->GetLockedCount(Hero), 3);
    EXPECT_EQ(traits->GetDrawCost(Hero)->NormalDrawCost, 4);
}

// One way a draw is refused: how to bring it about and the reason expected. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores and must be unique in
// the suite.
struct Refusal {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture. They get the fixture as an
    // argument and can use only its public members.
    void (*arrange)(TraitServiceTest&);
    ETraitDrawFailReason reason;
};

class TraitDrawRefusalTest : public TraitServiceTest, public ::testing::WithParamInterface<Refusal> { };

TEST_P(TraitDrawRefusalTest, TakesNothingAndReportsNothing)
{
    GetParam().arrange(*this);
    // Read after the arrangement, because a case may change the balance itself: TooFewTickets sets
    // it to 0.
    const int64_t before = Held(NormalTicket);
    const TraitDrawResult result = traits->TryDraw(Hero, ETraitDrawType::Normal);
    EXPECT_FALSE(result.IsSuccess);
    EXPECT_EQ(result.FailReason, GetParam().reason);
    EXPECT_FALSE(result.SlotResults);
    EXPECT_EQ(Held(NormalTicket), before);
    EXPECT_TRUE(Events().empty());
}

INSTANTIATE_TEST_SUITE_P(Draws, TraitDrawRefusalTest,
    ::testing::Values(Refusal { "EverySlotLocked",
                          [](TraitServiceTest& t) {
                              // The slot table is cut to three rows because at most three slots
                              // can be locked. With the four slots open at level 20, one would
                              // always be left to draw.
                              t.Rows<SpecData_TraitSlot>(R"([{"SlotIndex": 0}, {"SlotIndex": 1}, {"SlotIndex": 2}])");
                              for (int slot = 0; slot < 3; ++slot)
                                  t.Hold(slot, 1001, true);
                          },
                          ETraitDrawFailReason::NoTargetSlot },
        Refusal { "NoPriceForTwoLocks",
            [](TraitServiceTest& t) {
                // Two locks, while the replaced table has a price for none. The draw must fail and
                // not fall back to the row it has.
                t.Hold(0, 1001, true);
                t.Hold(1, 1002, true);
                t.Rows<SpecData_TraitDrawCost>(
                    R"([{"LockCount": 0, "NormalDrawCurrencyIndex": 90024, "NormalDrawCost": 1}])");
            },
            ETraitDrawFailReason::CostRowMissing },
        // Found before the price is taken: a draw with nothing to give costs nothing.
        Refusal { "NothingToDraw",
            [](TraitServiceTest& t) { t.Rows<SpecData_TraitDraw>(R"([{"Grade": "Rare", "NormalDrawWeight": 0}])"); },
            ETraitDrawFailReason::NoTargetSlot },
        Refusal { "TooFewTickets", [](TraitServiceTest& t) { t.Give(NormalTicket, 0); },
            ETraitDrawFailReason::NotEnoughCurrency }),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(TraitServiceTest, AHerosOwnTraitComesOnceADrawAndNeverBesideItsLockedCopy)
{
    // With only this grade in the draw table, every roll has to come from the few traits listed
    // next.
    Rows<SpecData_TraitDraw>(R"([{"Grade": "Exclusive", "NormalDrawWeight": 10}])");
    // Traits 1 and 2 belong to this hero and 3 to another, so three open slots compete for two
    // traits.
    Rows<SpecData_Trait>(R"([{"Idx": 1, "Grade": "Exclusive", "ExclusiveHeroIndex": 20100},
        {"Idx": 2, "Grade": "Exclusive", "ExclusiveHeroIndex": 20100},
        {"Idx": 3, "Grade": "Exclusive", "ExclusiveHeroIndex": 20200}])");
    Rows<SpecData_TraitSlot>(R"([{"SlotIndex": 0}, {"SlotIndex": 1}, {"SlotIndex": 2}])");
    // A marker that is in no table row: if it is still there after the draw, the slot was not
    // touched.
    model->SetTrait(Hero, 2, 77);

    const TraitDrawResult first = traits->TryDraw(Hero, ETraitDrawType::Normal);
    ASSERT_TRUE(first.IsSuccess) << "a draw that runs dry ends early but succeeds";
    ASSERT_EQ(first.SlotResults->size(), 2u);
    // Compared as sets, since which slot gets which trait is random.
    EXPECT_EQ((std::set<int> { TraitOf(0), TraitOf(1) }), (std::set<int> { 1, 2 }));
    EXPECT_EQ(TraitOf(2), 77) << "the third slot keeps its trait";
    // 0 stands for a slot that held no trait before the draw.
    EXPECT_EQ((*first.SlotResults)[0].PrevTraitIdx, 0);

    // Trait 1 held in a locked slot: the others can only get trait 2, once.
    model->SetTrait(Hero, 0, 1);
    ASSERT_TRUE(traits->TrySetLocked(Hero, 0, true));
    // From the second round on, an unlocked slot already holds trait 2 and still receives it
    // again. Only a locked copy keeps a trait out of a draw.
    for (int draw = 0; draw < 5; ++draw) {
        const TraitDrawResult next = traits->TryDraw(Hero, ETraitDrawType::Normal);
        ASSERT_TRUE(next.IsSuccess);
        ASSERT_EQ(next.SlotResults->size(), 1u);
        EXPECT_EQ(next.SlotResults->front().NewTraitIdx, 2);
    }
    // Unlocked, trait 1 can come again.
    ASSERT_TRUE(traits->TrySetLocked(Hero, 0, false));
    EXPECT_EQ(traits->TryDraw(Hero, ETraitDrawType::Normal).SlotResults->size(), 2u);
    // The ladder's pick keeps out what the hero's other slots hold, locked or not. It is only shown, and leaves the
    // rules' numbers where they were.
    const Engine::Random::State rules = Engine::Random::Shared().GetState();
    // The last draw left traits 1 and 2 in slots 0 and 1. For slot 2 both are taken, while for
    // slot 0 the trait it holds itself is free to be picked.
    EXPECT_EQ(traits->TryPickTraitAtGrade(Hero, 2, ETraitGrade::Exclusive), std::nullopt);
    EXPECT_TRUE(traits->TryPickTraitAtGrade(Hero, 0, ETraitGrade::Exclusive));
    EXPECT_EQ(Engine::Random::Shared().GetState(), rules);
}

TEST_F(TraitServiceTest, AnUpgradeRisesByChanceCountsFailuresUpToTheCapAndStopsAtTheTop)
{
    // Level 1 starts at 40 and gains 10 for each counted failure, up to two, so it tops out at 60.
    // Level 2 cannot fail. There is no row for level 3, which makes that the top.
    Rows<SpecData_TraitSlotUpgade>(R"([
        {"SlotLevel": 1, "SuccessRate": 40, "UpgradeCurrencyIndex": [90002, 90026], "UpgradeCurrencyAmount": [100, 1],
         "BonusValue": 10, "MaxBonusCount": 2},
        {"SlotLevel": 2, "SuccessRate": 100, "UpgradeCurrencyIndex": [90002], "UpgradeCurrencyAmount": [100],
         "MaxBonusCount": 0}])");
    EXPECT_EQ(traits->TryUpgrade(Hero, 0).FailReason, ETraitUpgradeFailReason::SlotNotDrawn);
    // At level 4 slot 0 is open and slot 1 is not. Slot 1 is given a trait so that the hero's
    // level is the only thing that can refuse it.
    data->UserHeroModel()->SetHeroLevel(Hero, 4);
    model->SetTrait(Hero, 1, 1001);
    EXPECT_EQ(traits->TryUpgrade(Hero, 1).FailReason, ETraitUpgradeFailReason::SlotNotUnlocked) << "opens at 5";
    EXPECT_EQ(traits->TryUpgrade(Hero, 9).FailReason, ETraitUpgradeFailReason::SlotNotUnlocked);
    model->SetTrait(Hero, 0, 1001);
    EXPECT_EQ(traits->TryUpgrade(Hero, 0).FailReason, ETraitUpgradeFailReason::NotEnoughCurrency);

    // Two failures raise the chance to 60 %; at the cap a third keeps the count.
    Give(Gold, 10000);
    Give(TraitStone, 100);
    // The count is put at its cap directly, so each roll below is made at 40 + 2 x 10 = 60 and a
    // failure can no longer raise it.
    model->AddBonusCount(Hero, 0);
    model->AddBonusCount(Hero, 0);
    int failures = 0, successes = 0;
    while (successes == 0) {
        const TraitUpgradeResult result = traits->TryUpgrade(Hero, 0);
        // IsSuccess says that the attempt was made and paid for, IsUpgraded whether the roll was
        // won. A lost roll is still a success in the first sense.
        ASSERT_TRUE(result.IsSuccess);
        if (result.IsUpgraded) {
            ++successes;
            EXPECT_EQ(result.NewLevel, 2);
            // A level gained starts the failure count again from 0.
            EXPECT_EQ(result.NewBonusCount, 0);
        } else {
            ++failures;
            EXPECT_EQ(result.NewLevel, 1);
            EXPECT_EQ(result.NewBonusCount, 2);
        }
        // Keeps the loop finite. Fifty losses in a row at 60 percent are as good as impossible, so
        // reaching this points to a broken roll.
        ASSERT_LT(failures, 50);
    }
    // Each attempt costs 100 gold, won or lost: two failures and the success would leave 10,000 -
    // 300 = 9,700.
    EXPECT_EQ(Held(Gold), 10000 - 100 * (failures + 1)) << "a failed chance still pays";
    const auto events = Events();
    // One event per paid attempt. The refused calls above sent none.
    ASSERT_EQ(events.size(), static_cast<size_t>(failures + 1));
    EXPECT_NE(events.back().ToText().find("\"success\""), std::string::npos);
    EXPECT_NE(events.back().ToText().find("60"), std::string::npos) << "the rate of the roll";

    // The highest row's level can still go up once; then the slot is at the top.
    EXPECT_TRUE(traits->TryUpgrade(Hero, 0).IsUpgraded);
    // Level 3 has no row to upgrade from. The refusal still reports the level the slot stands at.
    const TraitUpgradeResult top = traits->TryUpgrade(Hero, 0);
    EXPECT_EQ(top.FailReason, ETraitUpgradeFailReason::MaxLevel);
    EXPECT_EQ(top.NewLevel, 3);
}

TEST_F(TraitServiceTest, MissingTablesAreReportedOnceAndEveryCallFails)
{
    // A manager into which no table was loaded, so every lookup of the service comes back empty.
    const Engine::Owned<TraitService> bare = Engine::New<TraitService>(data, std::make_shared<SpecDataManager>());
    EXPECT_EQ(bare->TryDraw(Hero, ETraitDrawType::Special).FailReason, ETraitDrawFailReason::NoTargetSlot);
    EXPECT_EQ(bare->TryUpgrade(Hero, 0).FailReason, ETraitUpgradeFailReason::SlotNotDrawn);
    EXPECT_FALSE(bare->IsSlotUnlocked(Hero, 0));
    EXPECT_FALSE(bare->GetDrawCost(Hero));
    // Four calls have failed by now, but the missing tables are logged once only, so a screen that
    // asks repeatedly does not flood the log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("특성 스펙 미취득"), std::string::npos);
    // The lock limit does not come from the tables and holds without them.
    EXPECT_EQ(bare->MaxLockCount(), 3);
}

/// A reveal source whose slot can hold the grades it is given.
class Grades final : public Engine::Object, public ITraitRevealSource {
public:
    // The hundreds of an index are its grade: 300 is Rare, 401 Epic, 500 and 501 Legendary, 600
    // Mythic, 700 Exclusive.
    ETraitGrade GetGrade(int traitIdx) const override { return static_cast<ETraitGrade>(traitIdx / 100); }
    // A pick ends in 01, so a picked Epic is 401. Grades missing from the held set give nothing,
    // which is how a test rules out a start or a step.
    std::optional<int> TryPickTraitAtGrade(int, ETraitGrade grade) override
    {
        return held.contains(grade) ? std::optional(static_cast<int>(grade) * 100 + 1) : std::nullopt;
    }
    std::set<ETraitGrade> held;
};

TEST(TraitDrawRevealPlannerTest, TheBestLadderedSlotClimbsFromTheLowestStartBelowItsGrade)
{
    const auto source = Engine::New<Grades>();
    const auto planner
        = Engine::New<TraitDrawRevealPlanner>(Engine::Ref<ITraitRevealSource>(source.Get(), source.Get()));
    const auto owned = Engine::New<TraitDrawRevealSetting>();
    TraitDrawRevealSetting& setting = *owned;
    // Only the grades listed here can be laddered, and at 100 the ladder is certain. Mythic is
    // left out on purpose of the slot choice checked below.
    setting._gradeSettings
        = { { ETraitGrade::Rare, 100 }, { ETraitGrade::Legendary, 100 }, { ETraitGrade::Exclusive, 100 } };
    // Taken before the first plan and compared at the very end, so it covers all the planner calls
    // in between.
    const Engine::Random::State rules = Engine::Random::Shared().GetState();
    const std::vector<TraitRevealTarget> legendary = { { 0, 300 }, { 1, 500 }, { 2, 501 }, { 3, 600 } };

    EXPECT_FALSE(planner->TryPlan(&setting, legendary)) << "the slot cannot hold an Epic trait";
    source->held = { ETraitGrade::Epic };
    const auto plan = planner->TryPlan(&setting, legendary);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->SlotIndex, 1) << "Mythic has no ladder; of two Legendary results the first";
    EXPECT_EQ(plan->StartGrade, ETraitGrade::Epic);
    EXPECT_EQ(plan->StartTraitIdx, 401);
    // The last step is the trait really drawn, 500, and not the 501 the source would pick for that
    // grade.
    EXPECT_EQ(plan->StepTraitIdxs, std::vector<int> { 500 });
    EXPECT_EQ(plan->StepGrades, std::vector<ETraitGrade> { ETraitGrade::Legendary });

    EXPECT_FALSE(planner->TryPlan(&setting, { { 0, 300 } })) << "a Rare result is not above the lowest start";
    // Without settings there is no plan, and the call does not fail.
    EXPECT_FALSE(planner->TryPlan(nullptr, legendary));

    // An Exclusive result climbs through every grade the slot can hold, from wherever the start falls.
    source->held = { ETraitGrade::Epic, ETraitGrade::Legendary, ETraitGrade::Mythic };
    const auto exclusive = planner->TryPlan(&setting, { { 4, 700 } });
    ASSERT_TRUE(exclusive);
    EXPECT_GE(exclusive->StartGrade, ETraitGrade::Epic);
    EXPECT_EQ(exclusive->StepGrades.back(), ETraitGrade::Exclusive);
    // One step for each grade above the start, up to Exclusive at 7. A start at Epic (4) gives the
    // three steps 5, 6 and 7; a start at Mythic (6) gives one.
    EXPECT_EQ(exclusive->StepGrades.size(), static_cast<size_t>(7 - static_cast<int>(exclusive->StartGrade)));

    // A ladder at a chance below certain: staged or not, the reveal is only seen and leaves the rules' numbers alone.
    setting._gradeSettings.back().Chance = 50;
    // At an even chance, forty plans that all came out alike would be next to impossible, so both
    // outcomes must appear.
    int staged = 0;
    for (int i = 0; i < 40; ++i)
        staged += planner->TryPlan(&setting, { { 4, 700 } }) ? 1 : 0;
    EXPECT_GT(staged, 0);
    EXPECT_LT(staged, 40);
    EXPECT_EQ(Engine::Random::Shared().GetState(), rules);
}

} // namespace
} // namespace Morvane::Template
