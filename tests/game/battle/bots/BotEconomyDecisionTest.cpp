/*
 * Checks how a bot spends and saves: upgrades, gambles, hero summons, interactions, emotes and
 * bounties, together with the co-op strategy that can overrule them. The fixture joins small
 * tables in one SpecDataManager, and each test sets coin, stones, levels or copies on a fresh
 * context before asking a decision, a policy or a planner. Several of these keep a list from one
 * call for the next, so a list such as the affordable slots or the hero candidates has to be
 * rebuilt after the ledger changes. With no game running, an upgrade cannot go through, while
 * gambles and bounties are tested up to the pick.
 */
#include "engine/base/BaseFixture.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/config/HeroInteractionDecisionParameters.h"
#include "game/battle/bots/config/PvpBattlePointDecisionParameters.h"
#include "game/battle/bots/config/UpgradeTargetSettings.h"
#include "game/battle/bots/decisions/BotHeroKey.h"
#include "game/battle/bots/decisions/BotUpgradeHelper.h"
#include "game/battle/bots/decisions/BountySummonPvPDecision.h"
#include "game/battle/bots/decisions/EmoteDecision.h"
#include "game/battle/bots/decisions/GambleDecision.h"
#include "game/battle/bots/decisions/SummonHeroDecision.h"
#include "game/battle/bots/decisions/SummonSpellDecision.h"
#include "game/battle/bots/decisions/UpgradeStatDecision.h"
#include "game/battle/bots/decisions/UpgradeSummonChanceDecision.h"
#include "game/battle/bots/decisions/handlers/HammerEnhanceInteractionHandler.h"
#include "game/battle/bots/decisions/handlers/SodaZoneChangeInteractionHandler.h"
#include "game/battle/bots/decisions/handlers/SpellSacrificeInteractionHandler.h"
#include "game/battle/bots/strategy/BotCoopStrategy.h"
#include "game/battle/bots/strategy/BotCoopStrategyProfile.h"
#include "game/battle/bots/strategy/BotMergePolicy.h"
#include "game/battle/bots/strategy/BotTargetHeroPlanner.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/ingame/SpecData_InGameGambleChance.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tables/pvp/SpecData_PvPBounty.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::TableFrom;

