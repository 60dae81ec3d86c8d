/*
 * Runs the bot's summon, merge and hero-summon decisions on small JSON tables and checks what they
 * leave in the ledger, the context's Inventory. The fixture parses the tables into members, SetUp
 * joins them in one SpecDataManager, and the contexts and the stat calculator share that manager.
 * A test fills the ledger by hand, asks a decision with CanExecute, runs Execute and compares
 * counts and coin. One test brings in a real map, because whether recipe copies are kept depends
 * on a free hero cell. The rest covers the parts around the decisions: the grade roll, the
 * assembler, the intelligence scaling and the ledger itself.
 */
#include "SourceDir.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotCapReliefSeller.h"
#include "game/battle/bots/decisions/BotDecisionAssembler.h"
#include "game/battle/bots/decisions/BotSpellSummonHelper.h"
#include "game/battle/bots/decisions/MergeSpellDecision.h"
#include "game/battle/bots/decisions/SummonHeroDecision.h"
#include "game/battle/bots/decisions/SummonSpellDecision.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/map/MapTesting.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellSellPrice.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace Morvane::Template {
namespace {

using Testing::TableFrom;

/// A bot's context on the design tables of the tests, with no game running: the decisions work on the ledger and
/// send nothing.
class BotDecisionTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        specs = std::make_shared<SpecDataManager>();
        // The tables are member initialisers, so they are parsed by the time SetUp runs. The
        // manager must have its list before the calculator and the contexts use it.
        specs->SpecDataList({ spells, chances, info, prices });
        calculator->SetSpecDataManager(specs);
    }
    // The map reference is empty, and reserved and protected spells still count in such a context.
    // The default intelligence of 20 gives a gate of 100 percent, an unscaled pace and no extra
    // decision, so it does not hold a decision back.
    std::unique_ptr<BotContext> MakeContext(BotBehaviorProfile profile = {}, int intelligence = 20)
    {
        return std::make_unique<BotContext>(1, std::move(profile), BotPerception(1), BotInventory {}, BotMemory {},
            specs, Engine::Ref<IMapService> {}, Engine::Ref<StatCalculator>(calculator), 7, intelligence);
    }
    // Copies go in one by one in the order listed, and that order decides ties between spells of
    // equal grade. The board limit is not applied here: a test may hold more than MaxSpellCount.
    static void Hold(BotContext& context, std::initializer_list<std::pair<int, int>> copies)
    {
        for (const auto& [spell, count] : copies)
            for (int i = 0; i < count; ++i)
                context.Inventory.AddSpell(spell, 0);
    }
    static std::shared_ptr<MergeSpellDecisionParameters> MergeParams(int minSpells = 3, bool reserve = true)
    {
        auto params = std::make_shared<MergeSpellDecisionParameters>();
        params->_minSpellsToTriggerMerge = minSpells;
        params->_prioritizeHeroMaterials = reserve;
        return params;
    }

    // 21 is the one UnCommon row, so a merge of three Commons has a single possible result and the
    // tests can name it. The two Commons are there to tie on grade, and 61 stands for the grade
    // that cannot merge.
    std::shared_ptr<SpecData_Spell> spells = TableFrom<SpecData_Spell>(R"([
        {"SpellIndex": 11, "SpellGrade": "Common", "SpellElement": "Fire", "CoolDown": 1.0, "SkillIndex": 701},
        {"SpellIndex": 12, "SpellGrade": "Common", "SpellElement": "Water", "CoolDown": 1.0, "SkillIndex": 702},
        {"SpellIndex": 21, "SpellGrade": "UnCommon", "SpellElement": "Water", "CoolDown": 1.5, "SkillIndex": 703},
        {"SpellIndex": 61, "SpellGrade": "Mythic", "SpellElement": "Fire", "CoolDown": 1.5, "SkillIndex": 704}])");
    std::shared_ptr<SpecData_InGameSpellChance> chances
        = TableFrom<SpecData_InGameSpellChance>(R"([{"Level": 1, "GradeCommon_Weight": 1}])");
    // The price of the next summon is 10 + 5 * summons made: 10, 15, 20, and 30 after four. Six
    // copies fill the board.
    std::shared_ptr<SpecData_InGameInfo> info
        = TableFrom<SpecData_InGameInfo>(R"([{"DefaultSummonCost": 10, "SummonIncreaseCost": 5, "MaxSpellCount": 6}])");
    // A Common brings no stones, yet the full-board test sees one sold before the UnCommon: the
    // choice goes by grade and not by the price.
    std::shared_ptr<SpecData_SpellSellPrice> prices = TableFrom<SpecData_SpellSellPrice>(
        R"([{"SpellGrade": "Common", "MagicStonePrice": 0}, {"SpellGrade": "UnCommon", "MagicStonePrice": 1}])");
    std::shared_ptr<SpecDataManager> specs;
    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
};

