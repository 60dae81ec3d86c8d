/*
 * Checks the special event tables in three ways: small tables filled from JSON text and asked
 * through their own getters, the shipped tables loaded from the content folder, and a store
 * assembled from broken tables and run through the content rules. The getters write into a vector
 * given by the caller, and Keys turns that vector into Idx values so that both membership and
 * order are compared. Failures in the data surface either as pending log reports, which Logged
 * searches, or as lines of text from SpecDataRules.
 */
#include "SourceDir.h"
#include "game/core/RLog.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataRules.h"
#include "game/tables/TableTesting.h"
#include "game/tables/event/SpecData_SpecialEventAttend.h"
#include "game/tables/event/SpecData_SpecialEventGachaJackpotReward.h"
#include "game/tables/event/SpecData_SpecialEventGachaPumpkinTower.h"
#include "game/tables/event/SpecData_SpecialEventGachaPumpkinTowerPity.h"
#include "game/tables/event/SpecData_SpecialEventGachaRoulette.h"
#include "game/tables/event/SpecData_SpecialEventMinigamePumpkinBreaker.h"
#include "game/tables/event/SpecData_SpecialEventMission.h"
#include "game/tables/event/SpecData_SpecialEventMissionReward.h"
#include "game/tables/event/SpecData_SpecialEventPackage.h"
#include "game/tables/event/SpecData_SpecialEventPass.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"
#include "game/tables/lobby/SpecData_MissionDef.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/reward/SpecData_RewardDef.h"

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

// Matches the text anywhere inside a pending report, so the caller gives only the telling part of
// the message. Whichever report is pending can match, so that part should name the case, as the
// season number does below.
bool Logged(std::string_view text)
{
    for (const auto& report : RLog::Reports().Pending())
        if (std::string_view(report.what()).find(text) != std::string_view::npos)
            return true;
    return false;
}

TEST(SpecialEventTables, GroupListsAreRefilledSortedByTheirKeyAndMaximaStartFromZero)
{
    const auto missions = TableFrom<SpecData_SpecialEventMission>(R"([{"Idx": 1, "GroupIdx": 1, "Day": 3},
        {"Idx": 2, "GroupIdx": 2, "Day": 9}, {"Idx": 3, "GroupIdx": 1, "Day": 1}, null,
        {"Idx": 4, "GroupIdx": 1, "Day": 2}, {"Idx": 5, "GroupIdx": 3, "Day": -2}])");
    // Starts with a row of group 2, so that a getter which only appended would leave key 2 in the
    // result.
    std::vector<SpecRow<SpecialEventMissionData>> list { missions->GetData(2) };
    missions->GetGroupSorted(1, list);
    // Group 1 holds days 3, 1 and 2 under keys 1, 3 and 4; sorted by day that is 3, 4, 1.
    EXPECT_EQ(Keys(list), (std::vector { 3, 4, 1 })) << "the old content is cleared; the null row is no row";
    EXPECT_EQ(missions->GetMaxDay(1), 3);
    // The maximum starts from 0, so day -2 cannot lower it. SpecDataMaxIndex behaves otherwise:
    // there a negative first value stays, even below the default.
    EXPECT_EQ(missions->GetMaxDay(3), 0) << "only negative days";
    EXPECT_EQ(missions->GetMaxDay(7), 0) << "no rows";

    const auto track = TableFrom<SpecData_SpecialEventMissionReward>(R"([{"Idx": 1, "GroupIdx": 1, "RewardOrder": 2,
        "Score": 50}, {"Idx": 2, "GroupIdx": 1, "RewardOrder": 1, "Score": 20}])");
    std::vector<SpecRow<SpecialEventMissionRewardData>> rewards;
    track->GetGroupSorted(1, rewards);
    // Key 2 has RewardOrder 1 and so comes before key 1, although it stands later in the table.
    EXPECT_EQ(Keys(rewards), (std::vector { 2, 1 }));
    EXPECT_EQ(track->GetMaxScore(1), 50);

    const auto attend = TableFrom<SpecData_SpecialEventAttend>(R"([{"Idx": 1, "GroupIdx": 1, "Day": 2},
        {"Idx": 2, "GroupIdx": 1, "Day": 1}, {"Idx": 3, "GroupIdx": 1, "Day": 1}, {"Idx": 4, "GroupIdx": 2, "Day": 1}])");
    // Keys 2 and 3 both hold day 1 of group 1. Key 4 holds day 1 as well, but in group 2, so both
    // arguments take part in the match.
    EXPECT_EQ(attend->GetData(1, 1)->Idx, 2) << "the earlier of two rows of one day";
    EXPECT_FALSE(attend->GetData(1, 3));
    EXPECT_EQ(attend->GetMaxDay(1), 2);

    const auto packages = TableFrom<SpecData_SpecialEventPackage>(R"([{"Idx": 1, "GroupIdx": 1, "ProductIdx": 800001,
        "SortOrder": 2}, {"Idx": 2, "GroupIdx": 1, "ProductIdx": 800002, "SortOrder": 1}])");
    std::vector<SpecRow<SpecialEventPackageData>> sold;
    packages->GetGroupSorted(1, sold);
    EXPECT_EQ(Keys(sold), (std::vector { 2, 1 }));
    EXPECT_TRUE(packages->ContainsInGroup(1, 800001));
    // The product is sold in group 1 only; a match on the product alone would wrongly say yes.
    EXPECT_FALSE(packages->ContainsInGroup(2, 800001));

    const auto pass = TableFrom<SpecData_SpecialEventPass>(R"([{"Idx": 1, "GroupIdx": 1, "PassStep": 2, "Score": 10},
        null, {"Idx": 2, "GroupIdx": 1, "PassStep": 1, "Score": 5}, {"Idx": 3, "GroupIdx": 2, "PassStep": 1}])");
    std::vector<SpecRow<SpecialEventPassData>> steps;
    pass->GetGroupSorted(1, steps);
    EXPECT_EQ(Keys(steps), (std::vector { 2, 1 }));
    // steps[1] is key 1, which has PassStep 2 and so sorts second.
    EXPECT_EQ(steps[1]->Score, 10) << "the shared pass fields read";
}

