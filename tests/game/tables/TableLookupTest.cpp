/*
 * Covers the edge cases of table getters outside the events: what a missing row gives, how levels
 * are clamped, which of several matching rows wins, and how overrides are undone. LoadTable fills
 * each table from JSON text and holds it by value, so a test sees nothing but the rows it wrote.
 * The tables differ in what they return for no row, among them 0, -1, INT_MAX and a default row,
 * so a caller cannot carry the habit of one over to another.
 */
#include "game/tables/SpecDataManager.h"
#include "game/tables/TableTesting.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroPurchase.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/reward/SpecData_RewardDef.h"
#include "game/tables/skin/SpecData_HeroSkinForm.h"
#include "game/tables/spell/SpecData_SpellAwakening.h"
#include "game/tables/spell/SpecData_SpellUpgrade.h"
#include "game/tables/stage/SpecData_Stage.h"
#include "game/tables/stat/SpecData_Trait.h"
#include "game/tables/stat/SpecData_TraitSlotUpgade.h"

#include <climits>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::LoadTable;

TEST(HeroTables, BaseOfALoopingChainStopsAfterEightSteps)
{
    auto heroes = LoadTable<SpecData_HeroDef>(R"([{"HeroIdx": 1, "ParentIdx": 2}, {"HeroIdx": 2, "ParentIdx": 1}])");
    EXPECT_EQ(heroes.GetBaseHeroIdx(1), 1); // eight steps up from 1 in a loop of two
    // An even number of steps in a loop of two ends where it began, here on 2. Without the limit
    // the walk would not end.
    EXPECT_EQ(heroes.GetBaseHeroIdx(2), 2);
}

TEST(HeroTables, PurchaseFallsBackToFreshDefaultRows)
{
    // This table is read from an object and not a bare array: the default for the whole table
    // stands beside the rows in datas.
    auto purchase
        = LoadTable<SpecData_HeroPurchase>(R"({"DefaultCost": 2500, "datas": [{"HeroIdx": 20100, "Cost": 10}]})");
    EXPECT_EQ(purchase.GetPurchaseData(20100)->Cost, 10);
    // This 10 is the default rate and only happens to equal the row's Cost.
    EXPECT_EQ(purchase.GetHeroStoneConvertRate(20100), 10); // the row's 0 selects the default
    const auto first = purchase.GetPurchaseData(20200);
    EXPECT_EQ(first->Cost, 2500);
    EXPECT_EQ(first->CurrencyIndex, 90003);
    // Both rows come from the same defaults, yet the handles differ, since each call makes a new
    // row. Do not compare handles to recognise a missing hero.
    EXPECT_FALSE(first == purchase.GetPurchaseData(20200));
}

TEST(SpellTables, MaximumLevelsDifferByTable)
{
    auto upgrade
        = LoadTable<SpecData_SpellUpgrade>(R"([{"SpellGrade": 1, "Level": 1}, {"SpellGrade": 1, "Level": 9}])");
    // The highest row is level 9 and the maximum is one above it. The awakening table below
    // returns its highest level itself, 5.
    EXPECT_EQ(upgrade.GetMaxLevel(ESpellGrade::Common), 10);
    EXPECT_EQ(upgrade.GetMaxLevel(ESpellGrade::Rare), 0);
    auto awakening = LoadTable<SpecData_SpellAwakening>(R"([{"AwakeningType": "AType", "Level": 5}])");
    EXPECT_EQ(awakening.GetMaxLevel(EAwakeningType::AType), 5);
    EXPECT_EQ(awakening.GetMaxLevel(EAwakeningType::BType), -1);
    auto slots = LoadTable<SpecData_TraitSlotUpgade>(
        R"([{"SlotLevel": 1, "SlotSpriteKey": "a"}, {"SlotLevel": 14, "SlotSpriteKey": "b"}])");
    EXPECT_EQ(slots.GetMaxLevel(), 15);
    // Level 15 is reachable but has no row, so the sprite of the last row, level 14, is used.
    EXPECT_EQ(slots.GetSlotSpriteKey(15), "b");
    EXPECT_FALSE(SpecData_TraitSlotUpgade().GetSlotSpriteKey(1));
    auto upgrades = LoadTable<SpecData_InGameUpgrade>("[]");
    // No rows means no limit. Adding 1 to this result would overflow.
    EXPECT_EQ(upgrades.GetMaxLevel(EInGameUpgradeType::UpgradeFire), INT_MAX);
}

TEST(InGameUpgrade, AccumulatedBuffRoundsEachLevelToThousandthsHalfToEven)
{
    auto upgrade = LoadTable<SpecData_InGameUpgrade>(R"([
        {"UpgradeType": 5, "UpgradeLevel": 0, "BuffValue": 5},
        {"UpgradeType": 5, "UpgradeLevel": 1, "BuffValue": 0.1},
        {"UpgradeType": 5, "UpgradeLevel": 2, "BuffValue": 0.1},
        {"UpgradeType": 5, "UpgradeLevel": 3, "BuffValue": 0.1},
        {"UpgradeType": 6, "UpgradeLevel": 1, "BuffValue": 0.0125}])");
    // Levels 1 and 2 give 100 + 100 thousandths, and 200 × 65536 / 1000 = 13107.2 becomes 13107.
    // Cutting each level to 6553 before adding would give 13106. The 5 of level 0 is not counted.
    EXPECT_EQ(upgrade.GetAccumulatedBuff(EInGameUpgradeType::UpgradeFire, 2), 13107);
    EXPECT_EQ(upgrade.GetAccumulatedBuff(EInGameUpgradeType::UpgradeFire, 0), 0);
    // 0.0125 is 12.5 thousandths, which goes to the even 12; rounding half up would give 13.
    EXPECT_EQ(upgrade.GetAccumulatedBuff(EInGameUpgradeType::UpgradeWater, 1), 12 * 65536 / 1000);
}