TEST_F(BotDecisionTest, TheGradeRollFollowsTheRunningSumOfWeights)
{
    BotRandom random(1);
    // All weights are zero, so there is no sum to roll in and the result falls back to Common.
    ISpellChanceData none;
    EXPECT_EQ(BotSpellSummonHelper::RollGrade(none, random), ESpellGrade::Common);
    ISpellChanceData onlyEpic;
    onlyEpic.GradeEpic_Weight = 5;
    EXPECT_EQ(BotSpellSummonHelper::RollGrade(onlyEpic, random), ESpellGrade::Epic);
    // The weights add up to 100, so 2000 rolls should give about 1000, 600, 300, 80 and 20. The
    // comparisons below are between grades far enough apart for chance not to turn them round.
    ISpellChanceData spread;
    spread.GradeCommon_Weight = 50;
    spread.GradeUnCommon_Weight = 30;
    spread.GradeRare_Weight = 15;
    spread.GradeEpic_Weight = 4;
    spread.GradeLegendary_Weight = 1;
    std::map<ESpellGrade, int> seen;
    for (int i = 0; i < 2000; ++i)
        ++seen[BotSpellSummonHelper::RollGrade(spread, random)];
    // Mythic has weight 0 and must not be reached, not even by the highest roll. count() is used
    // because operator[] would insert the missing grade.
    EXPECT_EQ(seen.count(ESpellGrade::Mythic), 0u);
    EXPECT_GT(seen[ESpellGrade::Common], seen[ESpellGrade::UnCommon]);
    EXPECT_GT(seen[ESpellGrade::Rare], seen[ESpellGrade::Legendary]);
}

TEST_F(BotDecisionTest, ASummonSpendsTheCostAddsTheSpellAndCountsIt)
{
    auto context = MakeContext();
    context->Inventory.Coin = 100;
    SummonSpellDecision summon(std::make_shared<SummonSpellDecisionParameters>(), 60);
    ASSERT_TRUE(summon.CanExecute(*context));
    summon.Execute(*context);
    // The first summon raised the count, so this one costs 15 and not 10.
    summon.Execute(*context);
    EXPECT_EQ(context->Inventory.Coin, 100 - 10 - 15);
    EXPECT_EQ(context->Inventory.SpellCount, 2);
    EXPECT_EQ(context->Inventory.SpellSummonCount, 2);

    context->Inventory.Coin = 19;
    EXPECT_FALSE(summon.CanExecute(*context)) << "the next summon costs 20";
}

TEST_F(BotDecisionTest, AReserveOfCoinHoldsTheSummonBackUnlessItAlwaysSpends)
{
    auto context = MakeContext();
    context->Inventory.Coin = 30;
    context->Inventory.SetSpellSummonCount(4); // the next summon costs 30
    auto params = std::make_shared<SummonSpellDecisionParameters>();
    params->_alwaysSpendCoinWhenPossible = false;
    // 30 coins less the cost of 30 leaves 0, which is below a reserve of 1 but meets a reserve of
    // 0. The decision shares the parameter object, so the change further down takes effect without
    // building a new decision.
    params->_coinReserveAmount = 1;
    SummonSpellDecision reserving(params, 60);
    EXPECT_FALSE(reserving.CanExecute(*context));
    params->_coinReserveAmount = 0;
    EXPECT_TRUE(reserving.CanExecute(*context));
}

