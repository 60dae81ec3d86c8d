/*
 * Feeds small inline JSON sheets to the idle-mode tables and pins what their lookups return and
 * which message they raise when a row is missing or a sheet breaks a rule. Each test builds its
 * own tables through TableFrom, so no rows are shared between tests. WaveError and Raised turn a
 * thrown IdleSheetError into its text, with an empty string for no throw, so a failure can be
 * compared like a value. The Korean messages are matched exactly, so rewording one in a table
 * means changing it here too.
 */
#include "game/tables/SpecDataManager.h"
#include "game/tables/TableTesting.h"
#include "game/tables/idle/IdleSheetError.h"
#include "game/tables/idle/LuckyDrawProbability.h"
#include "game/tables/idle/SpecData_IdleCard.h"
#include "game/tables/idle/SpecData_IdleGachaCost.h"
#include "game/tables/idle/SpecData_IdleInGameUpgrade.h"
#include "game/tables/idle/SpecData_IdleOfflineReward.h"
#include "game/tables/idle/SpecData_IdlePass.h"
#include "game/tables/idle/SpecData_IdleSpellSellPrice.h"
#include "game/tables/idle/SpecData_IdleSummonChance.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"
#include "game/tables/idle/SpecData_IdleWaveReachReward.h"
#include "game/tables/idle/SpecData_IdleWaveReward.h"
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::TableFrom;

// Returns the message of the IdleSheetError raised for this wave sheet, or an empty string when
// the sheet is accepted. Another exception type is not caught here and fails the test.
std::string WaveError(std::string_view json)
{
    try {
        // Loading sits inside the try as well, so an IdleSheetError from either step is reported.
        // The list itself is dropped, since only the validation matters.
        TableFrom<SpecData_IdleWaveSpawn>(json)->GetWaveOrderedList();
    } catch (const IdleSheetError& error) {
        return error.what();
    }
    return "";
}

TEST(IdleTables, WaveSheetsValidateInTheirOrder)
{
    // The first sheet lists its waves as 3, 1, 2 and passes, so the rules apply to the waves in
    // sorted order. The other five break one rule each: a jump from wave 1 to 3, a last wave that
    // is no boss, a boss just before the last wave, a spawn count of 0, and a single row. The gap
    // message names the row and both numbers: Idx 9 holds Wave 3 where 2 was expected.
    const struct {
        std::string_view rows;
        std::string_view error;
    } cases[] = {
        { R"([{"Wave": 3, "SpawnCount": 1, "EnemyType": "Boss"}, {"Wave": 1, "SpawnCount": 1}, {"Wave": 2, "SpawnCount": 1}])",
            "" },
        { R"([{"Idx": 1, "Wave": 1, "SpawnCount": 1}, {"Idx": 9, "Wave": 3, "SpawnCount": 1, "EnemyType": "Boss"}])",
            "[Idle] Idle_WaveSpawn Wave가 1부터 빠짐·중복 없이 이어져야 한다 (Idx 9: Wave 3, 기대 2)" },
        { R"([{"Wave": 1, "SpawnCount": 1}, {"Wave": 2, "SpawnCount": 1}])",
            "[Idle] Idle_WaveSpawn 마지막 웨이브(2)는 보스여야 한다" },
        { R"([{"Wave": 1, "SpawnCount": 1, "EnemyType": "Boss"}, {"Wave": 2, "SpawnCount": 1, "EnemyType": "Boss"}])",
            "[Idle] Idle_WaveSpawn 마지막 직전 웨이브(1)는 무한 모드 반복 웨이브라 일반이어야 한다" },
        { R"([{"Wave": 1, "SpawnCount": 0}, {"Wave": 2, "SpawnCount": 1, "EnemyType": "Boss"}])",
            "[Idle] Idle_WaveSpawn Wave 1의 SpawnCount가 0 이하 (시트 미반영 여부 확인)" },
        { R"([{"Wave": 1, "SpawnCount": 1, "EnemyType": "Boss"}])",
            "[Idle] Idle_WaveSpawn은 2행 이상이어야 한다 (현재 1행)" },
    };
    // The cases have no names, so a mismatch prints the sheet that caused it.
    for (const auto& [rows, error] : cases)
        EXPECT_EQ(WaveError(rows), error) << rows;
}