/// A bot's context over small design tables and no running game: decisions work on the ledger alone.
class BotEconomyDecisionTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        specs = std::make_shared<SpecDataManager>();
        // Bounty tables are not in this list: the bounty test hands its own straight to
        // PickBounty.
        specs->SpecDataList({ spells, chances, info, upgrades, currencies, gambles, heroes });
        calculator->SetSpecDataManager(specs);
    }
    std::unique_ptr<BotContext> MakeContext()
    {
        return std::make_unique<BotContext>(1, BotBehaviorProfile {}, BotPerception(1), BotInventory {}, BotMemory {},
            specs, Engine::Ref<IMapService> {}, Engine::Ref<StatCalculator>(calculator), 7, 20);
    }
    static void Hold(BotContext& context, std::initializer_list<std::pair<int, int>> copies)
    {
        for (const auto& [spell, count] : copies)
            for (int i = 0; i < count; ++i)
                context.Inventory.AddSpell(spell, 0);
    }
    // Sets the level alone and leaves the other settings at their defaults, so the tests that use
    // it check the default curve.
    static UpgradeTargetSettings Target(int level)
    {
        UpgradeTargetSettings settings;
        settings._targetLevel = level;
        return settings;
    }

    std::shared_ptr<SpecData_Spell> spells = TableFrom<SpecData_Spell>(R"([
        {"SpellIndex": 11, "SpellGrade": "Common", "SpellElement": "Fire", "CoolDown": 1.0, "SkillIndex": 701},
        {"SpellIndex": 12, "SpellGrade": "Common", "SpellElement": "Water", "CoolDown": 1.0, "SkillIndex": 702},
        {"SpellIndex": 13, "SpellGrade": "Common", "SpellElement": "Lightning", "CoolDown": 1.0, "SkillIndex": 703},
        {"SpellIndex": 21, "SpellGrade": "UnCommon", "SpellElement": "Water", "CoolDown": 1.5, "SkillIndex": 704},
        {"SpellIndex": 41, "SpellGrade": "Epic", "SpellElement": "Fire", "CoolDown": 1.5, "SkillIndex": 705}])");
    std::shared_ptr<SpecData_InGameSpellChance> chances
        = TableFrom<SpecData_InGameSpellChance>(R"([{"Level": 1, "GradeCommon_Weight": 1}])");
    // The first summon costs 10, which the saving budget test subtracts, and nine copies fill the
    // board, which the merge policy test stays just below.
    std::shared_ptr<SpecData_InGameInfo> info
        = TableFrom<SpecData_InGameInfo>(R"([{"DefaultSummonCost": 10, "SummonIncreaseCost": 5, "MaxSpellCount": 9}])");
    // A row is looked up by the level the bot has now: the row for level 3 is the last purchase
    // and leads to level 4, where no row is left. The elements differ in price and currency so
    // that a test can make just one of them affordable.
    std::shared_ptr<SpecData_InGameUpgrade> upgrades = TableFrom<SpecData_InGameUpgrade>(R"([
        {"Idx": 1, "UpgradeType": "UpgradeSummonLevel", "UpgradeLevel": 1, "RewardIndex": 91001, "Cost": 301},
        {"Idx": 2, "UpgradeType": "UpgradeSummonLevel", "UpgradeLevel": 2, "RewardIndex": 91001, "Cost": 301},
        {"Idx": 3, "UpgradeType": "UpgradeSummonLevel", "UpgradeLevel": 3, "RewardIndex": 91001, "Cost": 301},
        {"Idx": 4, "UpgradeType": "UpgradeFire", "UpgradeLevel": 1, "RewardIndex": 91001, "Cost": 500},
        {"Idx": 5, "UpgradeType": "UpgradeWater", "UpgradeLevel": 1, "RewardIndex": 91002, "Cost": 2},
        {"Idx": 6, "UpgradeType": "UpgradeLightning", "UpgradeLevel": 1, "RewardIndex": 91001, "Cost": 900}])");
    // Joins the RewardIndex of an upgrade to the currency it is paid in: 91001 is paid in coin and
    // 91002 in magic stone.
    std::shared_ptr<SpecData_InGameCurrencyDef> currencies = TableFrom<SpecData_InGameCurrencyDef>(R"([
        {"idx": 1, "CurrencyIdx": 91001, "CurrencyType": "Coin"},
        {"idx": 2, "CurrencyIdx": 91002, "CurrencyType": "MagicStone"}])");
    // Two rows tie at 200 stones to test the order among equals, and one row is not Epic to test
    // the grade filter. The tests name rows by their position from 0, not by Idx.
    std::shared_ptr<SpecData_InGameGambleChance> gambles = TableFrom<SpecData_InGameGambleChance>(R"([
        {"Idx": 1, "SpellGrade": "Epic", "RewardIndex": 91002, "MagicStoneCount": 300, "Weight": 50},
        {"Idx": 2, "SpellGrade": "Epic", "RewardIndex": 91002, "MagicStoneCount": 200, "Weight": 20},
        {"Idx": 3, "SpellGrade": "UnCommon", "RewardIndex": 91002, "MagicStoneCount": 200, "Weight": 5}])");
    // 20100 needs 11 twice, so recipes have to be counted and not merely looked up. 12 is shared
    // with 20200, which the planner test relies on.
    std::shared_ptr<SpecData_HeroDef> heroes = TableFrom<SpecData_HeroDef>(R"([
        {"HeroIdx": 20100, "SpellIndex": [11, 11, 12], "skillIndex": [900]},
        {"HeroIdx": 20200, "SpellIndex": [12, 13], "skillIndex": [901]},
        {"HeroIdx": 20201, "ParentIdx": 20200, "SpellIndex": [12, 13], "skillIndex": [902]}])");
    std::shared_ptr<SpecDataManager> specs;
    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
};

