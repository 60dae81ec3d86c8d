/*
 * Checks the tables behind the season skin event: which season is active, which prizes count as
 * rare, how milestones and packages are ordered, and whether the rows of one season fit together.
 * Most tests use short inline sheets. One loads the tables under content/tables, so editing the
 * shipped schedule can change its outcome. The last test fills a SpecDataManager with linked
 * tables that hold known faults and compares the joined problems with the expected texts.
 */
#include "SourceDir.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataRules.h"
#include "game/tables/TableTesting.h"
#include "game/tables/event/SpecData_EventSeasonSkinExchangeShop.h"
#include "game/tables/event/SpecData_EventSeasonSkinGacha.h"
#include "game/tables/event/SpecData_EventSeasonSkinMission.h"
#include "game/tables/event/SpecData_EventSeasonSkinPackage.h"
#include "game/tables/event/SpecData_EventSeasonSkinPity.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"
#include "game/tables/lobby/SpecData_MissionDef.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/reward/SpecData_RewardDef.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::ExpectASeasonEveryDay;
using Testing::ExpectProblems;
using Testing::Joined;
using Testing::Keys;
using Testing::TableFrom;

using Engine::DateTime;

TEST(SeasonSkinTables, TheFirstSeasonHoldingNowIsActiveAndEndsExclusively)
{
    // The first row spans every tested date but has a month 13, so it must be passed over and not
    // win by its position. The second ends at 09:00 with an offset of +09:00, which is midnight
    // UTC on 1 February. The third overlaps it from 15 January on.
    const auto schedule = TableFrom<SpecData_EventSeasonSkinSchedule>(R"([
        {"Idx": 1, "SeasonIdx": 7, "StartDate": "2027-13-01", "EndDate": "2028-01-01"},
        {"Idx": 2, "SeasonIdx": 1, "StartDate": "2027-01-01T00:00:00Z", "EndDate": "2027-02-01T09:00:00+09:00"},
        {"Idx": 3, "SeasonIdx": 2, "StartDate": "2027-01-15", "EndDate": "2027-03-01"}])");
    // One second before the first readable start, no season is active.
    EXPECT_FALSE(schedule->GetActiveSeason(DateTime::FromParts(2026, 12, 31, 23, 59, 59)));
    EXPECT_EQ(schedule->GetActiveSeason(DateTime::FromParts(2027, 1, 1))->SeasonIdx, 1) << "the start is inside";
    EXPECT_EQ(schedule->GetActiveSeason(DateTime::FromParts(2027, 1, 20))->SeasonIdx, 1) << "the earlier row wins";
    // At this moment season 1 has just ended, and season 2, running since 15 January, takes over.
    EXPECT_EQ(schedule->GetActiveSeason(DateTime::FromParts(2027, 2, 1))->SeasonIdx, 2) << "the end is outside";
    EXPECT_FALSE(schedule->GetActiveSeason(DateTime::FromParts(2027, 3, 1)));
    EXPECT_FALSE(schedule->datas[0].TryGetPeriod()) << "a thirteenth month does not read";
    // GetSeason searches by SeasonIdx, not by Idx: season 2 is the row with Idx 3.
    EXPECT_EQ(schedule->GetSeason(2)->Idx, 3);
}