TEST(IdleTables, OrderedWavesFollowAnOverrideAndAFailureIsNotCached)
{
    // Wave 2 is last and no boss, so this table loads but cannot give an ordered list.
    const auto waves
        = TableFrom<SpecData_IdleWaveSpawn>(R"([{"Wave": 1, "SpawnCount": 1}, {"Wave": 2, "SpawnCount": 1}])");
    EXPECT_THROW(waves->GetWaveOrderedList(), IdleSheetError);
    // The second call must throw like the first. If the failed attempt left a cached list behind,
    // this call would return it as if it were valid.
    EXPECT_THROW(waves->GetWaveOrderedList(), IdleSheetError);
    // The same table object gets new rows, listed as 2, 1, 3. Index 1 of the ordered list must
    // then be wave 2 with its SpawnCount of 4, which shows both the rebuild and the sort.
    ApplyTableJson(*waves,
        R"([{"Wave": 2, "SpawnCount": 4}, {"Wave": 1, "SpawnCount": 1}, {"Wave": 3, "SpawnCount": 1, "EnemyType": "Boss"}])");
    const auto& ordered = waves->GetWaveOrderedList();
    // ASSERT stops the test here on a wrong size, before index 1 is read.
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[1].SpawnCount, 4);
    EXPECT_EQ(&waves->GetWaveOrderedList(), &ordered); // cached while the rows stay
    EXPECT_EQ(waves->GetLastWave(), 3);
    // A table without rows has no last wave and raises instead of answering 0.
    EXPECT_THROW(SpecData_IdleWaveSpawn().GetLastWave(), IdleSheetError);
}

TEST(IdleTables, AccumulatedBuffsRoundEachLevelToThousandths)
{
    // Level 0 carries a buff of 5 that must stay out of the sums: level 2 gives 0.1 + 0.2 = 0.3,
    // and level 3 gives 0.6.
    const auto upgrades = TableFrom<SpecData_IdleInGameUpgrade>(R"([
        {"UpgradeType": "UpgradeFire", "UpgradeLevel": 0, "BuffValue": 5},
        {"UpgradeType": "UpgradeFire", "UpgradeLevel": 1, "BuffValue": 0.1},
        {"UpgradeType": "UpgradeFire", "UpgradeLevel": 2, "BuffValue": 0.2},
        {"UpgradeType": "UpgradeFire", "UpgradeLevel": 3, "BuffValue": 0.3}])");
    EXPECT_FLOAT_EQ(upgrades->GetAccumulatedBuff(EInGameUpgradeType::UpgradeFire, 2), 0.3f);
    EXPECT_FLOAT_EQ(upgrades->GetAccumulatedBuff(EInGameUpgradeType::UpgradeFire, 3), 0.6f);
    // A type without rows adds up to 0 here, while GetMaxLevel below raises for the same type.
    EXPECT_EQ(upgrades->GetAccumulatedBuff(EInGameUpgradeType::UpgradeWater, 3), 0.0f);
    // Ten levels of 0.1 must give exactly 1. Adding 0.1f ten times in plain float arithmetic ends
    // slightly above 1, so the exact EXPECT_EQ holds only because the running sum is rounded.
    std::string tenths = "[";
    for (int level = 1; level <= 10; ++level)
        tenths += fmt::format("{}{{\"UpgradeType\": \"UpgradeHero\", \"UpgradeLevel\": {}, \"BuffValue\": 0.1}}",
            level > 1 ? "," : "", level);
    EXPECT_EQ(
        TableFrom<SpecData_IdleInGameUpgrade>(tenths + "]")->GetAccumulatedBuff(EInGameUpgradeType::UpgradeHero, 10),
        1.0f);
    EXPECT_EQ(upgrades->GetMaxLevel(EInGameUpgradeType::UpgradeFire), 3);
    EXPECT_EQ(upgrades->GetByTypeAndLevel(EInGameUpgradeType::UpgradeFire, 2)->BuffValue, 0.2f);
    // A level past the last row gives an empty result, not an error, so callers have to test it
    // before use.
    EXPECT_FALSE(upgrades->GetByTypeAndLevel(EInGameUpgradeType::UpgradeFire, 4));
    try {
        upgrades->GetMaxLevel(EInGameUpgradeType::UpgradeWater);
        // Reached only when nothing was thrown. Without it the test would pass on a lookup that
        // returns quietly.
        ADD_FAILURE();
    } catch (const IdleSheetError& error) {
        EXPECT_STREQ(error.what(), "Idle_InGameUpgrade 시트에 UpgradeWater 행이 없음");
    }
}