TEST_F(BotDecisionTest, AFullBoardSellsOnlyWhenNoMergeCanFreeIt)
{
    auto context = MakeContext();
    context->Inventory.Coin = 1000;
    SummonSpellDecision summon(std::make_shared<SummonSpellDecisionParameters>(), 60);

    Hold(*context, { { 21, 1 }, { 12, 2 }, { 11, 3 } }); // six of six, and three copies of 11 can merge
    EXPECT_FALSE(summon.CanExecute(*context));

    // This leaves 21 once, 12 twice, 11 twice and 61 once. The board is at six again, but no spell
    // has the three copies a merge needs.
    context->Inventory.RemoveSpell(11, 1);
    context->Inventory.AddSpell(61, 0); // still full, nothing to merge
    ASSERT_TRUE(summon.CanExecute(*context));
    // On a full board Execute sells one copy and stops there: the count is five afterwards, with
    // no new spell in the freed place.
    summon.Execute(*context);
    // Lowest grade first; the Common spells tie and the first in ledger order (12) goes.
    EXPECT_EQ(context->Inventory.GetSpellCount(12), 1);
    EXPECT_EQ(context->Inventory.GetSpellCount(11), 2);
    EXPECT_EQ(context->Inventory.SpellCount, 5);

    // With both Commons protected the sale moves up to the next grade. The refill below brings 21
    // to two copies, and one of those goes rather than the Mythic 61.
    context->ProtectedSpellIndices = { 12, 11 };
    context->Inventory.AddSpell(21, 0);
    summon.Execute(*context);
    EXPECT_EQ(context->Inventory.GetSpellCount(21), 1) << "protected spells are kept; the UnCommon one is sold";
}

TEST_F(BotDecisionTest, RecipeCopiesAreKeptOnlyWhileAHeroCouldStillStandInTheBotsArea)
{
    Engine::TemplateLibrary::SetRoot(MorvaneSourceDir() / "content/templates");
    const auto map = Testing::AdoptDefaultMap();
    // Built by hand because MakeContext passes no map, and HasFreeHeroCell needs the cells of one.
    BotContext context(1, BotBehaviorProfile {}, BotPerception(1), BotInventory {}, BotMemory {}, specs,
        Engine::Ref<IMapService>(map), Engine::Ref<StatCalculator>(calculator), 7, 20);
    context.Inventory.Coin = 1000;
    context.ProtectedSpellIndices = { 11, 12 };
    context.ReservedSpellCounts = { { 11, 1 }, { 12, 1 } };
    SummonSpellDecision summon(std::make_shared<SummonSpellDecisionParameters>(), 60);
    MergeSpellDecision merge(MergeParams(), 30);
    // Opens or closes the whole of area 1, which is what HasFreeHeroCell looks at for this bot.
    // Despite the name, passing true frees the cells and false takes them away.
    const auto fillArea = [&](bool usable) {
        for (const Engine::Ref<MapCell>& cell : map->GetCellsForArea(1))
            cell->SetUsable(usable);
    };

    Hold(context, { { 11, 2 }, { 12, 2 }, { 21, 2 } }); // six of six
    ASSERT_TRUE(context.HasFreeHeroCell());
    ASSERT_TRUE(summon.CanExecute(context));
    summon.Execute(context);
    EXPECT_EQ(context.Inventory.GetSpellCount(21), 1) << "with room for a hero its recipe's copies are kept";

    context.Inventory.AddSpell(21, 0);
    // The protection itself is unchanged; closing the cells is enough to suspend it. The Commons
    // 11 and 12 then tie as the lowest grade, and 11 goes because it was added first.
    fillArea(false);
    ASSERT_FALSE(context.HasFreeHeroCell());
    ASSERT_TRUE(summon.CanExecute(context));
    summon.Execute(context);
    EXPECT_EQ(context.Inventory.GetSpellCount(11), 1) << "no hero can be fielded: the lowest grade goes, as any";
    EXPECT_EQ(context.Inventory.GetSpellCount(21), 2);

    // One copy of 11 was left, so this makes three, just the threshold. With a free cell the
    // reservation of one leaves two to spare, which is too few.
    Hold(context, { { 11, 2 } });
    EXPECT_TRUE(merge.CanExecute(context)) << "three copies merge once none waits for a hero";
    fillArea(true);
    EXPECT_FALSE(merge.CanExecute(context)) << "a free cell keeps one back again";
}

