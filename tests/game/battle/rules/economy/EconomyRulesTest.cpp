/*
 * Checks the economy's rules one by one without running a battle. The first tests feed small
 * tables or settings to calculations and compare the results with numbers worked out by hand. The
 * later ones drive the spend service and the spell callbacks, calling their event handlers
 * directly in place of the simulation. Tests that need a local player set up
 * LocalPlayerSlotResolver themselves and shut it down at the end, because its state is static and
 * would carry over into the next test.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/economy/FirstPlayFTUESetting.h"
#include "game/battle/rules/economy/IdleSummonCostFormula.h"
#include "game/battle/rules/economy/InGameSpellWeightSetting.h"
#include "game/battle/rules/economy/InGameWaveRewardCalculator.h"
#include "game/battle/rules/economy/ResourceSpendService.h"
#include "game/battle/rules/economy/SpellQuantumCallbacks.h"
#include "game/battle/rules/economy/SpellSellPriceCalculator.h"
#include "game/battle/rules/economy/SpellSummonService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"
#include "game/tables/spell/SpecData_SpellSellPrice.h"
#include "game/tables/stage/SpecData_InGameWaveReward.h"
#include "simulation/events/SimulationEvents.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::TableFrom;

// Counts its calls. One instance may stand behind several spends, so the count is the sum of their
// undos; another test uses it as a plain change listener.
class Undo final : public Engine::Object {
public:
    void Run() { ++count; }
    Callback<void()> Callback() { return { this, &Undo::Run }; }
    int count = 0;
};

// Records the opened toasts in order, so a test can check both how many there were and what they
// said.
class Toasts final : public Engine::Object {
public:
    void Opened(const EToastType& type, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        opened.emplace_back(type, key);
    }
    std::vector<std::pair<EToastType, std::string>> opened;
};

using EconomyRulesTest = Engine::Testing::SceneFixture;

TEST_F(EconomyRulesTest, TheGradeRollSkipsEmptyGradesAndFallsBackToCommonWithAnError)
{
    ISpellChanceData onlyLegendary;
    onlyLegendary.GradeLegendary_Weight = 1;
    // With a single weight above zero the result cannot depend on the number drawn. The repeats
    // would catch a roll that lets an empty grade through now and then.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(SpellSummonService::RollGrade(onlyLegendary), ESpellGrade::Legendary);
    ISpellChanceData onlyMythic;
    onlyMythic.GradeMythic_Weight = 3;
    EXPECT_EQ(SpellSummonService::RollGrade(onlyMythic), ESpellGrade::Mythic);
    EXPECT_TRUE(errors.empty());
    // With no weight at all there is nothing to roll, so the result is Common and one error is
    // logged. The errors were checked to be empty just before, so this one belongs to this roll.
    EXPECT_EQ(SpellSummonService::RollGrade(ISpellChanceData {}), ESpellGrade::Common);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("등급 가중치 합계가 0 이하입니다"), std::string::npos);
}

TEST_F(EconomyRulesTest, SellPricesFollowTheSummonCostAndTheBonusRoundsAwayFromZero)
{
    // The last two arguments are the base summon cost and its increase per summon, so after one
    // summon the price is based on 50 + 2 = 52.
    const SpellSellPriceCalculator prices(
        TableFrom<SpecData_SpellSellPrice>(R"([{"SpellGrade": "Rare", "MagicStonePrice": 2}])"), 50, 2);
    EXPECT_EQ(prices.CalculateCoinPrice(ESpellGrade::Common, 1), 10); // 52 / 5 = 10.4
    EXPECT_EQ(prices.CalculateCoinPrice(ESpellGrade::UnCommon, 0), 13); // 50 / 4 = 12.5
    EXPECT_EQ(prices.GetPrice(ESpellGrade::Rare, 0).Coin, 0);
    EXPECT_EQ(prices.GetPrice(ESpellGrade::Rare, 0).MagicStone, 2);
    // A grade without a row in the price table sells for no magic stone instead of failing.
    EXPECT_EQ(prices.GetMagicStonePrice(ESpellGrade::Epic), 0);

    // Coins gain 10 * 0.5 = 5. Stones gain 3 * 0.5 = 1.5, of which the whole 1 is added and the
    // 0.5 is returned separately as StoneFraction.
    const SpellSellPrice bonus = SpellSellBonusRule::Apply(10, 3, 0.5f);
    EXPECT_EQ(bonus.Coin, 15);
    EXPECT_EQ(bonus.MagicStone, 4);
    EXPECT_FLOAT_EQ(bonus.StoneFraction, 0.5f);
    // NaN compares false with any number, so it could slip past a simple range check; like zero
    // and negative rates it has to mean no bonus.
    for (const float rate : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() }) {
        const SpellSellPrice plain = SpellSellBonusRule::Apply(10, 3, rate);
        EXPECT_EQ(plain.Coin, 10);
        EXPECT_EQ(plain.MagicStone, 3);
        EXPECT_EQ(plain.StoneFraction, 0.0f);
    }
}

TEST_F(EconomyRulesTest, IdleSummonCostsRoundByTierAndRefuseUnknownTypesAndOverflow)
{
    struct Case {
        int base, coef, count, expected;
    };
    // The cases fit base + coef / 1000 * count * count. 50 + 49 = 99 and 50 + 200 = 250 stay as
    // they are, while 1121.5 becomes 1100 and 1150 becomes 1200, so costs of that size go to whole
    // hundreds.
    for (const Case& c : { Case { 50, 1000, 7, 99 }, Case { 50, 2000, 10, 250 }, Case { 1000, 1500, 9, 1100 },
             Case { 1000, 1500, 10, 1200 } })
        EXPECT_EQ(IdleSummonCostFormula::Calculate(c.base, c.coef, c.count), c.expected) << c.base << "/" << c.count;
    IdleInGameInfoData settings;
    settings.SpecialSummonCost = 5;
    const IdleSummonCostFormula formula(settings);
    EXPECT_EQ(formula.GetCost(EIdleSummonType::Special, 0), 5);
    EXPECT_THROW(formula.GetCost(EIdleSummonType::None, 0), std::out_of_range);
    // The increase alone would be 10^16, far beyond an int, and must throw rather than wrap round
    // to a small or negative cost.
    EXPECT_THROW(IdleSummonCostFormula::Calculate(0, 1'000'000'000, 100'000), std::overflow_error);
}

TEST_F(EconomyRulesTest, FirstPlayScriptsTheFirstSummonsAndItsGambleOverridesEndAfterTheirCount)
{
    FirstPlayFTUESetting setting;
    setting._spellIndices = { 11, -1, 21 };
    setting._gambleChanceOverrides = { { ESpellGrade::Epic, 3, 80.0f } };
    EXPECT_EQ(setting.GetSpellIndex(0), 11);
    // An entry of -1 and an index outside the list give the same answer, so a caller needs only
    // one check for "nothing scripted".
    EXPECT_EQ(setting.GetSpellIndex(1), -1);
    EXPECT_EQ(setting.GetSpellIndex(3), -1);
    EXPECT_EQ(setting.GetSpellIndex(-1), -1);
    float percent = -1.0f;
    EXPECT_TRUE(setting.TryGetGambleChancePercent(ESpellGrade::Epic, 3, percent));
    EXPECT_EQ(percent, 80.0f);
    EXPECT_FALSE(setting.TryGetGambleChancePercent(ESpellGrade::Epic, 4, percent));
    EXPECT_FALSE(setting.TryGetGambleChancePercent(ESpellGrade::Legendary, 1, percent));
    // A failed lookup writes 0 over the earlier 80, so a caller that reuses the variable does not
    // keep an old chance.
    EXPECT_EQ(percent, 0.0f);
}

TEST_F(EconomyRulesTest, GradeWeightsAreNeverNegativeAndASetAddsTheMissingGrade)
{
    auto weights = Engine::New<InGameSpellWeightSetting>();
    // Common is listed twice on purpose: a lookup takes the first entry, 3, but the total counts
    // both. With the negative Rare taken as 0 that gives 3 + 0 + 9 = 12.
    weights->_gradeWeights = { { ESpellGrade::Common, 3 }, { ESpellGrade::Rare, -4 }, { ESpellGrade::Common, 9 } };
    EXPECT_EQ(weights->GetWeight(ESpellGrade::Common), 3);
    EXPECT_EQ(weights->GetWeight(ESpellGrade::Rare), 0);
    EXPECT_EQ(weights->GetTotalWeight(), 12);
    auto undo = Engine::New<Undo>();
    weights->OnWeightChanged.Subscribe(undo.Get(), &Undo::Run);
    // Setting a grade that is not listed adds it, here with -1 held as 0, and still notifies.
    // Setting Common changes only its first entry, so the total becomes 5 + 0 + 9 + 0 = 14.
    weights->SetWeight(ESpellGrade::Mythic, -1);
    weights->SetWeight(ESpellGrade::Common, 5);
    EXPECT_EQ(undo->count, 2);
    EXPECT_EQ(weights->GradeWeights().size(), 4u);
    EXPECT_EQ(weights->GetWeight(ESpellGrade::Mythic), 0);
    EXPECT_EQ(weights->GetTotalWeight(), 14);
}

TEST_F(EconomyRulesTest, WaveRewardsTakeTheBonusWithHalvesToEvenAndTheEnergyMultiplierUnlessExcluded)
{
    // RewardIndex and RewardAmount belong together by position, so the 0 in third place also drops
    // the amount 9.
    const InGameWaveRewardCalculator rewards(TableFrom<SpecData_InGameWaveReward>(R"([
        {"Wave": 1, "Difficulty_Level": "Normal", "RewardIndex": [100, 101, 0, 102], "RewardAmount": [3, 5, 9, 7]}])"));
    const auto withBonus = rewards.GetEntries(1, EDifficultyLevel::Normal, 1.5f, {}, {}, {}, 1, {});
    ASSERT_EQ(withBonus.size(), 3u); // index 0 is skipped
    EXPECT_EQ(withBonus[0].Amount, 4); // 4.5 to the even 4
    EXPECT_TRUE(withBonus[0].IsBonusApplied);
    const auto plain = rewards.GetEntries(1, EDifficultyLevel::Normal, 1.0f, {}, {}, {}, 1, {});
    EXPECT_EQ(plain[0].Amount, 3);
    EXPECT_FALSE(plain[0].IsBonusApplied);
    // The multiplier 2 turns 3 into 6 for reward 100. Reward 101 is excluded from it and keeps 5,
    // and an adjusted amount of 0 drops reward 102 from the list.
    const auto doubled = rewards.GetEntries(
        1, EDifficultyLevel::Normal, 1.0f, {}, {}, [](int index, int amount) { return index == 102 ? 0 : amount; }, 2,
        [](int index) { return index == 101; });
    ASSERT_EQ(doubled.size(), 2u); // the adjuster removed 102
    EXPECT_EQ(doubled[0].Amount, 6);
    EXPECT_EQ(doubled[1].Amount, 5);
    EXPECT_TRUE(rewards.GetEntries(2, EDifficultyLevel::Normal, 1.0f, {}, {}, {}, 1, {}).empty());
}

TEST_F(EconomyRulesTest, SpendsAreCheckedAgainstTheAvailableAmountAndDisposeRunsNoUndo)
{
    auto model = Engine::New<UserInGameModel>(Engine::Ref<ISaveService> {});
    model->SetCoin(100);
    auto spend = Engine::New<ResourceSpendService>(Engine::Ref<UserInGameModel>(model));
    spend->Initialize();
    auto undo = Engine::New<Undo>();
    EXPECT_TRUE(spend->TrySpend(EResourceKind::Coin, 0, undo->Callback()));
    EXPECT_FALSE(model->PendingSpend().HasPending()); // a free spend reserves and sends nothing
    const int reserved = spend->Reserve(EResourceKind::Coin, 80, undo->Callback());
    EXPECT_EQ(model->AvailableCoin(), 20);
    // Checked against the 20 still available, not the 100 held; otherwise two open spends could
    // promise the same coins twice.
    EXPECT_FALSE(spend->TrySpend(EResourceKind::Coin, 30, undo->Callback()));
    EXPECT_TRUE(spend->TrySpend(EResourceKind::Coin, 20, undo->Callback()));
    EXPECT_EQ(model->AvailableCoin(), 0);

    // An answer for another player's slot is not ours, whatever its request id.
    LocalPlayerSlotResolver::Initialize();
    // From here slot 0 is the local player. The two events below differ only in their first field,
    // the slot, which decides whether the answer is taken.
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 0);
    spend->HandleSpendResolved(EventResourceSpendResolved { 1, reserved, 0, 80, 0, 0 });
    EXPECT_EQ(undo->count, 0);
    // The refusal runs the undo once and frees the 80; the other 20 are still pending, so 80 are
    // available.
    spend->HandleSpendResolved(EventResourceSpendResolved { 0, reserved, 0, 80, 0, 0 });
    EXPECT_EQ(undo->count, 1);
    EXPECT_EQ(model->AvailableCoin(), 80);
    spend->Dispose();
    EXPECT_EQ(undo->count, 1); // the pending spend of 20 is dropped without its undo
    EXPECT_EQ(model->AvailableCoin(), 100);
    LocalPlayerSlotResolver::Shutdown();
}

TEST_F(EconomyRulesTest, RefusedSpendsToastAtMostOncePerSecondOfRealTime)
{
    // A hub made by an earlier lookup has no channels: start from a scene of this test's own.
    Engine::Testing::UnloadScenes();
    auto hub = Testing::AddGameEventHub();
    auto toasts = Engine::New<Toasts>();
    hub->GetEvent<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &Toasts::Opened);
    auto model = Engine::New<UserInGameModel>(Engine::Ref<ISaveService> {});
    auto spend = Engine::New<ResourceSpendService>(Engine::Ref<UserInGameModel>(model));
    spend->Initialize();
    EXPECT_FALSE(spend->TrySpend(EResourceKind::MagicStone, 1, {}));
    Tick(0.5);
    EXPECT_FALSE(spend->TrySpend(EResourceKind::MagicStone, 1, {}));
    ASSERT_EQ(toasts->opened.size(), 1u);
    EXPECT_EQ(toasts->opened[0].first, EToastType::Toast_Negative_NoneTouch);
    EXPECT_EQ(toasts->opened[0].second, "toast_not_enough_currency");
    // Now 1.1 s after the toast but only 0.6 s after the last refusal. The toast that opens shows
    // that the second is counted from the last toast shown, so repeated tries do not keep the
    // player from being told.
    Tick(0.6);
    EXPECT_FALSE(spend->TrySpend(EResourceKind::MagicStone, 1, {}));
    EXPECT_EQ(toasts->opened.size(), 2u);
    spend->Dispose();
}

TEST_F(EconomyRulesTest, FreeSpellsBeforeThePlayerIsKnownWaitAndAreAddedOnceItIs)
{
    auto model = Engine::New<UserInGameModel>(Engine::Ref<ISaveService> {});
    auto spells = TableFrom<SpecData_Spell>(R"([{"SpellIndex": 11, "SpellGrade": "Common", "CoolDown": 1.0}])");
    LocalPlayerSlotResolver::Initialize();
    auto node = Engine::SceneManager::ActiveScene().CreateRoot("spells");
    node->SetActive(false);
    auto callbacks = node->AddComponent<SpellQuantumCallbacks>();
    callbacks->Bind(Engine::Ref<UserInGameModel>(model), spells);
    node->SetActive(true);

    // The event names its player counting from one, so this 1 is the player added below as 0.
    // Until that player is known, the event cannot be matched and is held back.
    callbacks->HandleSpellSummoned(EventSpellSummonedEvent { 11, 1, 1, -1 });
    EXPECT_FALSE(model->GetSpellByIndex(11));
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 0);
    ASSERT_TRUE(model->GetSpellByIndex(11));
    EXPECT_EQ(model->GetSpellByIndex(11)->_drawCount, 1);
    // A normal summon of our own sets the simulation's count; -1 leaves it.
    callbacks->HandleSpellSummoned(EventSpellSummonedEvent { 11, 1, 0, 4 });
    EXPECT_EQ(model->SpellSummonCount(), 4);
    callbacks->HandleSpellSummoned(EventSpellSummonedEvent { 11, 1, 0, -1 });
    EXPECT_EQ(model->SpellSummonCount(), 4);
    // A boss's gift for us is added without a correction; one for the partner changes nothing here.
    callbacks->HandleSpellSummoned(EventSpellSummonedEvent { 11, 1, 3, -1 });
    callbacks->HandleSpellSummoned(EventSpellSummonedEvent { 11, 2, 3, -1 });
    // One copy from the free spell and one from the gift. The two normal summons add none here,
    // because a normal summon has already put its copy in the model when it was ordered.
    EXPECT_EQ(model->GetSpellByIndex(11)->_drawCount, 2);
    // The callbacks component goes with its scene before the resolver that it depends on is shut
    // down.
    Engine::Testing::UnloadScenes();
    LocalPlayerSlotResolver::Shutdown();
}

} // namespace
} // namespace Morvane::Template
