/*
 * Checks the lobby tables on small inline sheets: weight totals, gacha costs, mission and reward
 * lookups, and the content rules that run over several tables at once. The lookup tests each load
 * a table with TableFrom and read it directly. The last test instead puts deliberately faulty
 * tables into one SpecDataManager, runs SpecDataRules::Check over it and looks for the expected
 * problem texts.
 */
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataRules.h"
#include "game/tables/TableTesting.h"
#include "game/tables/lobby/SpecData_AttendanceCheck.h"
#include "game/tables/lobby/SpecData_DailyBuff.h"
#include "game/tables/lobby/SpecData_MagicTowerRewards.h"
#include "game/tables/lobby/SpecData_MissionDef.h"
#include "game/tables/lobby/SpecData_MissionReward.h"
#include "game/tables/lobby/SpecData_OutGameGachaChance.h"
#include "game/tables/lobby/SpecData_OutGameGachaCost.h"
#include "game/tables/lobby/SpecData_OutGamePlayerLevel.h"
#include "game/tables/lobby/SpecData_Patrol.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::ExpectProblems;
using Testing::Joined;
using Testing::TableFrom;

TEST(LobbyTables, TotalWeightsCountWhatTheirDrawsWalk)
{
    // The daily buff's draw skips weights of 0 or less; the lobby gacha and the wish count every weight.
    EXPECT_EQ(TableFrom<SpecData_DailyBuff>(R"([{"Weight": 0}, {"Weight": -3}])")->GetTotalWeight(), 0);
    // 5 + 2 gives 7; counting the -3 as well would give 4.
    EXPECT_EQ(TableFrom<SpecData_DailyBuff>(R"([{"Weight": 5}, {"Weight": -3}, {"Weight": 2}])")->GetTotalWeight(), 7);
    // Here the negative weight does count: 5 - 3 = 2.
    EXPECT_EQ(TableFrom<SpecData_OutGameGachaChance>(R"([{"Weight": 5}, {"Weight": -3}])")->GetTotalWeight(), 2);
    // A null entry in the sheet loads without failing and adds nothing, leaving 4 - 1 = 3.
    EXPECT_EQ(TableFrom<SpecData_MagicTowerRewards>(R"([{"weight": 4}, null, {"weight": -1}])")->GetTotalWeight(), 3);
    EXPECT_EQ(SpecData_OutGameGachaChance().GetTotalWeight(), 0);
}

TEST(LobbyTables, GachaCostDefaultsAndOverride)
{
    SpecData_OutGameGachaCost defaults;
    EXPECT_EQ(defaults.CurrencyType(), ECurrencyType::GachaTicket);
    EXPECT_EQ(defaults.SingleTotalCost(), 10);
    EXPECT_EQ(defaults.MultiCost(), 100);
    // This sheet is one object under _data, not a list of rows. Fields it leaves out keep their
    // defaults: the single total is 3 * 10 = 30 with the default factor, and the multi cost is 3 *
    // 50 = 150.
    const auto cost = TableFrom<SpecData_OutGameGachaCost>(R"({"_data": {"SingleCost": 3, "MultiCount": 50}})");
    EXPECT_EQ(cost->SingleTotalCost(), 30);
    EXPECT_EQ(cost->MultiCost(), 150);
}

TEST(LobbyTables, MilestonesOfOnePeriodInRewardOrder)
{
    const auto rewards = TableFrom<SpecData_MissionReward>(R"([
        {"Idx": 1, "MissionPeriodType": "Weekly", "RewardOrder": 3},
        {"Idx": 2, "MissionPeriodType": "Daily", "RewardOrder": 1},
        {"Idx": 3, "MissionPeriodType": "Weekly", "RewardOrder": 1},
        {"Idx": 4, "MissionPeriodType": "Weekly", "RewardOrder": 2}])");
    std::vector<int> order;
    // Only the weekly rows come back, sorted by RewardOrder 1, 2, 3, which are Idx 3, 4 and 1 in
    // the sheet.
    for (const auto& row : rewards->GetRewardDatas(EMissionPeriodType::Weekly))
        order.push_back(row->Idx);
    EXPECT_EQ(order, (std::vector<int> { 3, 4, 1 }));
    // A period without rows gives an empty list and no error.
    EXPECT_TRUE(rewards->GetRewardDatas(EMissionPeriodType::None).empty());
    EXPECT_EQ(rewards->GetRewardData(2)->MissionPeriodType, EMissionPeriodType::Daily);
}

TEST(LobbyTables, LookupsByKey)
{
    // Both missions share one type. The lookup by type returns the first such row, 7, so reaching
    // mission 8 takes its number.
    const auto missions = TableFrom<SpecData_MissionDef>(R"([
        {"MissionIdx": 7, "MissionType": "BossKill"}, {"MissionIdx": 8, "MissionType": "BossKill"}])");
    EXPECT_EQ(missions->GetMissionData(EMissionType::BossKill)->MissionIdx, 7);
    EXPECT_EQ(missions->GetMissionData(8)->MissionType, EMissionType::BossKill);
    // Day 2 is left out, so the count of 2 differs from the highest day, and asking for day 2
    // gives an empty result.
    const auto days = TableFrom<SpecData_AttendanceCheck>(R"([{"Day": 1}, {"Day": 3}])");
    EXPECT_EQ(days->GetTotalDays(), 2); // rows, not the highest day
    EXPECT_FALSE(days->GetData(2));
    const auto patrol
        = TableFrom<SpecData_Patrol>(R"([{"StageClear": 2, "RewardIndex": [90002], "RewardAmount": [5]}])");
    EXPECT_EQ(patrol->GetPatrolData(2)->RewardAmount, std::vector<int> { 5 });
    EXPECT_FALSE(patrol->GetPatrolData(1));
}

TEST(LobbyTables, RulesNameGapsUnknownMissionsAndUnevenRewards)
{
    SpecDataManager store;
    // The faults are a jump from level 1 to 3, one reward with no amount, a calendar starting at
    // day 2, a patrol that pays nothing, and a buff table whose only weight is 0.
    store.SpecDataList({
        TableFrom<SpecData_MissionDef>(R"([{"MissionIdx": 1001, "MissionType": "Login"}])"),
        TableFrom<SpecData_OutGamePlayerLevel>(R"([
            {"Level": 1, "Required_XP_Player": 100},
            {"Level": 3, "Required_XP_Player": 100, "Reward_Idx": [90002], "Reward_Amount": []}])"),
        TableFrom<SpecData_AttendanceCheck>(R"([{"Day": 2}])"),
        TableFrom<SpecData_Patrol>(R"([{"StageClear": 1, "RewardIndex": [], "RewardAmount": []}])"),
        TableFrom<SpecData_DailyBuff>(R"([{"Weight": 0}])"),
    });
    // All problems are joined into one text, so one load covers every fault. Row numbers in it
    // count from 0: row 1 is the level 3 row.
    const std::string problems = Joined(SpecDataRules::Check(store));
    ExpectProblems(problems, {
        "OutGamePlayerLevel.json: the account has no level 2 (next is 3)",
        "OutGamePlayerLevel.json row 1: reward and amount lists differ in length (1 and 0)",
        "AttendanceCheck.json: the calendar has no level 1 (next is 2)",
        "Patrol.json row 0: a patrol pays at least two rewards",
        "DailyBuff.json: no buff can be drawn",
    });
}

} // namespace
} // namespace Morvane::Template