TEST(SpecialEventTables, DrawPoolsKeepTableOrderAndThePityListKeepsCountsOfZero)
{
    const auto tower = TableFrom<SpecData_SpecialEventGachaPumpkinTower>(R"([
        {"Idx": 1, "GroupIdx": 1, "StepIndex": 2, "Weight": 5},
        {"Idx": 2, "GroupIdx": 1, "StepIndex": 1, "Weight": 5, "IsStepUp": true},
        {"Idx": 3, "GroupIdx": 1, "StepIndex": 2, "Weight": 1, "IsMiniJackpot": true, "RewardIndex": 90200},
        {"Idx": 4, "GroupIdx": 2, "StepIndex": 5}])");
    std::vector<SpecRow<SpecialEventGachaPumpkinTowerData>> cells;
    tower->GetStep(1, 2, cells);
    // Step 2 of group 1 holds weights 5 and then 1. They stay in table order, unlike the sorted
    // group lists.
    EXPECT_EQ(Keys(cells), (std::vector { 1, 3 }));
    EXPECT_TRUE(cells[1]->IsMiniJackpot);
    // The highest step comes first in the table and step 1 after it, so the last row seen does not
    // decide the maximum.
    EXPECT_EQ(tower->GetMaxStep(1), 2);
    EXPECT_EQ(tower->GetMaxStep(2), 5);

    const auto pity
        = TableFrom<SpecData_SpecialEventGachaPumpkinTowerPity>(R"([{"Idx": 1, "GroupIdx": 1, "DrawCount": 60},
        {"Idx": 2, "GroupIdx": 1, "DrawCount": 0}, {"Idx": 3, "GroupIdx": 1, "DrawCount": 30}])");
    std::vector<SpecRow<SpecialEventGachaPumpkinTowerPityData>> pities;
    pity->GetGroupSorted(1, pities);
    // Sorted by DrawCount this is 0, 30, 60. The row with 0 is kept, and a reader of the list has
    // to expect it at the front.
    EXPECT_EQ(Keys(pities), (std::vector { 2, 3, 1 }));

    const auto wheel = TableFrom<SpecData_SpecialEventGachaRoulette>(R"([{"Idx": 1, "GroupIdx": 1, "Weight": 30},
        {"Idx": 2, "GroupIdx": 2, "Weight": 7}, {"Idx": 3, "GroupIdx": 1, "Weight": 12}])");
    std::vector<SpecRow<SpecialEventGachaRouletteData>> wedges;
    wheel->GetGroup(1, wedges);
    EXPECT_EQ(Keys(wedges), (std::vector { 1, 3 }));
    // 30 + 12 = 42; the 7 of group 2 must stay out, or a draw over this total could land beyond
    // the group's wedges.
    EXPECT_EQ(wheel->GetTotalWeight(1), 42);

    const auto boxes = TableFrom<SpecData_SpecialEventGachaJackpotReward>(
        R"([{"Idx": 1, "BoxIndex": 90201}, {"Idx": 2, "BoxIndex": 90200}, {"Idx": 3, "BoxIndex": 90201}])");
    std::vector<SpecRow<SpecialEventGachaJackpotRewardData>> box;
    boxes->GetBox(90201, box);
    EXPECT_EQ(Keys(box), (std::vector { 1, 3 }));
}

