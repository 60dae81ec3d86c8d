/*
 * Checks how game events turn into mission scores, over real player data and tables. A test raises
 * an event on the hub, changes a model or calls a Notify method; the manager adds to the score
 * model, which Total and Daily read back. The clock decides when daily and weekly scores start
 * over, and the match phase marks where per-match counts begin and end. Both the phase and the
 * balance-test flag are static, so TearDown resets them.
 */
#include "game/services/missions/MissionManager.h"

#include "engine/base/BaseFixture.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/StageEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/mission/UserDailyMissionModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInfoModel.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

constexpr int Energy = 90001, MissionPoint = 90007;

class MissionManagerTest : public Engine::Testing::BaseFixture, protected Testing::UserDataSetupWithTables {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The hub has to exist before the player data loads and before the clock can be taken from
        // it.
        hub = Testing::AddGameEventHub();
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        auto loading = StartNewPlayer(folder / "device", data);
        // One tick is enough to finish the loading, which the next line makes a condition of the
        // test.
        Tick();
        ASSERT_TRUE(loading.IsDone());
        clock = hub->GetEvent<TimeEventChannel>();
        SetNow("2026-12-28T10:00:00Z"); // a Monday
        missions = Engine::SceneManager::ActiveScene().CreateRoot("missions")->AddComponent<MissionManager>();
        // The manager starts only after the clock is set, so its first day and week are those of
        // that Monday.
        auto initializing = missions->Initialize(data);
        ASSERT_TRUE(initializing.IsDone());
        scores = data->UserMissionScoreModel();
        defs = tables->Manager()->GetSpecData<SpecData_MissionDef>();
    }
    void TearDown() override
    {
        // Left on, this flag would keep stage missions from counting in the next test.
        BalanceTestMatchSession::IsActive = false;
        MatchPhaseTracker::Reset();
        GlobalServiceLocator::Instance().Unregister<ISpecDataService>();
        Engine::Testing::UnloadScenes();
        BaseFixture::TearDown();
        // The folder goes after the scene, which holds the user data.
        dataFolder.reset();
    }
    // The text has to be a valid ISO time, because the parsed optional is dereferenced directly.
    void SetNow(const char* iso) { clock->SetClock(*Engine::DateTime::ParseIso(iso)); }
    // Scores are kept under the table's mission index, not under the enum value.
    int Mission(EMissionType type) const { return defs->ConvertType(type); }
    int Total(EMissionType type) { return scores->GetMissionTotalScore(Mission(type)); }
    int Daily(EMissionType type) { return scores->GetMissionDailyScore(Mission(type)); }

    Engine::Testing::TemporaryFolder folder;
    Engine::Ref<EventHub> hub;
    Engine::Ref<TimeEventChannel> clock;
    Engine::Ref<UserDataManager> data;
    Engine::Ref<MissionManager> missions;
    Engine::Ref<UserMissionScoreModel> scores;
    std::shared_ptr<SpecData_MissionDef> defs;
};

TEST_F(MissionManagerTest, LoginCountsOnceADayAndAScopeOpenedLaterStillGetsIt)
{
    missions->AccumulateLoginScore();
    missions->AccumulateLoginScore();
    EXPECT_EQ(Total(EMissionType::Login), 1);
    // The scope opens after the login was counted, yet starts with that day's login in it.
    scores->OpenScope("event_1", *Engine::DateTime::ParseIso("2027-01-10T00:00:00Z"));
    EXPECT_EQ(scores->GetScopeScore("event_1", Mission(EMissionType::Login)), 1);
    // One second past midnight UTC is a new day: the total grows to 2 while the daily score starts
    // over at 1.
    SetNow("2026-12-29T00:00:01Z");
    missions->AccumulateLoginScore();
    EXPECT_EQ(Total(EMissionType::Login), 2);
    EXPECT_EQ(Daily(EMissionType::Login), 1);
}