TEST(SeasonSkinTables, RareWeightsAreTheThreeSmallestWithTiesAndGroupsKeepTheirOrder)
{
    // Sorted, group 1 weighs 1, 1, 5, 10, 50 and group 3 weighs 1, 1, 5, 10, 10. The three
    // smallest are counted by row, so equal weights use up places: 1, 1 and 5 are rare and 10 is
    // not. Counting distinct values would make 10 rare as well. Group 2 holds only a negative
    // weight, which is never rare.
    const auto gacha = TableFrom<SpecData_EventSeasonSkinGacha>(R"([
        {"Idx": 1, "GroupIdx": 1, "Weight": 10}, {"Idx": 2, "GroupIdx": 1, "Weight": 1},
        {"Idx": 3, "GroupIdx": 1, "Weight": 50}, {"Idx": 4, "GroupIdx": 1, "Weight": 5},
        {"Idx": 5, "GroupIdx": 1, "Weight": 1}, {"Idx": 6, "GroupIdx": 2, "Weight": -4},
        {"Idx": 7, "GroupIdx": 3, "Weight": 1}, {"Idx": 8, "GroupIdx": 3, "Weight": 1},
        {"Idx": 9, "GroupIdx": 3, "Weight": 5}, {"Idx": 10, "GroupIdx": 3, "Weight": 10},
        {"Idx": 11, "GroupIdx": 3, "Weight": 10}])");
    const struct {
        int group, weight;
        bool rare;
    } cases[] = { { 1, 1, true }, { 1, 5, true }, { 1, 10, false }, { 1, 50, false }, { 2, -4, false }, { 3, 1, true },
        { 3, 5, true }, { 3, 10, false } };
    for (const auto& c : cases)
        EXPECT_EQ(gacha->IsRareWeight(c.group, c.weight), c.rare) << c.group << " " << c.weight;
    // The pool starts with row 5, which is Idx 6 of group 2. It must be gone after the call, and
    // the rows of group 1 must keep their sheet order without sorting by weight.
    std::vector<SpecRow<EventSeasonSkinGachaData>> pool { gacha->datas.Handle(5) };
    gacha->GetGroup(1, pool);
    EXPECT_EQ(Keys(pool), (std::vector { 1, 2, 3, 4, 5 }));
    // 10 + 1 + 50 + 5 + 1 = 67; a group without rows totals 0.
    EXPECT_EQ(gacha->GetTotalWeight(1), 67);
    EXPECT_EQ(gacha->GetTotalWeight(9), 0);
}

TEST(SeasonSkinTables, MilestonesSortByDrawsWithoutZeroAndTheLastStepRepeats)
{
    // Group 1 is out of order and has a milestone of 0 draws. Sorted without it, the draws run 50,
    // 100, 200, so the keys are 3, 4, 1.
    const auto pity = TableFrom<SpecData_EventSeasonSkinPity>(R"([
        {"Idx": 1, "GroupIdx": 1, "DrawCount": 200}, {"Idx": 2, "GroupIdx": 1, "DrawCount": 0},
        {"Idx": 3, "GroupIdx": 1, "DrawCount": 50}, {"Idx": 4, "GroupIdx": 1, "DrawCount": 100},
        {"Idx": 5, "GroupIdx": 2, "DrawCount": 30}])");
    std::vector<SpecRow<EventSeasonSkinPityData>> list;
    pity->GetGroupSorted(1, list);
    EXPECT_EQ(Keys(list), (std::vector { 3, 4, 1 }));
    // The interval is the gap between the last two milestones: 200 - 100 = 100.
    EXPECT_EQ(SpecData_EventSeasonSkinPity::GetRepeatInterval(list), 100);
    pity->GetGroupSorted(2, list);
    // With one milestone there is no gap to take, so its own count of 30 repeats.
    EXPECT_EQ(SpecData_EventSeasonSkinPity::GetRepeatInterval(list), 30);
    pity->GetGroupSorted(3, list);
    // No milestones give an interval of 0, so a caller has to check for 0 before dividing by it.
    EXPECT_EQ(SpecData_EventSeasonSkinPity::GetRepeatInterval(list), 0);

    const auto packages = TableFrom<SpecData_EventSeasonSkinPackage>(R"([
        {"Idx": 1, "GroupIdx": 1, "ProductIdx": 800042, "SortOrder": 2},
        {"Idx": 2, "GroupIdx": 1, "ProductIdx": 800041, "SortOrder": 1},
        {"Idx": 3, "GroupIdx": 2, "ProductIdx": 800043, "SortOrder": 1}])");
    std::vector<SpecRow<EventSeasonSkinPackageData>> sold;
    // Packages are ordered by SortOrder, which puts Idx 2 ahead of Idx 1.
    packages->GetGroupSorted(1, sold);
    EXPECT_EQ(Keys(sold), (std::vector { 2, 1 }));
    EXPECT_TRUE(packages->ContainsInGroup(1, 800042));
    // Product 800043 does exist in the table, but under group 2; the check needs both the group
    // and the product to match.
    EXPECT_FALSE(packages->ContainsInGroup(1, 800043)) << "another season's package";
}