TEST(SpecialEventTables, TheFirstSeasonHoldingNowWinsAndABadPeriodIsSkippedAndReported)
{
    const auto schedule = TableFrom<SpecData_SpecialEventSchedule>(R"([
        {"Idx": 1, "SeasonIdx": 7, "StartDate": "2027-01-01", "EndDate": "someday"},
        {"Idx": 2, "SeasonIdx": 8, "StartDate": "2027-01-01T09:00:00+09:00", "EndDate": "2027-02-01T00:00:00"},
        {"Idx": 3, "SeasonIdx": 9, "StartDate": "2026-12-01T00:00:00Z", "EndDate": "2027-03-01T00:00:00Z"}])");
    // The moment is exactly the start of season 8, so the start counts as inside. Season 9 holds
    // then too, and season 7 stands first in the table but has an end that is no date.
    EXPECT_EQ(schedule->GetActiveSeason(DateTime::FromParts(2027, 1, 1))->SeasonIdx, 8)
        << "09:00 in Seoul is midnight UTC, and the earlier row wins";
    // The report names the row by its SeasonIdx 7, not by its Idx 1.
    EXPECT_TRUE(Logged("SpecialEventSchedule SeasonIdx=7 기간 포맷 오류 (StartDate/EndDate)"));
    // One second before season 8 starts, only season 9 holds.
    EXPECT_EQ(schedule->GetActiveSeason(DateTime::FromParts(2026, 12, 31, 23, 59, 59))->SeasonIdx, 9);
    EXPECT_EQ(schedule->GetActiveSeason(DateTime::FromParts(2027, 2, 1))->SeasonIdx, 9) << "the end is exclusive";
    // The same rule at the end of season 9: at that very moment it is over, and no other season
    // follows.
    EXPECT_FALSE(schedule->GetActiveSeason(DateTime::FromParts(2027, 3, 1)));
    // The argument is a SeasonIdx: 9 finds the row whose Idx is 3, while 1, which is only an Idx
    // here, finds nothing.
    EXPECT_EQ(schedule->GetSeason(9)->Idx, 3);
    EXPECT_FALSE(schedule->GetSeason(1));
}

TEST(SpecialEventTables, ShippedSeasonsFollowEachOtherFromDecember2026ToTheEndOf2030)
{
    const auto store = SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables");
    const auto schedule = store->GetSpecData<SpecData_SpecialEventSchedule>();
    // Each day is probed at noon, from 1 December 2026 to 31 December 2030, the last noon before
    // the limit. A gap between seasons passes as long as it does not cover a noon.
    ExpectASeasonEveryDay(*schedule, DateTime::FromParts(2026, 12, 1, 12, 0, 0), DateTime::FromParts(2031, 1, 1));
    int gaps = 0;
    // Between two seasons lies a short gap, so that a screen open on the old season closes before the next begins.
    for (size_t i = 1; i < schedule->datas.size(); ++i) {
        const auto before = schedule->datas[i - 1].TryGetPeriod();
        const auto after = schedule->datas[i].TryGetPeriod();
        // The comparison is strict, so seasons that touch or overlap add nothing to the count.
        gaps += before->second < after->first ? 1 : 0;
    }
    // A table of n seasons has n - 1 borders, and each of them must have its gap.
    EXPECT_EQ(gaps, static_cast<int>(schedule->datas.size()) - 1);
}

