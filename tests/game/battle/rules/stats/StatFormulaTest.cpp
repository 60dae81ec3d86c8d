/*
 * Checks the final numbers the stat calculator gives: attack products, cooldowns, hero levels,
 * capacity, spawn stats and the economy command built from relics. A typical test writes relic
 * rows into the fixture's tables, registers a slot that owns those relics, then asks the
 * calculator, or a helper that takes it, for a value. The rows are written before the slot is
 * registered.
 */
#include "StatTables.h"
#include "game/battle/rules/economy/RelicEconomyConfigBuilder.h"
#include "game/battle/rules/stats/HeroSpawnStats.h"
#include "simulation/commands/RelicEconomyConfigCommand.h"

namespace Morvane::Template::Testing {
namespace {

using StatFormulaTest = StatCalculatorTest;
constexpr int Remote = 1; // before the local slot is resolved every slot index is remote

TEST_F(StatFormulaTest, HeroFinalAttackRoundsTheFixedPointProductThenCutsIt)
{
    // The rate is added to 1 as a fraction of 65536: 0.1 becomes 6554/65536, so 7 × 1.10001 = 7.7
    // is cut to 7. Two billion at 0.5 would be 3,000,000,000, past the int range, and is held at
    // 2,147,483,647.
    struct Case {
        int attack;
        float rate;
        int expected;
    };
    // 1/3 becomes 21845/65536: 3 × 1.33332 = 3.99998 is cut to 3, never rounded up to 4.
    for (const Case& c : { Case { 100, 0.0f, 100 }, Case { 100, 0.5f, 150 }, Case { 3, 1.0f / 3.0f, 3 },
             Case { 7, 0.1f, 7 }, Case { 2'000'000'000, 0.5f, 2'147'483'647 } })
        EXPECT_EQ(
            calculator->GetInGameHeroFinalAttack(c.attack, c.rate, 5, 100, EDamageType::Physical, false), c.expected)
            << c.attack << " at " << c.rate;
}

TEST_F(StatFormulaTest, SpellAttackOfNoElementTakesOnlyTheAllSpellBonusAndStaysExactPast2To31)
{
    // At level 1 the relics give 1.0 to all spells and 0.5 to Fire. Without an element
    // 2,000,000,000 × (1 + 1.0) needs a 64-bit result; with Fire 10 × (1 + 1.0 + 0.5) = 25, the
    // bonuses being added, not multiplied.
    SetRows<SpecData_Relic>(R"([
        {"RelicIdx": 1, "StatType": "AllSpellDamage", "BaseValue": [100]},
        {"RelicIdx": 2, "StatType": "FireSpellDamage", "BaseValue": [50]}])");
    Register(Remote, Relics({ 1, 2 }, { 1, 1 }));
    EXPECT_EQ(calculator->GetInGameSpellFinalAttack(2'000'000'000, Remote, ESpellElement::None, 0), 4'000'000'000);
    EXPECT_EQ(calculator->GetInGameSpellFinalAttack(10, Remote, ESpellElement::Fire, 0), 25);
    // The bonus for spell index 1 joins the same sum: 10 × (1 + 1.5 + 0.5) = 30.
    calculator->RegisterSpellIndexDamageBonus(this, Remote, 1, 0.5f);
    EXPECT_EQ(calculator->GetInGameSpellFinalAttack(10, Remote, ESpellElement::Fire, 1), 30);
    EXPECT_EQ(calculator->GetInGameSpellFinalAttack(10, Remote, ESpellElement::Fire, 0), 25); // index 0 asks none
}

TEST_F(StatFormulaTest, CooldownMultiplierStopsAtFivePercentAndNegativeAttackSpeedCountsAsNone)
{
    SetRows<SpecData_Relic>(R"([
        {"RelicIdx": 1, "StatType": "AllSpellCoolDownReduce", "BaseValue": [97]},
        {"RelicIdx": 2, "StatType": "HeroAttackSpeed", "BaseValue": [-30]}])");
    Register(Remote, Relics({ 1, 2 }, { 1, 1 }));
    // 1 − 0.97 would leave 0.03, so the floor of 0.05 applies.
    EXPECT_FLOAT_EQ(calculator->GetSpellAttackSpeedMultiplier(Remote, ESpellElement::Water), 0.05f);
    const HeroDefData hero = *store->GetSpecData<SpecData_HeroDef>()->GetHeroData(100);
    EXPECT_EQ(calculator->GetHeroAttackSpeedRate(hero, Remote), 0.0f);
    EXPECT_FLOAT_EQ(calculator->GetHeroEffectiveCoolDown(hero, Remote), 2.0f);
    EXPECT_FLOAT_EQ(calculator->GetSpellAttackSpeedMultiplier(2, ESpellElement::Water), 1.0f);
}

TEST_F(StatFormulaTest, LevelsComeFromTheSlotsProviderAndFallBackToOne)
{
    heroLevels->levels[100] = 4;
    Register(Remote, {});
    EXPECT_EQ(calculator->GetHeroLevel(100, Remote), 4);
    // Slot 3 has no provider, so the level 4 registered for slot 1 is not seen there.
    EXPECT_EQ(calculator->GetHeroLevel(100, 3), 1);
    EXPECT_EQ(calculator->GetHeroLevel(100, -1), 1); // the local player without models
    EXPECT_TRUE(calculator->HasSlotSources(Remote));
    EXPECT_FALSE(calculator->HasSlotSources(3));
    // ((4 − 1) × 0.1 + 1) × 50 = 65.
    EXPECT_EQ(calculator->GetOutGameHeroAttack(100, Remote), 65);
    calculator->ClearProviders();
    EXPECT_EQ(calculator->GetHeroLevel(100, Remote), 1);
}

TEST_F(StatFormulaTest, CapacityAndGambleBonusesReadTheirStats)
{
    SetRows<SpecData_Relic>(R"([
        {"RelicIdx": 1, "StatType": "MaxSpellCapacity", "BaseValue": [2.9]},
        {"RelicIdx": 2, "StatType": "GambleEpicChance", "BaseValue": [5]}])");
    Register(Remote, Relics({ 1, 2 }, { 1, 1 }));
    // The table's 20 plus a flat 2.9 is cut to 22, not rounded to 23.
    EXPECT_EQ(calculator->GetInGameMaxSpellCount(Remote), 22);
    EXPECT_FLOAT_EQ(calculator->GetGambleChanceBonus(ESpellGrade::Epic, Remote), 0.05f);
    EXPECT_EQ(calculator->GetGambleChanceBonus(ESpellGrade::Mythic, Remote), 0.0f);
}

