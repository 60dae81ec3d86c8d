/*
 * Checks that mission scores, mission rewards and passes count, save and reset as days, weeks and
 * seasons change. Models are built by hand over one save service, while the game's clock comes
 * from the event hub and starts invalid; a test that needs a running time calls SetClock, and the
 * others pass dates in. OnDataLoaded is called by hand, because it is the step that prunes closed
 * scopes, starts the newcomer event and takes over the legacy preference. Saves are measured as
 * differences in ChangeVersion.
 */
#include "engine/base/BaseFixture.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/ModelTesting.h"
#include "game/player/mission/UserDailyMissionModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/mission/UserNewbieSevenMissionModel.h"
#include "game/player/pass/UserDungeonRetakePassModel.h"
#include "game/player/pass/UserHeroSkinPassModel.h"
#include "game/player/pass/UserMagicPassModel.h"
#include "game/player/pass/UserPvPPassModel.h"

namespace Morvane::Template {
namespace {

using Engine::DateTime;
using Strings = std::vector<std::string>;

/// Mission and pass models over the game's clock, not anchored until a test says so.
class MissionAndPassModelsTest : public Engine::Testing::BaseFixture {
protected:
    // The order matters at the end: the clock is an event of the hub, so it can be fetched only
    // once the hub exists. Making it invalid gives the tests the same start, with no known time.
    void SetUp() override
    {
        BaseFixture::SetUp();
        dataFolder.emplace(folder / "device");
        hub = Testing::AddGameEventHub();
        clock = hub->GetEvent<TimeEventChannel>();
        clock->SetInvalid();
    }
    // Scenes are unloaded while the data folder still exists; then the folder is closed and the
    // base finishes.
    void TearDown() override
    {
        Engine::Testing::UnloadScenes();
        dataFolder.reset();
        BaseFixture::TearDown();
    }
    // The fixture owns the save service and the model gets a reference to it. Models held as
    // locals of a test are destroyed before the fixture, so the reference outlasts them.
    template <typename Model> Engine::Owned<Model> Make()
    {
        return Engine::New<Model>(Engine::Ref<ISaveService>(saveService));
    }