TEST_F(BotEconomyDecisionTest, TheTargetCurveFallsToZeroAtTheTargetAndSetsTheSavingReserve)
{
    // The intensity falls in a straight line from level 1 to the target, (target - level) /
    // (target - 1): at level 3 of 5 that is 2 / 4 = 0.5.
    const UpgradeTargetSettings five = Target(5);
    EXPECT_FLOAT_EQ(five.EvaluateIntensity(1), 1.0f);
    EXPECT_FLOAT_EQ(five.EvaluateIntensity(3), 0.5f);
    EXPECT_FLOAT_EQ(five.EvaluateIntensity(5), 0.0f);
    EXPECT_TRUE(five.HasReachedTarget(5));
    // A target of 0 or 1 leaves nothing to climb to and switches the setting off. The base chance
    // then comes back unchanged, whatever the second argument.
    for (const int disabled : { 0, 1 }) {
        const UpgradeTargetSettings off = Target(disabled);
        EXPECT_FALSE(off.IsEnabled());
        EXPECT_FLOAT_EQ(off.GetEffectiveChance(0.8f, 0.1f), 0.8f);
    }

    auto context = MakeContext();
    const UpgradeTargetSettings three = Target(3);
    context->Inventory.SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, 2); // intensity 0.5, cost 301
    // The reserve is the share of the next price given by the intensity: 301 * 0.5 = 150.5, which
    // becomes 151 whole coins. It is in the currency of that upgrade.
    const BotSavingReserve reserve
        = BotUpgradeHelper::GetSavingReserve(*context, EInGameUpgradeType::UpgradeSummonLevel, &three);
    EXPECT_EQ(reserve.Currency, ECurrencyType::Coin);
    EXPECT_EQ(reserve.Amount, 151);
    // A target that is switched off reserves nothing, even though the next upgrade has a price.
    const UpgradeTargetSettings one = Target(1);
    EXPECT_EQ(BotUpgradeHelper::GetSavingReserve(*context, EInGameUpgradeType::UpgradeSummonLevel, &one).Amount, 0);
}

TEST_F(BotEconomyDecisionTest, AnUpgradeWithoutARunningGameGivesItsPriceBack)
{
    auto context = MakeContext();
    context->Inventory.Coin = 1000;
    // The last argument is an amount that must be left after paying: 301 + 699 is exactly 1000 and
    // passes, one more does not.
    EXPECT_TRUE(BotUpgradeHelper::CanAffordUpgrade(*context, EInGameUpgradeType::UpgradeSummonLevel, 699));
    EXPECT_FALSE(BotUpgradeHelper::CanAffordUpgrade(*context, EInGameUpgradeType::UpgradeSummonLevel, 700));
    // The coin would be enough, so the refusal comes from having no game to carry the upgrade out.
    // Coin and level must both read as before, or the ledger would drift from what the bot really
    // owns.
    EXPECT_FALSE(BotUpgradeHelper::TryExecuteUpgrade(*context, EInGameUpgradeType::UpgradeSummonLevel, 0));
    EXPECT_EQ(context->Inventory.Coin, 1000);
    EXPECT_EQ(context->Inventory.GetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel), 1);
    context->Inventory.SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, 4);
    EXPECT_FALSE(BotUpgradeHelper::TryGetNextUpgrade(*context, EInGameUpgradeType::UpgradeSummonLevel))
        << "level 4 is past the table's top";
}

TEST_F(BotEconomyDecisionTest, AStatUpgradeBuysTheOnlyAffordableElementAndAModeOutsideTheEnumerationThrows)
{
    auto context = MakeContext();
    // 400 coins are short of both Fire at 500 and Lightning at 900, while 5 stones cover Water at
    // 2. That leaves one element to pick.
    context->Inventory.Coin = 400;
    context->Inventory.MagicStone = 5;
    auto params = std::make_shared<UpgradeStatDecisionParameters>();
    UpgradeStatDecision decision(params, 64);
    // Repeated so that a random pick among all the elements would be likely to show.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(decision.PickTargetType(*context), EInGameUpgradeType::UpgradeWater);
    // One stone is below Water's price of 2, so no element is left and the decision does not run.
    context->Inventory.MagicStone = 1;
    EXPECT_FALSE(decision.CanExecute(*context));
    // A fixed mode looks at its own element alone: Fire cannot be paid, and the result is empty
    // rather than another element.
    params->_mode = UpgradeStatDecisionParameters::StatUpgradeMode::Fire;
    EXPECT_FALSE(decision.PickTargetType(*context));
    params->_mode = static_cast<UpgradeStatDecisionParameters::StatUpgradeMode>(7);
    EXPECT_THROW(decision.PickTargetType(*context), std::out_of_range);
}