TEST_F(MissionManagerTest, SpendingCountsByCurrencyAndMissionPointsFeedBothTiers)
{
    const auto currency = data->UserCurrencyModel();
    // Of these changes the spend of 150 is the one that scores: neither the gain of 200 nor the
    // drop made by SetCurrencyAmount counts.
    currency->TryAddCurrencyAmount(Energy, 200, "Test", __FILE__);
    currency->TryAddCurrencyAmount(Energy, -150, "Test", __FILE__);
    currency->SetCurrencyAmount(Energy, 10, "Test", __FILE__);
    EXPECT_EQ(Total(EMissionType::UseEnergy), 150) << "setting an amount directly counts nothing";
    // Here it is the gain that counts, and the same 30 points go to the daily and the weekly
    // track.
    currency->TryAddCurrencyAmount(MissionPoint, 30, "Test", __FILE__);
    EXPECT_EQ(missions->GetMissionRewardScore(EMissionPeriodType::Daily), 30);
    EXPECT_EQ(missions->GetMissionRewardScore(EMissionPeriodType::Weekly), 30);

    const auto tiers = tables->Manager()->GetSpecData<SpecData_MissionReward>();
    const MissionRewardData& first = tiers->datas[0];
    // The claim below makes sense only if 30 points reach the table's first tier.
    ASSERT_LE(first.Score, 30);
    EXPECT_TRUE(missions->CheckMissionReward(&first));
    missions->ClaimMissionReward(first.MissionPeriodType, first.RewardOrder);
    EXPECT_TRUE(missions->IsMissionRewardClaimed(first.MissionPeriodType, first.RewardOrder));
    EXPECT_FALSE(missions->CheckMissionReward(&first)) << "a claimed tier is done";

    // The next Monday clears the day's and the week's tracks together.
    SetNow("2027-01-04T00:00:00Z");
    // The tracks are read after a mission call on the new date, not straight after the clock
    // change. The claim is forgotten along with the points, so the tier can be earned again.
    missions->AccumulateLoginScore();
    EXPECT_EQ(missions->GetMissionRewardScore(EMissionPeriodType::Daily), 0);
    EXPECT_EQ(missions->GetMissionRewardScore(EMissionPeriodType::Weekly), 0);
    EXPECT_FALSE(missions->IsMissionRewardClaimed(first.MissionPeriodType, first.RewardOrder));
}

TEST_F(MissionManagerTest, PerMatchCountsKeepTheBestMatchAndABalanceTestCountsNothing)
{
    MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    for (int i = 0; i < 3; ++i)
        missions->NotifySpellMerged();
    MatchPhaseTracker::SetPhase(EMatchPhase::Result);
    MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    missions->NotifySpellMerged();
    missions->NotifySpellMerged();
    MatchPhaseTracker::SetPhase(EMatchPhase::Result);
    // The matches had 3 and 2 merges. The daily score is the better match, so it is 3 and not the
    // sum of 5.
    EXPECT_EQ(Daily(EMissionType::MergeSpellInOneGame), 3);

    BalanceTestMatchSession::IsActive = true;
    hub->GetEvent<StageEventChannel>()->StageStart(1);
    data->UserInfoModel()->SetLevel(7);
    EXPECT_EQ(Total(EMissionType::TryStage), 0);
    // The level score is set to the level itself, 7, rather than raised by one per change.
    EXPECT_EQ(Total(EMissionType::PlayerLevel), 7) << "the level is set even in a balance test";
}