TEST(IdleTables, MissingRowsRaiseNamingTheSheet)
{
    // Neither row states a Level, and the Normal row reads back as level 1. Asking for level 5,
    // above the highest level of 1, still yields that row, even though the Special row is listed
    // first.
    const auto chances = TableFrom<SpecData_IdleSummonChance>(
        R"([{"SummonType": "Special", "GradeRare_Weight": 7}, {"SummonType": "Normal", "GradeCommon_Weight": 9}])");
    EXPECT_EQ(chances->GetData(5)->GradeCommon_Weight, 9);
    EXPECT_EQ(chances->GetData(5)->Level, 1);
    EXPECT_EQ(chances->GetMaxLevel(), 1);
    EXPECT_EQ(chances->Get(EIdleSummonType::Special)->GradeRare_Weight, 7);
    try {
        TableFrom<SpecData_IdleSummonChance>("[]")->Get(EIdleSummonType::Special);
        ADD_FAILURE();
    } catch (const IdleSheetError& error) {
        EXPECT_STREQ(error.what(), "Idle_SummonChance 시트에 Special 행이 없음");
    }
    // A missing spell grade raises, whereas a missing card below gives an empty result.
    const auto prices = TableFrom<SpecData_IdleSpellSellPrice>(R"([{"SpellGrade": "Rare", "IdleCoinPrice": 60}])");
    EXPECT_EQ(prices->GetByGrade(ESpellGrade::Rare)->IdleCoinPrice, 60);
    try {
        prices->GetByGrade(ESpellGrade::Mythic);
        ADD_FAILURE();
    } catch (const IdleSheetError& error) {
        EXPECT_STREQ(error.what(), "Idle_SpellSellPrice 시트에 Mythic 행이 없음");
    }
    const auto cards = TableFrom<SpecData_IdleCard>(R"([{"CardIndex": 4, "Weight": 0}])");
    EXPECT_TRUE(cards->GetCardData(4)); // never offered, still found
    EXPECT_FALSE(cards->GetCardData(5));
}

// Runs any callable and returns the message of the IdleSheetError it throws, or an empty string
// when it returns normally. The callable's own result is ignored, so a lambda can hold just the
// lookup.
template <typename F> std::string Raised(F&& lookup)
{
    try {
        lookup();
    } catch (const IdleSheetError& error) {
        return error.what();
    }
    return "";
}

TEST(IdleTables, OfflineRewardsTakeTheHighestWaveNotAbove)
{
    // The rows are out of order and Wave 10 appears twice. For wave 15 the highest wave not above
    // it is 10, and the earlier of its two rows, Idx 3, wins. An exact match such as 20 counts,
    // and wave 0 lies below every row and raises.
    const auto offline = TableFrom<SpecData_IdleOfflineReward>(
        R"([{"Idx": 1, "Wave": 1}, {"Idx": 2, "Wave": 20}, {"Idx": 3, "Wave": 10}, {"Idx": 4, "Wave": 10}])");
    EXPECT_EQ(offline->GetDataByWave(15)->Idx, 3);
    EXPECT_EQ(offline->GetDataByWave(20)->Idx, 2);
    EXPECT_EQ(offline->GetDataByWave(1)->Idx, 1);
    EXPECT_EQ(Raised([&] { offline->GetDataByWave(0); }), "Idle_OfflineReward에 Wave 0 이하 행이 없음");
}