TEST_F(BotEconomyDecisionTest, ASuppressorHoldsTheSummonBackUntilItsTargetAndKeepsItsSaving)
{
    // The suppressor is another asset, named by the summon's and loaded from the same folder.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "bot-suppressor";
    std::filesystem::create_directories(folder);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before LoadReferences reads it.
    std::ofstream(folder / "Saving.json")
        << R"({"type": "UpgradeSummonChanceDecisionParameters", "values": {"_targetSettings": {"_targetLevel": 3}}})";
    auto params = std::make_shared<SummonSpellDecisionParameters>();
    // The reference is the file name without its extension, and it stays a mere name until
    // LoadReferences is given the folder.
    params->_suppressor = "Saving";
    params->LoadReferences(folder);
    ASSERT_TRUE(params->Suppressor());
    SummonSpellDecision summon(params, 60);

    auto context = MakeContext();
    EXPECT_FLOAT_EQ(summon.ComputeEffectiveChance(*context), 0.3f) << "intensity 1 at level 1, strength 0.7";
    // 1 - 1.5 * 1 would be -0.5; the chance stops at zero instead.
    params->_suppressionStrength = 1.5f;
    EXPECT_FLOAT_EQ(summon.ComputeEffectiveChance(*context), 0.0f);
    context->Inventory.SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, 3);
    EXPECT_FLOAT_EQ(summon.ComputeEffectiveChance(*context), 1.0f) << "the target is reached";

    context->Inventory.SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, 2); // keeps 151 of the next 301
    context->Inventory.Coin = 160;
    EXPECT_FALSE(summon.HasSavingBudget(*context)) << "160 less the summon's 10 is below 151";
    // 161 less 10 leaves 151, equal to the reserve. Reaching the reserve is enough, it need not be
    // exceeded.
    context->Inventory.Coin = 161;
    EXPECT_TRUE(summon.HasSavingBudget(*context));
}

TEST_F(BotEconomyDecisionTest, GamblePoliciesPickTheirRowAndGradeOnlyModeLeavesOtherGradesOut)
{
    auto context = MakeContext();
    context->Inventory.MagicStone = 1000;
    auto params = std::make_shared<GambleDecisionParameters>();
    params->_pickPolicy = GambleDecisionParameters::SlotPickPolicy::CheapestFirst;
    GambleDecision gamble(params, 68);
    // Fills the list that PickSlotIndex chooses from. 1000 stones pay for all three rows, so the
    // policy alone decides.
    gamble.BuildAffordableSlots(*context);
    EXPECT_EQ(gamble.PickSlotIndex(*context, *gambles), 1) << "the first of the two cheapest";
    // The policy is read at the time of the pick, so the list from before can be used again.
    params->_pickPolicy = GambleDecisionParameters::SlotPickPolicy::ExpensiveFirst;
    EXPECT_EQ(gamble.PickSlotIndex(*context, *gambles), 0);

    // The reserve is applied while the list is built, hence the rebuild. At 200 stones, 200 + 750
    // = 950 still fits.
    params->_currencyReserveAmount = 750;
    gamble.BuildAffordableSlots(*context);
    EXPECT_EQ(gamble.AffordableIndices(), (std::vector<size_t> { 1, 2 })) << "300 + 750 is more than 1000";

    auto profile = std::make_shared<BotCoopStrategyProfile>();
    // The attached strategy is still in its opening, which puts gambles in grade-only mode. Row 2
    // is affordable at 200 stones but UnCommon, so it drops out.
    context->AttachCoopStrategy(std::make_shared<BotCoopStrategy>(profile, nullptr, true));
    params->_currencyReserveAmount = 0;
    gamble.BuildAffordableSlots(*context);
    EXPECT_EQ(gamble.AffordableIndices(), (std::vector<size_t> { 0, 1 })) << "waiting gambles on Epic only";
}