    const DateTime monday = DateTime::FromParts(2026, 3, 2, 10);
    // Declared ahead of dataFolder, so it is destroyed after it; the device directory lies inside
    // this folder.
    Engine::Testing::TemporaryFolder folder;
    std::optional<Engine::DataFolder> dataFolder;
    Engine::Ref<EventHub> hub;
    Engine::Ref<TimeEventChannel> clock;
    Engine::Owned<SaveManager> saveService = Engine::New<SaveManager>();
    Testing::ModelEventLog events;
};

TEST_F(MissionAndPassModelsTest, ScopesCountOnlyWhileOpenAndEveryBucketIsOpenWithoutAClock)
{
    auto scores = Make<UserMissionScoreModel>();
    // Scored before a scope is open: it counts for the day and the total, but not for pass_1.
    scores->AddMissionScore(1, 5);
    scores->OpenScope("pass_1", monday.AddDays(1)); // no clock: open
    scores->AddMissionScore(1, 2);
    EXPECT_EQ(scores->GetScopeScore("pass_1", 1), 2); // only what came after the opening
    // Lifts the scope to the whole day's score, 5 + 2 = 7. It does not add that 7 to the 2 already
    // there.
    scores->ReflectDailyScoreToScopes(1);
    EXPECT_EQ(scores->GetScopeScore("pass_1", 1), 7);
    const int version = scores->ChangeVersion();
    scores->OpenScope("pass_1", monday.AddDays(9)); // kept as it is
    EXPECT_EQ(scores->ChangeVersion(), version);

    clock->SetClock(monday.AddDays(1)); // the bucket's expiry: closed
    // Reaches the total, 5 + 2 + 10 = 17, while the closed scope stays at 7.
    scores->AddMissionScore(1, 10);
    EXPECT_EQ(scores->GetScopeScore("pass_1", 1), 7);
    scores->RecordBestScore(1, 3); // no better: the event and the save all the same
    EXPECT_EQ(scores->GetMissionTotalScore(1), 17);
    // Empties the daily score but leaves the total, which runs on across days.
    scores->PerformDailyResetIfNeeded(monday.AddDays(1));
    EXPECT_EQ(scores->GetMissionDailyScore(1), 0);
    EXPECT_EQ(scores->GetMissionTotalScore(1), 17);

    scores->FromString(scores->ToString());
    scores->OnDataLoaded(); // prunes the closed bucket
    // A scope that has been pruned reads as 0, not as an error.
    EXPECT_EQ(scores->GetScopeScore("pass_1", 1), 0);
    EXPECT_NE(scores->ToString().find(R"("_scopeList":[],"_lastLastResetDate":"2026-03-03T10:00:00+00:00")"),
        std::string::npos)
        << scores->ToString();
}

TEST_F(MissionAndPassModelsTest, DeferredScoresSaveOnceWhenTheMatchEnds)
{
    auto scores = Make<UserMissionScoreModel>();
    events.Watch(scores->OnMissionScoreChanged, "Score");
    const int version = scores->ChangeVersion();
    scores->SetDeferredSave(true);
    // Deferring holds back the save alone: ten points raise ten events while the version stands
    // still.
    for (int i = 0; i < 10; ++i)
        scores->AddMissionScore(4, 1);
    EXPECT_EQ(scores->ChangeVersion(), version);
    // Leaving the deferred state writes the waiting change once. The second call finds nothing
    // waiting and leaves the version alone.
    scores->SetDeferredSave(false);
    scores->SetDeferredSave(false);
    EXPECT_EQ(scores->ChangeVersion(), version + 1);
    EXPECT_EQ(events.Take().size(), 10u);
}

TEST_F(MissionAndPassModelsTest, DailyMissionsResetTheirDayAndWeekApart)
{
    auto missions = Make<UserDailyMissionModel>();
    events.Watch(missions->OnMissionRewardChanged, "Reward");
    missions->PerformDailyResetIfNeeded(monday); // a new player resets both at once
    missions->SetMissionClear(3);
    missions->AddRewardScore(0);
    // A reward score goes to the day and the week at once, which is why the new day below clears
    // one 20 and leaves the other.
    missions->AddRewardScore(20);
    missions->ClaimReward(EMissionPeriodType::Daily, 1);
    missions->ClaimReward(EMissionPeriodType::Daily, 1);
    missions->ClaimReward(EMissionPeriodType::Weekly, 1);
    EXPECT_EQ(events.Take(), (Strings { "Reward()", "Reward()", "Reward()", "Reward()", "Reward()" }));
    EXPECT_EQ(missions->GetRewardScore(EMissionPeriodType::None), 20); // any other period is the week

    missions->PerformDailyResetIfNeeded(monday.AddDays(1)); // a new day in the same week
    EXPECT_FALSE(missions->GetMissionClear(3));
    EXPECT_EQ(missions->GetRewardScore(EMissionPeriodType::Daily), 0);
    EXPECT_EQ(missions->GetRewardScore(EMissionPeriodType::Weekly), 20);
    EXPECT_TRUE(missions->IsRewardClaimed(EMissionPeriodType::Weekly, 1));
    EXPECT_FALSE(missions->IsRewardClaimed(EMissionPeriodType::Daily, 1));
    // Seven days after the first Monday is the next one, 9 March, so a new week has begun and the
    // weekly claim goes too.
    missions->PerformDailyResetIfNeeded(monday.AddDays(7));
    EXPECT_FALSE(missions->IsRewardClaimed(EMissionPeriodType::Weekly, 1));
    EXPECT_EQ(events.Take(), (Strings { "Reward()", "Reward()" }));
}

TEST_F(MissionAndPassModelsTest, TheNewcomerEventStartsAtTheFirstLoadWithAClock)
{
    auto newbie = Make<UserNewbieSevenMissionModel>();
    // Without a clock there is no date to store, so this load must leave the event unstarted; the
    // same call starts it once the clock is set.
    newbie->OnDataLoaded();
    EXPECT_FALSE(newbie->IsActivated());
    clock->SetClock(monday);
    newbie->OnDataLoaded();
    EXPECT_EQ(newbie->FirstActivatedDate(), monday);
    // The first date is kept: activating three days later must not move the start of the event.
    newbie->ActivateIfNeeded(monday.AddDays(3));
    EXPECT_EQ(newbie->FirstActivatedDate(), monday);
    newbie->ClaimReward(2, ENewbieRewardTrack::Premium);
    // The same order and track claimed twice is stored once, and the Normal track of order 2 stays
    // unclaimed.
    newbie->ClaimReward(2, ENewbieRewardTrack::Premium);
    EXPECT_FALSE(newbie->IsRewardClaimed(2, ENewbieRewardTrack::Normal));
    EXPECT_EQ(newbie->ToString(),
        R"({"_eventScore":0,"_claimedRewards":[{"_rewardOrder":2,"_track":1}],"_clearedMissionDataIdxList":[],)"
        R"("_firstActivatedDate":"2026-03-02T10:00:00+00:00"})");
}

TEST_F(MissionAndPassModelsTest, APvPPassStartsANewSeasonOnlyFromAStoredOneAndIgnoresAMissingScore)
{
    // One row per way a rank can arrive. A storedSeason of 0 means a model with no document
    // loaded, newSeason is the expected return value, and saved tells whether the version must
    // move.
    struct Case {
        int storedSeason;
        std::optional<int64_t> score;
        bool newSeason;
        int wantSeason;
        int64_t wantScore;
        bool saved;
    };
    const DateTime since = monday;
    // The applied season is 3 in every row. Stored 2 starts a new season with score 0. No stored
    // season adopts 3, which is saved but not reported as new. Stored 4 also ends at 3, with the
    // given 50, and does not count as new. Within season 3 a missing score or an equal 100 saves
    // nothing, while 250 replaces 100.
    for (const Case c : { Case { 3, std::nullopt, false, 3, 100, false }, Case { 2, std::nullopt, true, 3, 0, true },
             Case { 0, std::nullopt, false, 3, 0, true }, Case { 3, 100, false, 3, 100, false },
             Case { 3, 250, false, 3, 250, true }, Case { 4, 50, false, 3, 50, true } }) {
        auto pass = Make<UserPvPPassModel>();
        if (c.storedSeason > 0)
            pass->FromString(R"({"_season":)" + std::to_string(c.storedSeason) + R"(,"_seasonScore":100,)"
                + R"("_scoreBaseline":40,"_claimedRewards":[{"_passStep":1,"_track":0}]})");
        // Read after the document is loaded, so that only ApplyRank can account for a difference.
        const int version = pass->ChangeVersion();
        EXPECT_EQ(pass->ApplyRank(3, c.score, since), c.newSeason) << c.storedSeason;
        EXPECT_EQ(pass->Season(), c.wantSeason) << c.storedSeason;
        EXPECT_EQ(pass->SeasonScore(), c.wantScore) << c.storedSeason;
        EXPECT_EQ(pass->ChangeVersion() != version, c.saved) << c.storedSeason;
        // A new season must also drop the stored claim and restart the premium period at the given
        // time.
        if (c.newSeason) {
            EXPECT_TRUE(pass->GetClaimedRewards().empty());
            EXPECT_EQ(pass->PremiumSinceUtc(), since);
        }
    }
    EXPECT_FALSE(Make<UserPvPPassModel>()->ApplyRank(0, 10, since));

    auto pass = Make<UserPvPPassModel>();
    pass->ApplyRank(1, 30, since);
    // The baseline of 50 lies above the season score of 30, so the difference of -20 is held at 0.
    pass->ResetByAllClaimed(50, since);
    EXPECT_EQ(pass->PassScore(), 0); // never negative
    EXPECT_EQ(pass->PremiumSinceUtc(), since);
    // The first load takes season 4 from the preferences into the model. Once 6 has been marked as
    // seen, a lower legacy value of 2 must not pull it back on the next load.
    Engine::DataFolder::Current().Preferences().SetInt(UserPvPPassModel::LegacyResultSeasonKey, 4);
    pass->OnDataLoaded();
    EXPECT_EQ(pass->LastSeenResultSeason(), 4);
    pass->MarkResultSeen(0);
    pass->MarkResultSeen(6);
    Engine::DataFolder::Current().Preferences().SetInt(UserPvPPassModel::LegacyResultSeasonKey, 2);
    pass->OnDataLoaded();
    EXPECT_EQ(pass->LastSeenResultSeason(), 6);
}

TEST_F(MissionAndPassModelsTest, PassClaimsAreOnePerStepAndTrackAndASeasonOrPeriodChangeDropsThem)
{
    auto magic = Make<UserMagicPassModel>();
    events.Watch(magic->OnChanged, "Magic");
    EXPECT_FALSE(magic->HasEndDate());
    // 09:00 at an offset of 540 minutes is 00:00 UTC, and the date is kept with offset 0.
    magic->SetEndDate(DateTime::FromParts(2026, 4, 1, 9, 0, 0, 0, 9 * 60));
    EXPECT_EQ(magic->EndDate(), DateTime::FromParts(2026, 4, 1, 0));
    EXPECT_EQ(magic->EndDate().OffsetMinutes(), 0);
    const int version = magic->ChangeVersion();
    magic->ClaimReward(1, EPassRewardTrack::Normal);
    // A repeated claim still saves, hence three version steps, but one entry per step and track is
    // kept, hence two rewards.
    magic->ClaimReward(1, EPassRewardTrack::Normal);
    magic->ClaimReward(1, EPassRewardTrack::Middle);
    EXPECT_EQ(magic->ChangeVersion(), version + 3);
    EXPECT_EQ(magic->GetClaimedRewards().size(), 2u);
    // A reset replaces the whole period: a new end date, new baselines of 70 and 1, and an empty
    // claim list.
    magic->ResetPass(70, 1, monday.AddDays(30));
    EXPECT_FALSE(magic->IsRewardClaimed(1, EPassRewardTrack::Normal));
    EXPECT_EQ(events.Take(), (Strings { "Magic()", "Magic()", "Magic()", "Magic()" }));
    EXPECT_EQ(magic->ToString(),
        R"({"_endDateTicksUtc":)" + std::to_string(monday.AddDays(30).UtcTicks())
            + R"(,"_scoreBaseline":70,"_premiumCountBaseline":1,"_claimedRewards":[]})");

    auto skinPass = Make<UserHeroSkinPassModel>();
    skinPass->ApplySeason(2);
    skinPass->ClaimReward(3, EPassRewardTrack::Premium);
    // Applying the season already in force must keep its claims; the change to 3 is what drops
    // them.
    skinPass->ApplySeason(2);
    EXPECT_TRUE(skinPass->IsRewardClaimed(3, EPassRewardTrack::Premium));
    skinPass->ApplySeason(3);
    EXPECT_FALSE(skinPass->IsRewardClaimed(3, EPassRewardTrack::Premium));

    auto retake = Make<UserDungeonRetakePassModel>();
    retake->ClaimReward(1, EPassRewardTrack::Normal);
    // This pass stores no end date, so its reset takes just the two baselines.
    retake->ResetPass(12, 2);
    EXPECT_EQ(retake->ToString(), R"({"_scoreBaseline":12,"_premiumCountBaseline":2,"_claimedRewards":[]})");
}

} // namespace
} // namespace Morvane::Template