TEST_F(BotDecisionTest, MergeCandidatesNeedTheThresholdAndPutUnreservedSpellsFirst)
{
    struct Case {
        int minSpells;
        int copies;
        bool candidate;
    };
    // A threshold below three is treated as three, since a merge uses up three copies: with 2 set,
    // two copies are refused. A higher threshold counts as written, so four of five are refused.
    for (const Case& c : { Case { 2, 3, true }, Case { 2, 2, false }, Case { 5, 4, false }, Case { 5, 5, true } }) {
        auto context = MakeContext();
        Hold(*context, { { 11, c.copies } });
        MergeSpellDecision merge(MergeParams(c.minSpells), 30);
        EXPECT_EQ(merge.CanExecute(*context), c.candidate) << c.minSpells << " / " << c.copies;
    }

    auto context = MakeContext();
    Hold(*context, { { 12, 6 }, { 11, 3 }, { 61, 3 } });
    // Six copies less three reserved leaves three, so 12 still qualifies. It comes after 11, of
    // which nothing is reserved.
    context->ReservedSpellCounts = { { 12, 3 } };
    MergeSpellDecision merge(MergeParams(), 30);
    ASSERT_TRUE(merge.CanExecute(*context));
    EXPECT_EQ(merge.Candidates(), (std::vector<int> { 11, 12 })) << "Mythic never merges";
    // The first candidate is merged: three copies of 11 go and one 21 comes, so 12 spells become
    // 12 - 3 + 1 = 10.
    merge.Execute(*context);
    EXPECT_EQ(context->Inventory.GetSpellCount(11), 0);
    EXPECT_EQ(context->Inventory.GetSpellCount(21), 1);
    EXPECT_EQ(context->Inventory.SpellCount, 10);

    // With reservations ignored all copies of 12 count. It is the sole candidate because 11 is
    // used up, 21 has one copy and 61 is Mythic.
    MergeSpellDecision ignoring(MergeParams(3, false), 30);
    Hold(*context, { { 12, 1 } });
    ASSERT_TRUE(ignoring.CanExecute(*context));
    EXPECT_EQ(ignoring.Candidates(), (std::vector<int> { 12 }));
}

TEST_F(BotDecisionTest, DecisionsSortStablyByPriorityAndAMisauthoredEntryFails)
{
    BotBehaviorProfile profile;
    auto summon = std::make_shared<SummonSpellDecisionParameters>();
    auto merge = MergeParams();
    auto entry = [](BotDecisionType type, std::shared_ptr<BotDecisionParametersBase> params, int priority) {
        BotBehaviorProfile::DecisionEntry e;
        e._decisionType = type;
        e._priorityOverride = priority;
        e._loadedParameters = std::move(params);
        return e;
    };
    // An override of -1 means none, and the summon then reports its own priority of 60. That ties
    // with the merge's 60, and the summon stays ahead because it is listed first. An override of 0
    // is a real value and sorts to the front.
    profile._enabledDecisions
        = { entry(BotDecisionType::SummonSpell, summon, -1), entry(BotDecisionType::MergeSpell, merge, 60),
              entry(BotDecisionType::SummonSpell, summon, 0), entry(BotDecisionType::MergeSpell, nullptr, 1) };
    // Enabled explicitly, so that the null parameters are what drops this entry.
    profile._enabledDecisions.back()._isEnabled = true;
    auto context = MakeContext(profile);
    std::vector<std::unique_ptr<IBotDecision>> list;
    BotDecisionAssembler(*context).BuildDecisions(list);
    ASSERT_EQ(list.size(), 3u) << "an entry without parameters is skipped";
    EXPECT_EQ(list[0]->Priority(), 0);
    EXPECT_EQ(list[1]->Name(), "SummonSpell");
    EXPECT_EQ(list[1]->Priority(), 60);
    EXPECT_EQ(list[2]->Name(), "MergeSpell");

    // The type asks for merge parameters but the entry carries summon parameters, so the cast
    // fails with an exception. Null parameters are skipped, wrong ones are not.
    profile._enabledDecisions = { entry(BotDecisionType::MergeSpell, summon, -1) };
    EXPECT_THROW(BotDecisionAssembler(*MakeContext(profile)).BuildDecisions(list), std::bad_cast);
    profile._enabledDecisions = { entry(static_cast<BotDecisionType>(99), summon, -1) };
    EXPECT_THROW(BotDecisionAssembler(*MakeContext(profile)).BuildDecisions(list), std::invalid_argument);
}