TEST_F(MissionManagerTest, AchievementsCountStreaksClearsAndFailures)
{
    constexpr int Mythic = 6, Legend = 5;
    const auto gamble = [&](bool won, int grade) {
        missions->NotifyAchievement(won ? EAchievementEvent::GambleSucceeded : EAchievementEvent::GambleFailed, grade);
    };
    // Mythic results run win, win, fail, win, win, so the streak stands at 2 before the check. The
    // Legend win does not add to it and the Legend failure does not break it; the next mythic win
    // makes 3.
    gamble(true, Mythic);
    gamble(true, Mythic);
    gamble(false, Mythic);
    gamble(true, Mythic);
    gamble(true, Legend);
    gamble(false, Legend);
    gamble(true, Mythic);
    EXPECT_EQ(Total(EMissionType::MythicAlchemyStreak3), 0) << "the failed mythic gamble broke the streak";
    gamble(true, Mythic);
    EXPECT_EQ(Total(EMissionType::MythicAlchemyStreak3), 1);
    // Failures count whatever the grade: one mythic and one Legend.
    EXPECT_EQ(Total(EMissionType::AlchemyFail), 2);

    missions->NotifyStageResult(true, EDifficultyLevel::Hard, EGameEndReason::Victory, 1, 1, false);
    EXPECT_EQ(Total(EMissionType::ClearHardOneLife), 1);
    // This total is a set of difficulty bits, not a count. Hard alone gives 2; Normal and Hell
    // fill it to 7, and the second Normal clear below leaves it there.
    EXPECT_EQ(Total(EMissionType::NoDamageClearAllDiff), 2);
    missions->NotifyStageResult(true, EDifficultyLevel::Normal, EGameEndReason::Victory, 3, 3, true);
    missions->NotifyStageResult(true, EDifficultyLevel::Hell, EGameEndReason::Victory, 3, 3, false);
    missions->NotifyStageResult(true, EDifficultyLevel::Normal, EGameEndReason::Victory, 3, 3, false);
    EXPECT_EQ(Total(EMissionType::NoDamageClearAllDiff), 7);
    EXPECT_EQ(Total(EMissionType::ClearNightmare), 1);
    // Of the four wins, one passed true as its last argument.
    EXPECT_EQ(Total(EMissionType::PlayFriendMatch), 1);
    // Neither a reconnect timeout nor a tutorial loss is a stage failure; the ordinary loss after
    // them is the first to count.
    missions->NotifyStageResult(false, EDifficultyLevel::Normal, EGameEndReason::ReconnectTimeout, 0, 3, false);
    missions->NotifyStageResult(false, EDifficultyLevel::Tutorial, EGameEndReason::GameConditionLost, 0, 3, false);
    EXPECT_EQ(Total(EMissionType::StageFail), 0);
    missions->NotifyStageResult(false, EDifficultyLevel::Normal, EGameEndReason::GameConditionLost, 0, 3, false);
    EXPECT_EQ(Total(EMissionType::StageFail), 1);
}

TEST_F(MissionManagerTest, HeroSummonsCountTheirHeroAndThePerMatchAchievements)
{
    EXPECT_EQ(missions->HeroSummonMissionMap().size(), 19u);
    const auto player = hub->GetEvent<PlayerEventChannel>();
    MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    // Nine different heroes, then 20100 three more times: 12 summons in all, 4 of them 20100. That
    // reaches the mission for 12 summons but stays one short of ten different heroes.
    const int heroes[] = { 20100, 20200, 20300, 20400, 20500, 20600, 20700, 20800, 20900 };
    for (const int hero : heroes)
        player->OnSpawnHero.Raise(hero);
    for (int i = 0; i < 3; ++i)
        player->OnSpawnHero.Raise(20100);
    MatchPhaseTracker::SetPhase(EMatchPhase::Result);
    EXPECT_EQ(Total(EMissionType::Summon_20100), 4);
    EXPECT_EQ(Total(EMissionType::SummonHeroTotal), 12);
    EXPECT_EQ(Total(EMissionType::GameSummonHero12), 1);
    EXPECT_EQ(Total(EMissionType::GameDistinctHero10), 0) << "nine roots only";
    EXPECT_EQ(Daily(EMissionType::SummonHeroInOneGame), 12);

    // A hero without a summon mission counts only the general counters.
    MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    player->OnSpawnHero.Raise(99999);
    EXPECT_EQ(Total(EMissionType::SummonHeroTotal), 13);
    // The per-match count began again at zero with the new match. Had it carried on, this would
    // read 13.
    EXPECT_EQ(Daily(EMissionType::SummonHeroInOneGame), 12) << "this match's one summon beats no best";
}

} // namespace
} // namespace Morvane::Template