TEST(TraitTables, LevelValuesClampTheSlotLevel)
{
    // Builds the fields LevelValue01 to LevelValue15, each an array holding its own level, so the
    // value read back tells which field was chosen.
    std::string json = R"([{"Idx": 7)";
    for (int level = 1; level <= 15; ++level)
        json += ", \"LevelValue" + std::string(level < 10 ? "0" : "") + std::to_string(level) + "\": ["
            + std::to_string(level) + "]";
    json += "}]";
    auto traits = LoadTable<SpecData_Trait>(json);
    const auto trait = traits.GetData(7);
    // Level 0 reads the first field and 99 the last.
    for (const auto [level, value] : { std::pair { 0, 1.0f }, { 1, 1.0f }, { 2, 2.0f }, { 15, 15.0f }, { 99, 15.0f } })
        EXPECT_EQ(SpecData_Trait::GetLevelValues(trait, level)->at(0), value) << level;
    EXPECT_EQ(SpecData_Trait::GetLevelValues(traits.GetData(8), 1), nullptr);
}

TEST(StageTables, LivesAndHandicaps)
{
    auto stages = LoadTable<SpecData_Stage>(
        R"([{"Difficulty_Level": 2, "Life": -3, "StatType": [1, 1, 2], "Value": [-5, -2]}])");
    // A negative Life and a difficulty without a row both give 10.
    EXPECT_EQ(stages.GetLifeByDifficulty(EDifficultyLevel::Normal), 10);
    EXPECT_EQ(stages.GetLifeByDifficulty(EDifficultyLevel::Hell), 10);
    // The type is listed twice, so its values add up: -5 + -2 = -7. The third entry of StatType
    // has no partner in Value.
    EXPECT_EQ(stages.GetStatDebuffValue(EDifficultyLevel::Normal, EStatType::HeroAttack), -7.0f);
    EXPECT_EQ(stages.GetStatDebuffValue(EDifficultyLevel::Normal, EStatType::HeroAttackSpeed), 0.0f);
}

TEST(SkinTables, KeysAndOptionalAssetNames)
{
    // The first number fills the upper 32 bits and the second the lower 32 without its sign; a
    // sign-extended -1 would overwrite the upper half.
    EXPECT_EQ(SpecData_HeroSkinForm::MakeKey(1, -1), static_cast<int64_t>(0x1FFFFFFFFll));
    EXPECT_NE(SpecData_HeroSkinForm::MakeKey(2, 5), SpecData_HeroSkinForm::MakeKey(5, 2));
    for (const char* none : { "None", "NONE", "none", "" })
        EXPECT_FALSE(SpecData_HeroSkinForm::NormalizeOptional(none)) << none;
    // Only the whole word counts as no asset, not a name that begins with it.
    EXPECT_EQ(SpecData_HeroSkinForm::NormalizeOptional("Nonesuch"), "Nonesuch");
}

TEST(RewardTables, RangesAndSeasonOverrides)
{
    auto rewards = LoadTable<SpecData_RewardDef>(R"([{"RewardType": 1, "StartAddress": 10, "EndAddress": 20},
        {"RewardType": 3, "StartAddress": 15, "EndAddress": 30}, {"RewardType": 4, "StartAddress": 9, "EndAddress": 8}])");
    // 15 lies in both 10 to 20 and 15 to 30, and the earlier row wins.
    EXPECT_EQ(rewards.GetRewardTypeByIndex(15), ERewardType::Currency);
    EXPECT_EQ(rewards.GetRewardTypeByIndex(25), ERewardType::Item);
    // The third row starts at 9 but ends at 8, so it holds no index at all.
    EXPECT_EQ(rewards.GetRewardTypeByIndex(9), ERewardType::None);

    auto currencies
        = LoadTable<SpecData_CurrencyDef>(R"([{"CurrencyIdx": 90016, "CurrencyType": 16, "IconSpriteKey": "a"},
        {"CurrencyIdx": 90116, "CurrencyType": 16, "IconSpriteKey": "b"}])");
    // Two rows share type 16; without an override the first is used.
    EXPECT_EQ(currencies.GetCurrencyData(ECurrencyType::SeasonSkinToken)->CurrencyIdx, 90016);
    currencies.SetSeasonOverride(ECurrencyType::SeasonSkinToken, 90116, "season");
    EXPECT_EQ(currencies.GetCurrencyData(ECurrencyType::SeasonSkinToken)->IconSpriteKey, "season");
    currencies.SetSeasonOverride(ECurrencyType::SeasonSkinToken, 12345, "nothing"); // no row: no change at all
    EXPECT_EQ(currencies.ConvertType(ECurrencyType::SeasonSkinToken), 90116);
    currencies.ClearSeasonOverride(ECurrencyType::SeasonSkinToken, 90116);
    EXPECT_EQ(currencies.GetCurrencyData(ECurrencyType::SeasonSkinToken)->CurrencyIdx, 90016);
    // The row itself still has its own icon: the override's "season" was not left behind in it.
    EXPECT_EQ(currencies.GetCurrencyData(90116)->IconSpriteKey, "b");
}

} // namespace
} // namespace Morvane::Template