TEST(SeasonSkinTables, ShippedSeasonsRunFromDecember2026ToTheEndOf2030WithAnHourBetween)
{
    // Reads the real tables from the source tree, so this test depends on the content files as
    // well as on the code.
    const auto store = SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables");
    const auto schedule = store->GetSpecData<SpecData_EventSeasonSkinSchedule>();
    // The range begins at noon on 1 December 2026 and closes with the start of 2031, matching the
    // end checked on the last row below.
    const int last
        = ExpectASeasonEveryDay(*schedule, DateTime::FromParts(2026, 12, 1, 12, 0, 0), DateTime::FromParts(2031, 1, 1));
    EXPECT_EQ(last, 20) << "one season for each exchange group";
    // Starts at 1 because each row is compared with the one before it. The schedule must therefore
    // be listed in time order and every period must be readable. Each start has to be exactly one
    // hour after the previous end; a longer or shorter break fails and prints the row.
    for (size_t i = 1; i < schedule->datas.size(); ++i) {
        const auto before = schedule->datas[i - 1].TryGetPeriod();
        const auto after = schedule->datas[i].TryGetPeriod();
        EXPECT_EQ(before->second.AddHours(1), after->first) << i;
    }
    // The last season ends at midnight on 1 January 2031, so the whole of 2030 is covered.
    EXPECT_EQ(schedule->datas[schedule->datas.size() - 1].TryGetPeriod()->second, DateTime::FromParts(2031, 1, 1));
}