TEST_F(BotEconomyDecisionTest, TheCoopOpeningEndsAtTheReachableTargetAndBlocksUpgradesMeanwhile)
{
    auto context = MakeContext();
    auto profile = std::make_shared<BotCoopStrategyProfile>();
    // This instance is the one questioned below. The context gets a second one over the same
    // profile, so a change of phase in one is not a change in the other.
    BotCoopStrategy strategy(profile, nullptr, true);
    context->AttachCoopStrategy(std::make_shared<BotCoopStrategy>(profile, nullptr, true));
    UpgradeStatDecision stat(std::make_shared<UpgradeStatDecisionParameters>(), 64);
    UpgradeSummonChanceDecision chance(std::make_shared<UpgradeSummonChanceDecisionParameters>(), 66);
    EXPECT_TRUE(strategy.BlocksDecision(*context, &stat));
    EXPECT_TRUE(strategy.BlocksDecision(*context, &chance)) << "waiting only summons";
    EXPECT_EQ(strategy.ResolveGambleMode(*context), ECoopGambleMode::GradeOnly);
    // The table tops out at level 3, so the target 7 is out of reach: level 4 ends the opening.
    EXPECT_EQ(strategy.Opening().ResolveReachableTarget(*context), 4);
    // 4 is the reachable target found above, so the opening ends here although the profile asks
    // for 7. Waiting for 7 would block upgrades for the whole battle.
    context->Inventory.SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, 4);
    Tick();
    EXPECT_FALSE(strategy.BlocksDecision(*context, &stat));
    EXPECT_EQ(strategy.Opening().Phase(), BotCoopOpeningPhase::EPhase::Done);
    EXPECT_EQ(strategy.ResolveGambleMode(*context), ECoopGambleMode::Normal);

    // Without a row for the upgrade the maximum is the largest int, and one more wraps to the smallest.
    auto empty = std::make_shared<SpecDataManager>();
    empty->SpecDataList({ TableFrom<SpecData_InGameUpgrade>("[]") });
    BotContext bare(1, BotBehaviorProfile {}, BotPerception(1), BotInventory {}, BotMemory {}, empty,
        Engine::Ref<IMapService> {}, Engine::Ref<StatCalculator>(calculator), 7, 20);
    EXPECT_EQ(BotCoopOpeningPhase(profile, true).ResolveReachableTarget(bare), INT_MIN);
}

TEST_F(BotEconomyDecisionTest, TheMergePolicyKeepsStunShieldAndMaterialsUntilTheBoardIsFull)
{
    auto context = MakeContext();
    auto profile = std::make_shared<BotCoopStrategyProfile>();
    profile->_stunSpellIndex = 13;
    profile->_shieldSpellIndex = 12;
    profile->_shieldKeepMax = 2;
    BotMergePolicy policy(profile, nullptr);
    // Makes 11 a hero material, with two copies to be kept from merging.
    context->ReservedSpellCounts = { { 11, 2 } };
    // Here keep is the number of copies that must not be merged, and group is the class the spell
    // is ranked in. A full board drops the keep count to zero for materials and stun spells alike,
    // but the group stays the same.
    struct Case {
        int spell;
        int count;
        bool boardFull;
        int keep;
        int group;
    };
    // The perceived shield (0) is not below the perceived life (0): a full shield keeps no shield spell.
    for (const Case& c : { Case { 21, 5, false, 0, BotMergePolicy::GroupNormal },
             Case { 11, 5, false, 2, BotMergePolicy::GroupHeroMaterial },
             Case { 11, 5, true, 0, BotMergePolicy::GroupHeroMaterial },
             Case { 13, 5, false, 5, BotMergePolicy::GroupKept }, Case { 12, 5, false, 0, BotMergePolicy::GroupKept },
             Case { 13, 5, true, 0, BotMergePolicy::GroupKept } }) {
        const BotMergePolicy::Keep keep = policy.GetKeepCount(*context, c.spell, c.count, c.boardFull);
        EXPECT_EQ(keep.Count, c.keep) << c.spell << (c.boardFull ? " full" : "");
        EXPECT_EQ(keep.Group, c.group) << c.spell;
    }

    // All copies of 13 are kept, 11 has 4 - 2 = 2 to spare and 21 has a single copy. Seven of nine
    // places are taken, so the rules of a full board do not apply yet.
    Hold(*context, { { 13, 2 }, { 11, 4 }, { 21, 1 } });
    EXPECT_EQ(policy.TryPickMergeSource(*context), std::nullopt) << "two spare copies are not a merge";
    // Five copies less the two kept gives the three a merge needs. The board is at eight of nine,
    // still not full.
    Hold(*context, { { 11, 1 } });
    EXPECT_EQ(policy.TryPickMergeSource(*context), 11);
    SpecRow<SpellData> row;
    // The pick is made although the board has a place left, and it can offer a stun spell that
    // merging would keep. On success the row is filled in as well.
    EXPECT_EQ(policy.TryPickSellTarget(*context, row), 13) << "a kept spell sells before a material";
}

