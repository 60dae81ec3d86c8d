/*
 * Drives lobby models one at a time over an empty save service and checks what a player's day does
 * to them: claims, counters, unlocks and the reset at a new UTC day. A test makes its model with
 * Make, watches the model's events, then passes in fixed times instead of running a clock. Results
 * are read through the getters, through ChangeVersion, which moves with saves, and through
 * events.Take, which empties the log, so an expected list covers the calls since the previous
 * Take.
 */
#include "game/player/ModelTesting.h"
#include "game/player/lobby/UserAttendanceModel.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/lobby/UserDailyBuffModel.h"
#include "game/player/lobby/UserDungeonRecordModel.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/lobby/UserMagicTowerModel.h"
#include "game/player/lobby/UserPatrolModel.h"

namespace Morvane::Template {
namespace {

using Engine::DateTime;
using LobbyModelsTest = Testing::PlayerModelTest;
using Strings = std::vector<std::string>;

TEST_F(LobbyModelsTest, AttendanceOpensAtUtcMidnightAfterAClaimAndStaysClosedOnceAllSevenAreTaken)
{
    auto attendance = Make<UserAttendanceModel>();
    events.Watch(attendance->OnAttendanceChanged, "Changed");
    const DateTime late = DateTime::FromParts(2026, 5, 4, 23, 59);
    attendance->PerformDailyResetIfNeeded(late); // a new player: open at once, saved, no event
    EXPECT_TRUE(attendance->CanClaimToday());
    // Claims at 23:59 on 4 May. Thirty seconds later it is still the same UTC day, so the reset
    // must leave the claim closed; one minute later it is 5 May and the claim opens again.
    attendance->Claim(late);
    attendance->PerformDailyResetIfNeeded(late.AddSeconds(30));
    EXPECT_FALSE(attendance->CanClaimToday());
    attendance->PerformDailyResetIfNeeded(late.AddMinutes(1)); // 00:00 UTC
    EXPECT_TRUE(attendance->CanClaimToday());
    EXPECT_EQ(events.Take(), (Strings { "Changed()", "Changed()" }));

    // No reset runs between these claims, yet they count: one earlier and six here bring
    // _currentDay to 8. The last, with day = 7, is dated 4 May plus 7 days, 11 May.
    for (int day = 2; day <= UserAttendanceModel::MaxDay; ++day)
        attendance->Claim(late.AddDays(day));
    EXPECT_TRUE(attendance->IsAllClaimed());
    EXPECT_TRUE(attendance->IsClaimed(7));
    const int version = attendance->ChangeVersion();
    attendance->PerformDailyResetIfNeeded(late.AddDays(30));
    EXPECT_FALSE(attendance->CanClaimToday());
    EXPECT_EQ(attendance->ChangeVersion(), version + 1); // saved even with nothing changed
    EXPECT_EQ(attendance->ToString(),
        R"({"_currentDay":8,"_lastClaimDate":"2026-05-11T23:59:00+00:00","_canClaimToday":false})");
}

TEST_F(LobbyModelsTest, TheContentDocumentCarriesTheTryCountTwiceAndReadsOnlyItsOwnMember)
{
    auto unlocks = Make<UserContentUnlockModel>();
    events.Watch(unlocks->OnContentUnlocked, "Unlocked");
    // The second call with the same index finds it unlocked already, so there is no second event
    // and no second list entry.
    unlocks->AddUnlocked(3);
    unlocks->AddUnlocked(3);
    unlocks->IncreaseStageTryCount();
    EXPECT_EQ(events.Take(), Strings { "Unlocked(3)" });
    EXPECT_EQ(unlocks->ToString(), R"({"_unlockedContentIndexList":[3],"_stageTryCount":1,"StageTryCount":1})");
    // With 4 and 9 in the text the model must take 4, from _stageTryCount. The text has no index
    // list, so loading also drops the unlocked 3 instead of keeping it.
    unlocks->FromString(R"({"_stageTryCount":4,"StageTryCount":9})");
    EXPECT_EQ(unlocks->StageTryCount(), 4);
    EXPECT_FALSE(unlocks->HasUnlocked(3));
}

TEST_F(LobbyModelsTest, DungeonsClimbOnlyUpwardExceptThroughTheDebugPanel)
{
    auto dungeons = Make<UserDungeonRecordModel>();
    events.Watch(dungeons->OnDungeonRecordChanged, "Record");
    const int version = dungeons->ChangeVersion();
    // The current stage is the one after the highest cleared, capped by the second argument; with
    // nothing cleared that is 1.
    EXPECT_EQ(dungeons->GetCurrentStage(7, 10), 1);
    EXPECT_EQ(dungeons->ChangeVersion(), version); // a first use alone saves nothing
    dungeons->SetStageCleared(7, 5);
    // Lower than the 5 already cleared, so it is ignored without an event. The claimed stage
    // likewise stays at 2 when 1 arrives.
    dungeons->SetStageCleared(7, 3);
    dungeons->SetStageClaimed(7, 2);
    dungeons->SetStageClaimed(7, 1);
    EXPECT_EQ(dungeons->GetClaimedStage(7), 2);
    dungeons->SetStageCleared(7, 10);
    // With 10 cleared the next stage would be 11, which the maximum of 10 holds back. A maximum of
    // 0 means no cap, so the next line gets 11.
    EXPECT_EQ(dungeons->GetCurrentStage(7, 10), 10);
    EXPECT_EQ(dungeons->GetCurrentStage(7, 0), 11);
    // The debug setter may go down, here from 10. It clamps -2 to 0 and raises the event with the
    // clamped value.
    dungeons->Cheat_SetClearedStage(7, -2);
    EXPECT_EQ(dungeons->GetClearedStage(7), 0);
    EXPECT_EQ(events.Take(), (Strings { "Record(7,5)", "Record(7,10)", "Record(7,0)" }));
    // A null document loads as an empty record list, not as a failure.
    dungeons->FromString("null");
    EXPECT_EQ(dungeons->ToString(), "[]");
}

TEST_F(LobbyModelsTest, LobbyRewardTracksKeyTheirDifficultyByNameAndCountersResetOnANewDay)
{
    auto rewards = Make<UserLobbyRewardModel>();
    events.Watch(rewards->OnLastClaimedIndexChanged, "Claim");
    events.Watch(rewards->OnDifficultyBoxDailyChanged, "Box");
    EXPECT_EQ(rewards->GetLastClaimedIndex(EDifficultyLevel::Hard), -1);
    rewards->Claim(EDifficultyLevel::Hard, 4);
    // An index below the claimed 4 leaves it in place and raises nothing, so Claim(3,4) is logged
    // once. The 3 is the number of Hard, since the log writes enums as numbers.
    rewards->Claim(EDifficultyLevel::Hard, 2);
    rewards->AddDifficultyBoxObtained(0);
    rewards->AddDifficultyBoxObtained(2);
    rewards->AddDifficultyBoxAdWatched();
    const DateTime monday = DateTime::FromParts(2026, 3, 2, 10);
    rewards->PerformDailyResetIfNeeded(monday);
    // Still 2 March, so the stored date stays at 10:00 instead of moving to 15:00.
    rewards->PerformDailyResetIfNeeded(monday.AddHours(5));
    EXPECT_EQ(events.Take(), (Strings { "Claim(3,4)", "Box()", "Box()", "Box()" }));
    EXPECT_EQ(rewards->ToString(),
        R"({"_lastClaimedIndices":{"Hard":4},"_difficultyBoxObtainedToday":0,"_difficultyBoxAdWatchedToday":0,)"
        R"("_difficultyBoxLastResetDate":"2026-03-02T10:00:00+00:00"})");
    rewards->FromString(R"({"_lastClaimedIndices":{"normal":1,"3":2}})"); // by name ignoring case, or by number
    EXPECT_EQ(rewards->GetLastClaimedIndex(EDifficultyLevel::Normal), 1);
    EXPECT_EQ(rewards->GetLastClaimedIndex(EDifficultyLevel::Hard), 2);
}

TEST_F(LobbyModelsTest, TheMagicTowerTakesExactlyThreeMissionsAndEachSlotOneClaimAndOneAdReroll)
{
    auto tower = Make<UserMagicTowerModel>();
    events.Watch(tower->OnSlotChanged, "Slot");
    EXPECT_EQ(tower->RemainAdCount(), 3);
    // Both lists must hold three entries. A missing second list is refused just like a short one,
    // and after the refusals nothing has been assigned.
    EXPECT_THROW(tower->AssignDailyMissions({ 1, 2 }, std::vector<int> { 11, 12 }), std::invalid_argument);
    EXPECT_THROW(tower->AssignDailyMissions({ 1, 2, 3 }, std::nullopt), std::invalid_argument);
    EXPECT_THROW(tower->AssignDailyMissions({ 1, 2, 3 }, std::vector<int> { 11 }), std::invalid_argument);
    EXPECT_FALSE(tower->IsMissionAssigned());
    tower->AssignDailyMissions({ 1, 2, 3 }, std::vector<int> { 11, 12, 13 });
    EXPECT_TRUE(tower->IsMissionAssigned());

    tower->ReassignSlotByAd(0, 4, 14, 50); // not claimed yet: nothing
    EXPECT_FALSE(tower->IsMissionUsedToday(14));
    tower->ClaimSlotReward(0);
    // A slot pays once per mission, so a second claim throws. The claim is also what makes the ad
    // reroll available, which gives the slot a new baseline and an unclaimed reward.
    EXPECT_THROW(tower->ClaimSlotReward(0), std::logic_error);
    EXPECT_TRUE(tower->CanAdReset(0));
    tower->ReassignSlotByAd(0, 4, 14, 50);
    EXPECT_EQ(tower->GetSlot(0)->_baselineScore, 50);
    EXPECT_FALSE(tower->GetSlot(0)->_isRewardClaimed);
    tower->ClaimSlotReward(0);
    // Finished takes both the claim and the spent reroll: this slot was claimed, rerolled once and
    // claimed again.
    EXPECT_TRUE(tower->IsSlotFinished(0));
    EXPECT_EQ(tower->RemainAdCount(), 2);
    tower->ReplaceRemovedMission(2, 5, 15, 7);
    // Slots run from 0 to 2. Queries outside that range answer with nothing or false, but a claim
    // throws.
    for (const int outside : { -1, 3 }) {
        EXPECT_FALSE(tower->GetSlot(outside));
        EXPECT_FALSE(tower->CanAdReset(outside));
        EXPECT_THROW(tower->ClaimSlotReward(outside), std::out_of_range);
    }
    // Three raises from the assignment, then claim, reroll and claim on slot 0, then the
    // replacement on slot 2. The refused calls and the early reroll add none.
    EXPECT_EQ(events.Take(), (Strings { "Slot(0)", "Slot(1)", "Slot(2)", "Slot(0)", "Slot(0)", "Slot(0)", "Slot(2)" }));

    // The reset drops the missions and also the memory of what was used today, so 11 counts as
    // unused again.
    tower->PerformDailyResetIfNeeded(DateTime::FromParts(2026, 3, 2));
    EXPECT_FALSE(tower->IsMissionAssigned());
    EXPECT_FALSE(tower->IsMissionUsedToday(11));
}

TEST_F(LobbyModelsTest, DailyBuffsAndFastPatrolsStartOverOnANewUtcDayEvenWhenAlreadyEmpty)
{
    const DateTime monday = DateTime::FromParts(2026, 3, 2, 10);
    auto buffs = Make<UserDailyBuffModel>();
    events.Watch(buffs->OnChanged, "Buffs");
    buffs->PerformDailyResetIfNeeded(DateTime::MinValue()); // an unanchored clock resets nothing
    // Acquiring the same buff twice keeps two entries, so the list counts acquisitions and not
    // distinct buffs.
    buffs->AddAcquiredBuff(8, monday);
    buffs->AddAcquiredBuff(8, monday.AddMinutes(1));
    EXPECT_EQ(buffs->CollectBuffIndices(), (std::vector<int> { 8, 8 }));
    buffs->PerformDailyResetIfNeeded(monday.AddDays(1));
    EXPECT_EQ(buffs->TodayAcquireCount(), 0);
    EXPECT_EQ(buffs->LastAcquireTimeUtc(), DateTime::MinValue());
    buffs->FromString("null");
    EXPECT_EQ(buffs->CollectBuffIndices(), std::vector<int> {});

    auto patrol = Make<UserPatrolModel>();
    events.Watch(patrol->OnFastPatrolCountChanged, "Fast");
    // Stamps the model with today, so that the reset an hour later finds the same UTC day and
    // saves nothing.
    patrol->UpdateLastResetDate(monday);
    const int version = patrol->ChangeVersion();
    patrol->PerformDailyResetIfNeeded(monday.AddHours(1));
    EXPECT_EQ(patrol->ChangeVersion(), version);
    patrol->PerformDailyResetIfNeeded(monday.AddDays(1)); // the count is 0 already: still raised and saved
    // A single reset on a new day moves the version by two, not one.
    EXPECT_EQ(patrol->ChangeVersion(), version + 2);
    EXPECT_EQ(events.Take(), (Strings { "Buffs()", "Buffs()", "Buffs()", "Fast()" }));
}

} // namespace
} // namespace Morvane::Template