TEST(SpecialEventTables, TheContentCheckNamesBrokenEventRows)
{
    SpecDataManager store;
    // Each bad value below has its own expected finding. Season 1 uses currency 90002, which is
    // typed Gold and not as event points, names mission group 4 while the missions stand in group
    // 1, and names a product although the list holds no ProductIAP table. Season 2 starts on 20
    // January, before season 1 ends on 1 February.
    store.SpecDataList({
        TableFrom<SpecData_RewardDef>(R"([{"RewardType": "Currency", "StartAddress": 90001, "EndAddress": 90999}])"),
        TableFrom<SpecData_CurrencyDef>(R"([{"CurrencyIdx": 90002, "CurrencyType": "Gold"},
            {"CurrencyIdx": 90032, "CurrencyType": "SpecialEventMissionPoint"},
            {"CurrencyIdx": 90200, "CurrencyType": "SpecialEventGachaMiniJackpot01"}])"),
        TableFrom<SpecData_MissionDef>(R"([{"MissionIdx": 1001, "MissionType": "Login"}])"),
        TableFrom<SpecData_SpecialEventSchedule>(R"([
            {"SeasonIdx": 1, "StartDate": "2027-01-01", "EndDate": "2027-02-01", "MissionCurrencyIdx": 90002,
             "MissionGroupIdx": 4, "GachaType": 2, "GachaGroupIdx": 1, "PassProductId": "nowhere"},
            {"SeasonIdx": 2, "StartDate": "2027-01-20", "EndDate": "2027-03-01", "GachaCurrencyIdx": 90077}])"),
        TableFrom<SpecData_SpecialEventMission>(R"([{"Idx": 1, "GroupIdx": 1, "Day": 0, "MissionIdx": 1001,
            "RewardIndex": [90002], "RewardValue": [1]}, {"Idx": 2, "GroupIdx": 1, "Day": 1, "MissionIdx": 1999,
            "RewardIndex": [90032], "RewardValue": [10]}])"),
        TableFrom<SpecData_SpecialEventAttend>(R"([{"GroupIdx": 1, "Day": 1, "ItemIdx": 90002},
            {"GroupIdx": 1, "Day": 3, "ItemIdx": 90002}])"),
        TableFrom<SpecData_SpecialEventGachaPumpkinTower>(R"([
            {"GroupIdx": 1, "StepIndex": 1, "RewardIndex": 90002, "Weight": 10},
            {"GroupIdx": 1, "StepIndex": 2, "RewardIndex": 90200, "Weight": 10, "IsMiniJackpot": true}])"),
        TableFrom<SpecData_SpecialEventGachaJackpotReward>(
            R"([{"BoxIndex": 90200, "RewardIndex": 90002, "Weight": 0}])"),
        TableFrom<SpecData_SpecialEventMinigamePumpkinBreaker>(
            R"([{"GroupIdx": 1, "RewardIndex": 90002, "Weight": 0}])"),
    });
    // The calendar jumps from day 1 to day 3, so level 2 is missing. The tower has no IsStepUp
    // cell on step 1, and its top step 2 holds only a mini jackpot. The box row and the minigame
    // row have weight 0, so nothing could be drawn from them.
    const std::string problems = Joined(SpecDataRules::Check(store));
    // Each text is searched for within the joined findings, so their order does not matter and
    // further findings do not fail the test. Row numbers count from 0 within the JSON array: row 1
    // is the second row.
    ExpectProblems(problems,
        {
            "SpecialEventSchedule.json row 0: mission currency 90002 does not count as event points",
            "SpecialEventSchedule.json row 0: mission group 4 has no row",
            "SpecialEventSchedule.json row 0: pass product \"nowhere\" has no row in ProductIAP",
            "SpecialEventSchedule.json row 1: currency 90077 has no row in CurrencyDef",
            "SpecialEventSchedule.json: season 2 starts before season 1 ends",
            "SpecialEventMission.json row 0: day 0 never counts",
            "SpecialEventMission.json row 0: a mission must pay event points",
            "SpecialEventMission.json row 1: mission 1999 has no row in MissionDef",
            "SpecialEventAttend.json: calendar 1 has no level 2 (next is 3)",
            "SpecialEventGachaPumpkinTower.json row 1: the top step holds no jackpot box",
            "SpecialEventGachaPumpkinTower.json: group 1 step 1 cannot move up",
            "SpecialEventGachaJackpotReward.json: box 90200 must hold a currency and draw something",
            "SpecialEventMinigamePumpkinBreaker.json row 0: weight 0 must be above 0",
        });
}

} // namespace
} // namespace Morvane::Template