TEST_F(BotEconomyDecisionTest, TargetHeroesTakeTheLargerNeedOfASharedMaterial)
{
    auto context = MakeContext();
    auto summon = std::make_shared<SummonHeroDecisionParameters>();
    summon->_heroPreferences = { { 20100, 50 }, { 20200, 60 } };
    BotTargetHeroPlanner planner(summon, 2);
    // One copy of 12 covers 1 of 2 materials for 20200 and 1 of 3 for 20100, so 20200 is nearer to
    // completion and is listed first.
    Hold(*context, { { 12, 1 } });
    planner.Refresh(*context);
    EXPECT_EQ(planner.PickedHeroes(), (std::vector<int> { 20200, 20100 })) << "half of 20200's recipe is held";
    // Both recipes use 12 once, and the reservation is the larger need, 1, not the sum of 2.
    // Refresh writes the counts into the context, and the protected set holds the same spells.
    EXPECT_EQ(context->ReservedSpellCounts, (std::map<int, int> { { 11, 2 }, { 12, 1 }, { 13, 1 } }));
    EXPECT_EQ(context->ProtectedSpellIndices, (std::set<int> { 11, 12, 13 }));
}

TEST_F(BotEconomyDecisionTest, HeroCandidatesFollowThePreferencesAndTheirRecipes)
{
    auto context = MakeContext();
    auto params = std::make_shared<SummonHeroDecisionParameters>();
    SummonHeroDecision decision(params, 20);
    Hold(*context, { { 11, 2 }, { 12, 1 }, { 13, 1 } });
    decision.BuildSummonableCandidates(*context);
    EXPECT_TRUE(decision.Candidates().empty()) << "no preferences, no heroes";

    // The recipe of 20100 is covered by the copies held, so its weight of 0 is what leaves it out.
    // A hero listed twice is a candidate twice, and 99999 has no row in the hero table.
    params->_heroPreferences = { { 20100, 0 }, { 20200, 10 }, { 20200, 99 }, { 99999, 50 } };
    decision.BuildSummonableCandidates(*context);
    EXPECT_EQ(decision.Candidates(), (std::vector<int> { 20200, 20200 })) << "weight 0 and unknown heroes are out";
    EXPECT_EQ(decision.PickHeroByPreference(*context), 20200);

    // 13 is needed by 20200 alone. The candidate list does not follow the ledger, so it has to be
    // built again before it is read.
    context->Inventory.RemoveSpell(13, 1);
    decision.BuildSummonableCandidates(*context);
    EXPECT_TRUE(decision.Candidates().empty()) << "the recipe is no longer covered";
    EXPECT_FLOAT_EQ(decision.GetEffectiveCooldown(*context), 0.5f);
}

TEST_F(BotEconomyDecisionTest, AStartDelayWhoseBoundsCrossIsTheLowerBound)
{
    auto context = MakeContext();
    auto params = std::make_shared<EmoteDecisionParameters>();
    // With the minimum above the maximum there is no range to roll in, and the result is exactly
    // the minimum of 4 seconds.
    params->_startDelayMinSeconds = 4.0f;
    params->_startDelayMaxSeconds = 1.0f;
    EmoteDecision emote(params, 5);
    // The decision is asked before the delay is read, and it is refused because the bot has not
    // waited yet.
    EXPECT_FALSE(emote.CanExecute(*context));
    EXPECT_FLOAT_EQ(emote.RolledStartDelay(), 4.0f);
}