TEST(SeasonSkinTables, TheContentCheckNamesBrokenSeasonSkinRows)
{
    // The first tables supply what the season rows refer to: reward ranges, currencies, a captain
    // skin, a mission and a product. Season row 0 uses existing groups and has two faults, a
    // second free reward without an amount and Gold, 90002, named as its ticket. Row 1 breaks most
    // of its links. Its groups fail in different ways: gacha group 2 has a row with weight 0, pity
    // group 2 has only a milestone of 0 draws, and mission and exchange group 2 have no rows.
    SpecDataManager store;
    store.SpecDataList({
        TableFrom<SpecData_RewardDef>(R"([{"RewardType": "Currency", "StartAddress": 90001, "EndAddress": 90999},
            {"RewardType": "Item", "StartAddress": 92001, "EndAddress": 92999},
            {"RewardType": "CommanderSkin", "StartAddress": 600001, "EndAddress": 600999}])"),
        TableFrom<SpecData_CurrencyDef>(R"([{"CurrencyIdx": 90002, "CurrencyType": "Gold"},
            {"CurrencyIdx": 90015, "CurrencyType": "SeasonSkinTicket"}])"),
        TableFrom<SpecData_CommanderSkin>(R"([{"Idx": 1, "CommanderSkinIdx": 600007}])"),
        TableFrom<SpecData_MissionDef>(R"([{"MissionIdx": 1001, "MissionType": "Login"}])"),
        TableFrom<SpecData_ProductIAP>(R"([{"ProductIdx": 800041, "ProductId": "tickets"}])"),
        TableFrom<SpecData_EventSeasonSkinSchedule>(R"([
            {"SeasonIdx": 1, "SkinIdx": 600007, "StartDate": "2027-01-01", "EndDate": "2027-02-01",
             "GachaGroupIdx": 1, "PityGroupIdx": 1, "MissionGroupIdx": 1, "ExchangeGroupIdx": 1, "PackageGroupIdx": 1,
             "FreeRewardIndex": [90015, 90002], "FreeRewardAmount": [1], "TicketCurrencyIdx": 90002,
             "TitleColorCode": "ffd34d"},
            {"SeasonIdx": 1, "SkinIdx": 90002, "StartDate": "2027-03-01", "EndDate": "2027-02-01",
             "GachaGroupIdx": 2, "PityGroupIdx": 2, "MissionGroupIdx": 2, "ExchangeGroupIdx": 2, "PackageGroupIdx": 2,
             "FreeRewardIndex": [92101], "FreeRewardAmount": [1], "TitleColorCode": "violet-ish"}])"),
        TableFrom<SpecData_EventSeasonSkinGacha>(
            R"([{"GroupIdx": 1, "RewardIndex": 92101, "RewardAmount": 1, "Weight": 5},
            {"GroupIdx": 2, "RewardIndex": 90002, "RewardAmount": 0, "Weight": 0}])"),
        TableFrom<SpecData_EventSeasonSkinPity>(R"([{"GroupIdx": 1, "DrawCount": 30, "RewardIndex": 600007,
            "RewardAmount": 1}, {"GroupIdx": 2, "DrawCount": 0, "RewardIndex": 90002, "RewardAmount": 1}])"),
        TableFrom<SpecData_EventSeasonSkinMission>(R"([{"Idx": 1, "GroupIdx": 1, "MissionIdx": 1001, "TargetValue": 1,
            "RewardIndex": 90015, "RewardValue": 1}, {"Idx": 1, "GroupIdx": 1, "MissionIdx": 1999, "TargetValue": 0,
            "RewardIndex": 90015, "RewardValue": 1}])"),
        TableFrom<SpecData_EventSeasonSkinPackage>(R"([{"GroupIdx": 1, "ProductIdx": 800041},
            {"GroupIdx": 2, "ProductIdx": 800099}])"),
        TableFrom<SpecData_EventSeasonSkinExchangeShop>(R"([{"Idx": 1, "GroupIdx": 1, "CategoryIndex": 1,
            "CostCurrencyIdx": 90002, "CostAmount": 10, "RewardIndex": [90002], "RewardAmount": [1]}])"),
    });
    // The check runs once over the whole store, since many of these rules compare rows of
    // different tables.
    const std::string problems = Joined(SpecDataRules::Check(store));
    // Item 92101 lies inside the Item range and is still reported, once for the schedule and once
    // for the gacha, so being in a range is not enough for a reward. The two mission rows share
    // Idx 1, and only the second, row 1, is named as the duplicate.
    ExpectProblems(problems,
        {
            "EventSeasonSkinSchedule.json row 0: reward and amount lists differ in length (2 and 1)",
            "EventSeasonSkinSchedule.json row 0: currency 90002 is no SeasonSkinTicket row of CurrencyDef",
            "EventSeasonSkinSchedule.json row 1: season 1 must be above 0 and unique",
            "EventSeasonSkinSchedule.json row 1: the season ends before it starts",
            "EventSeasonSkinSchedule.json row 1: skin 90002 is no captain skin",
            "EventSeasonSkinSchedule.json row 1: gacha group 2 has nothing to draw",
            "EventSeasonSkinSchedule.json row 1: pity group 2 has no milestone",
            "EventSeasonSkinSchedule.json row 1: mission group 2 has no mission",
            "EventSeasonSkinSchedule.json row 1: exchange group 2 sells nothing",
            "EventSeasonSkinSchedule.json row 1: title colour violet-ish is no HTML colour",
            "EventSeasonSkinSchedule.json row 1: item 92101 would be shown and never stored",
            "EventSeasonSkinGacha.json row 0: item 92101 would be shown and never stored",
            "EventSeasonSkinGacha.json row 1: a prize needs a reward and an amount above 0",
            "EventSeasonSkinPity.json row 1: a milestone of 0 draws is never listed",
            "EventSeasonSkinMission.json row 1: Idx 1 is not unique",
            "EventSeasonSkinMission.json row 1: mission 1999 has no row in MissionDef",
            "EventSeasonSkinMission.json row 1: a target of 0 is done before it starts",
            "EventSeasonSkinPackage.json row 1: product 800099 has no row in ProductIAP",
        });
    // Row 0 gives its colour as ffd34d, which must be accepted, while violet-ish in row 1 is
    // reported.
    EXPECT_EQ(problems.find("EventSeasonSkinSchedule.json row 0: title colour"), std::string::npos)
        << "the leading # may be left out";
    // Package group 1 has a row whose product exists in ProductIAP, so season row 0 must get no
    // package problem.
    EXPECT_EQ(problems.find("EventSeasonSkinSchedule.json row 0: package group"), std::string::npos);
}

} // namespace
} // namespace Morvane::Template