TEST(IdleTables, GrowthLookupsRaiseForMissingRows)
{
    const auto upgrades = TableFrom<SpecData_IdleUpgrade>(R"([
        {"UpgradeCategory": "Spell", "Level": 0, "NeedCount": 1}, {"UpgradeCategory": "Spell", "Level": 4, "NeedCount": 9},
        {"UpgradeCategory": "Spell", "Level": 2, "NeedCount": 3}])");
    // The highest row is level 4 and the maximum is 5, one above it, whatever the order of the
    // rows.
    EXPECT_EQ(upgrades->GetMaxLevel(EIdleGachaCategory::Spell), 5);
    EXPECT_EQ(upgrades->GetNeedCount(EIdleGachaCategory::Spell, 2), 3);
    // Level 3 lies between existing rows but has none itself; the gap raises and is not filled
    // from a neighbour.
    EXPECT_EQ(Raised([&] { upgrades->GetNeedCount(EIdleGachaCategory::Spell, 3); }),
        "Idle_Upgrade 시트에 Spell Lv3 행이 없음");
    EXPECT_EQ(Raised([&] { upgrades->GetMaxLevel(EIdleGachaCategory::Hero); }), "Idle_Upgrade 시트에 Hero 행이 없음");
    EXPECT_EQ(Raised([] { SpecData_IdleGachaCost().Get(EIdleGachaDrawType::Special); }),
        "Idle_GachaCost 시트에 Special 행이 없음");
    // Wave 2 pairs two reward indices with one amount. The uneven row raises only when it is
    // looked up, so wave 1 of the same table still answers.
    const auto rewards = TableFrom<SpecData_IdleWaveReward>(
        R"([{"Wave": 1, "RewardIdx": [1], "RewardAmount": [5]}, {"Wave": 2, "RewardIdx": [1, 2], "RewardAmount": [5]}])");
    EXPECT_EQ(rewards->GetDataByWave(1)->RewardAmount, std::vector<int> { 5 });
    EXPECT_EQ(
        Raised([&] { rewards->GetDataByWave(2); }), "Idle_WaveReward Wave 2의 RewardIdx·RewardAmount 개수가 다름");
    EXPECT_EQ(Raised([&] { rewards->GetDataByWave(3); }), "Idle_WaveReward에 Wave 3 행이 없음");
}

TEST(IdleTables, SortedPassAndMilestonesAreFreshLists)
{
    const auto pass = TableFrom<SpecData_IdlePass>(
        R"([{"Idx": 7, "PassStep": 2, "Wave": 6}, {"Idx": 8, "PassStep": 1, "Wave": 3, "MiddleRewardIndex": 9}])");
    // Idx 8 holds the lower step and comes first in the returned list, while datas keeps Idx 7 in
    // front. The sort must not reorder the table's own rows.
    const auto steps = pass->GetSortedDatas();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->Idx, 8);
    EXPECT_EQ(pass->datas[0].Idx, 7);
    const IPassData shared = steps[0]->ToPassData();
    EXPECT_EQ(shared.Score, 3); // the wave is the pass score
    EXPECT_EQ(shared.PassStep, 1);
    EXPECT_EQ(Raised([] { SpecData_IdlePass().GetSortedDatas(); }), "Idle_Pass 행이 없음 - 시트 확인 필요");
    // Milestones sort by Wave, so the row with 10 precedes the one with 20. An empty table raises,
    // as the pass does.
    const auto reach = TableFrom<SpecData_IdleWaveReachReward>(R"([{"Idx": 1, "Wave": 20}, {"Idx": 2, "Wave": 10}])");
    EXPECT_EQ(reach->GetSortedDatas()[0]->Idx, 2);
    EXPECT_EQ(Raised([] { SpecData_IdleWaveReachReward().GetSortedDatas(); }),
        "Idle_WaveReachReward 행이 없음 - 시트 확인 필요");
}

TEST(IdleTables, LuckyDrawTypesByTheDefaultOdds)
{
    // The roll is passed in, which makes the draw repeatable. With a lucky chance of 0.1, a roll
    // of 0.05 falls under it and gives type 0.
    const LuckyDrawProbability odds;
    EXPECT_EQ(odds.GetRandomGachaType(0.05f), 0);
    EXPECT_EQ(odds.GetRandomGachaType(0.2f), 1);
    EXPECT_EQ(odds.GetRandomGachaType(0.5f), 2);
    EXPECT_EQ(odds.LuckyChance(), 0.1f);
}

} // namespace
} // namespace Morvane::Template