TEST_F(BotEconomyDecisionTest, InteractionHandlersRespectRiskCapsAndKeptCopies)
{
    auto context = MakeContext();
    context->Inventory.Coin = 10000;
    HeroInteractionDecisionParameters params;
    const HeroSnapshot hero { Lockstep::EntityHandle { 3, 1 }, 20100, {}, 2.0f };
    BotInteractionEntry hammer;
    hammer.Type = EHeroInteractionType::HammerEnhance;
    // The limit of the entry is 10, but the lower limit of 4 in the parameters is the one that
    // holds below.
    hammer.MaxLevel = 10;
    const HammerEnhanceInteractionHandler hammerHandler;
    params._hammerAssumedDestroyChance = 0.6f;
    EXPECT_FALSE(hammerHandler.CanHandle(*context, hero, hammer, params)) << "too risky";
    params._hammerAssumedDestroyChance = 0.0f;
    params._maxEnhanceLevel = 4;
    // A success is noted in the bot's memory under the hero's entity, and the next CanHandle reads
    // the level from there. After four steps from 0 the limit of 4 is met.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(hammerHandler.CanHandle(*context, hero, hammer, params)) << i;
        hammerHandler.Execute(*context, hero, hammer, params);
    }
    EXPECT_FALSE(hammerHandler.CanHandle(*context, hero, hammer, params)) << "the fourth success reaches the cap";
    // Four steps at 500 coins each; the refused fifth check costs nothing.
    EXPECT_EQ(context->Inventory.Coin, 10000 - 4 * 500);
    // A forced run replays a result that has already been settled, so the limit of 4 does not stop
    // it and the level goes to 5. The last two arguments are the result and its payload.
    EXPECT_TRUE(hammerHandler.ExecuteForced(*context, hero, hammer, params, 0, 0));
    EXPECT_EQ(context->Memory.GetHeroEnhanceLevel(BotHeroKey(hero.Entity)), 5) << "payload 0 is one step";
    // Result 2 is the destruction of the hero's enhancement, which sets the remembered level back
    // to 0.
    EXPECT_TRUE(hammerHandler.ExecuteForced(*context, hero, hammer, params, 2, 0));
    EXPECT_EQ(context->Memory.GetHeroEnhanceLevel(BotHeroKey(hero.Entity)), 0) << "destroyed";

    BotInteractionEntry sacrifice;
    sacrifice.Type = EHeroInteractionType::SpellSacrifice;
    sacrifice.MaterialSpellIndex = 11;
    const SpellSacrificeInteractionHandler sacrificeHandler;
    Hold(*context, { { 11, 3 } });
    EXPECT_FALSE(sacrificeHandler.CanHandle(*context, hero, sacrifice, params)) << "three copies are kept";
    // The fourth copy is the one to spare. Execute takes just that one, and the count is back at
    // the three that are kept.
    Hold(*context, { { 11, 1 } });
    ASSERT_TRUE(sacrificeHandler.CanHandle(*context, hero, sacrifice, params));
    sacrificeHandler.Execute(*context, hero, sacrifice, params);
    EXPECT_EQ(context->Inventory.GetSpellCount(11), 3);

    BotInteractionEntry soda;
    soda.Type = EHeroInteractionType::SodaZoneChange;
    EXPECT_FALSE(SodaZoneChangeInteractionHandler().CanHandle(*context, hero, soda, params))
        << "a soda change is only ever replayed";
    // The type list agrees with the handler: the soda change is out in both, so the bot does not
    // pick it of its own accord.
    EXPECT_FALSE(params.IsTypeAllowed(EHeroInteractionType::SodaZoneChange));
    EXPECT_TRUE(params.IsTypeAllowed(EHeroInteractionType::Reinforce));
}

TEST_F(BotEconomyDecisionTest, BattlePointWeightsBeyondTheArrayOrNotAboveZeroAreZero)
{
    PvpBattlePointDecisionParameters params;
    params._actionWeights = { 2.0f, 0.0f, -1.0f };
    EXPECT_FLOAT_EQ(params.GetActionWeight(0), 2.0f);
    // -1 and 3 lie outside the three weights, 1 holds a zero and 2 a negative weight. All of them
    // give 0, so the caller needs no bounds check.
    for (const int action : { -1, 1, 2, 3 })
        EXPECT_FLOAT_EQ(params.GetActionWeight(action), 0.0f) << action;
}

TEST_F(BotEconomyDecisionTest, TheFirstPvpBountyIsTheEasiestForNoDamageRateIsKnownYet)
{
    auto context = MakeContext();
    BountySummonPvPDecision decision(std::make_shared<BountySummonPvPDecisionParameters>(), 56);
    // By health per second the rows need 1000 / 10 = 100 and 300 / 10 = 30, so the second is
    // easier. The third has the least health and would win on health alone, but its timeout of 0
    // gives no rate.
    const auto table = TableFrom<SpecData_PvPBounty>(R"([
        {"Idx": 1, "EnemyHealth": 1000, "Timeout": 10},
        {"Idx": 2, "EnemyHealth": 300, "Timeout": 10},
        {"Idx": 3, "EnemyHealth": 50, "Timeout": 0}])");
    EXPECT_EQ(decision.PickBounty(*context, *table)->Idx, 2) << "a row without a timeout is never weighed";
    // When no row can be weighed the pick still returns one, so the caller gets a bounty and not
    // an empty result from a table that has rows.
    const auto single = TableFrom<SpecData_PvPBounty>(R"([{"Idx": 7, "EnemyHealth": 1000, "Timeout": 0}])");
    EXPECT_EQ(decision.PickBounty(*context, *single)->Idx, 7);
}

} // namespace
} // namespace Morvane::Template