TEST_F(StatFormulaTest, HeroSpawnStatsQuantiseToThousandthsWithHalvesToEven)
{
    struct Case {
        float cooldown;
        int64_t raw;
    };
    // 62.5 thousandths goes to the even 62, and 0.062 × 65536 = 4063.2 is cut to 4063; 187.5 goes
    // to the even 188, and 12320.8 is cut to 12320. Rounding the first half up would give 0.063
    // and raw 4128.
    for (const Case& c : { Case { 0.0625f, 4063 }, Case { 0.1875f, 12320 }, Case { 0.5f, 32768 } }) {
        HeroDefData hero;
        hero.Cooldown = c.cooldown;
        EXPECT_EQ(HeroSpawnStats(*calculator, hero, 0).Cooldown.Raw, c.raw) << c.cooldown;
    }
    EXPECT_THROW(HeroSpawnStats(*calculator, HeroDefData {}, -1), std::out_of_range);
}

TEST_F(StatFormulaTest, EconomyConfigIsBuiltOnlyWhenAValueIsAboveZero)
{
    // CriticalCoinChance carries two values, a chance in percent and a plain coin amount, so relic
    // 1 has an amount of 5 but a chance of 0.
    SetRows<SpecData_Relic>(R"([
        {"RelicIdx": 1, "StatType": "CriticalCoinChance", "BaseValue": [0, 5]},
        {"RelicIdx": 2, "StatType": "WaveCoinBonus", "BaseValue": [0.005]},
        {"RelicIdx": 3, "StatType": "StartCoin", "BaseValue": [30]}])");
    Register(Remote, Relics({ 1 }, { 1 }));
    EXPECT_FALSE(RelicEconomyConfigBuilder::TryBuild(*calculator, Remote)); // an amount without a chance
    Register(Remote, Relics({ 1, 2, 3 }, { 1, 1, 1 }));
    const auto command = RelicEconomyConfigBuilder::TryBuild(*calculator, Remote);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->ActorLane, -1);
    EXPECT_EQ(command->StartCoin, 30);
    EXPECT_EQ(command->WaveCoinBonusBp, 1); // 0.00005 × 10000 + 0.5
    EXPECT_EQ(command->CriticalCoinAmount, 5);
    // 0.00004 × 10000 + 0.5 = 0.9 is cut to 0, so a tiny bonus can vanish.
    EXPECT_EQ(RelicEconomyConfigBuilder::ToBasisPoint(0.00004f), 0);
    EXPECT_EQ(RelicEconomyConfigBuilder::ToBasisPoint(0.05f), 500);
    EXPECT_FALSE(RelicEconomyConfigBuilder::IsConfigured(0)); // no game runs
}

} // namespace
} // namespace Morvane::Template::Testing