TEST_F(BotDecisionTest, IntelligenceScalesTheGateThePaceAndTheExtraDecision)
{
    struct Case {
        int percent;
        int gate;
        float interval;
        float extra;
    };
    // At 20 the gate is fully open while pace and extra chance are still at their base values. 140
    // gives the same as 100, and -5 closes the gate instead of going negative, so the percentage
    // is clamped at both ends.
    for (const Case& c : { Case { 10, 50, 1.0f, 0.0f }, Case { 20, 100, 1.0f, 0.0f }, Case { 100, 100, 0.4f, 0.8f },
             Case { 140, 100, 0.4f, 0.8f }, Case { -5, 0, 1.0f, 0.0f } }) {
        const BotIntelligence intelligence(c.percent);
        EXPECT_EQ(intelligence.GatePassPercent, c.gate) << c.percent;
        EXPECT_FLOAT_EQ(intelligence.DecisionIntervalMultiplier, c.interval) << c.percent;
        EXPECT_FLOAT_EQ(intelligence.ExtraDecisionChance, c.extra) << c.percent;
    }
}

TEST_F(BotDecisionTest, AHeroSummonTakesEveryCopyOfItsRecipeOffTheLedgerAndLeavesTheRest)
{
    auto context = MakeContext();
    Hold(*context, { { 11, 3 }, { 12, 1 }, { 21, 1 } });
    HeroDefData hero;
    hero.DefaultSkillIndex = 801;
    // The recipe is passed as spell and count, and the removal follows those counts: 3 - 2 = 1
    // copy of 11 and 1 - 1 = 0 of 12.
    SummonHeroDecision::SubmitSummon(*context, 20100, hero, { { 11, 2 }, { 12, 1 } });
    EXPECT_EQ(context->Inventory.GetSpellCount(11), 1);
    EXPECT_EQ(context->Inventory.GetSpellCount(12), 0);
    EXPECT_EQ(context->Inventory.GetSpellCount(21), 1);
    EXPECT_EQ(context->Inventory.SpellCount, 2);
}

TEST_F(BotDecisionTest, TheLedgerRemovesWhatItHoldsAndTheSummonLevelFollowsItsUpgrade)
{
    BotInventory inventory;
    inventory.AddSpell(11, 701);
    // Later copies bring another skill index, but the entry keeps the one it was created with.
    inventory.AddSpell(11, 999);
    inventory.AddSpell(11, 999);
    EXPECT_EQ(inventory.Spells().front().SkillIndex, 701);
    // Asking for five of three copies stops at zero and drops the entry, so the total does not go
    // negative.
    inventory.RemoveSpell(11, 5);
    EXPECT_EQ(inventory.GetSpellCount(11), 0);
    EXPECT_TRUE(inventory.Spells().empty());
    EXPECT_EQ(inventory.SpellCount, 0);

    EXPECT_FALSE(inventory.TrySpendCurrency(102, 0));
    EXPECT_FALSE(inventory.TrySpendCoin(1));
    // The summon level has a floor of 1, so setting 0 reads back as 1.
    inventory.SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, 0);
    EXPECT_EQ(inventory.GetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel), 1);
    inventory.SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, 4);
    EXPECT_EQ(inventory.SpellSummonLevel, 4) << "paid summon levels roll their own chances";
    inventory.AddUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel);
    EXPECT_EQ(inventory.SpellSummonLevel, 5);
}

} // namespace
} // namespace Morvane::Template
