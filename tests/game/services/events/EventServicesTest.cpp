#include "game/core/channels/ToastEventChannel.h"
#include "game/player/event/UserTripleSevenEventModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/mission/UserNewbieSevenMissionModel.h"
#include "game/player/pass/UserHeroSkinPassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/RewardManager.h"
#include "game/services/events/HeroSkinPassManager.h"
#include "game/services/events/NewbieSevenMissionManager.h"
#include "game/services/events/TripleSevenEventManager.h"
#include "game/tables/event/SpecData_EventHeroSkinPassMission.h"
#include "game/tables/event/SpecData_EventNewbieSevenMission.h"
#include "game/tables/event/SpecData_EventNewbieSevenMissionReward.h"
#include "game/tables/event/SpecData_EventTripleSeven.h"
#include "game/tables/lobby/SpecData_MissionDef.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_NewbiSeven.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_NewbiSevenDay.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_TripleSeven.h"

#include <map>
#include <string>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

constexpr int WaveClear = 1042, Login = 1001, Gold = 90002, Gem = 90003, SevenPoint = 90009;
constexpr int NewbiePassProduct = 800031;

/// Counts what the player was granted under each reason label.
class Ledger final : public Engine::Object {
public:
    void Granted(const int&, const int64_t& amount, const int64_t&, const std::string&, const std::string& label)
    {
        if (amount > 0)
            ++grants[label];
    }
    std::map<std::string, int> grants;
};

class ChangeCounter final : public Engine::Object {
public:
    void Changed() { ++changes; }
    int changes = 0;
};

class ToastCounter final : public Engine::Object {
public:
    void Opened(const EToastType& type, const std::string&, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        rewardToasts += type == EToastType::Toast_Reward ? 1 : 0;
    }
    int rewardToasts = 0;
};

/// The live-event services over a new player's models, the shipped tables and a clock the test moves; a restart
/// loads the saved documents into new models and services, as start-up and the title scene do.
class EventServicesTest : public Testing::OutGameFixture {
public:
    void SetUp() override
    {
        OutGameFixture::SetUp();
        SetNow(DateTime::FromParts(2026, 12, 28, 23, 50, 0)); // a Monday, ten minutes before midnight UTC
        StartServices();
    }
    void TearDown() override
    {
        StopServices();
        OutGameFixture::TearDown();
    }

    void StartServices()
    {
        const auto root = Engine::SceneManager::ActiveScene().CreateRoot("events");
        services = root;
        rewards = root->AddComponent<RewardManager>();
        auto rewardsReady = rewards->Initialize(data);
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
        newbie = root->AddComponent<NewbieSevenMissionManager>();
        auto newbieReady = newbie->Initialize(data);
        skinPass = root->AddComponent<HeroSkinPassManager>();
        auto skinPassReady = skinPass->Initialize(data);
        ladder = root->AddComponent<TripleSevenEventManager>();
        auto ladderReady = ladder->Initialize(data);
        ASSERT_TRUE(rewardsReady.IsDone() && newbieReady.IsDone() && skinPassReady.IsDone() && ladderReady.IsDone());
        data->UserCurrencyModel()->OnCurrencyChangedWithSource.Subscribe(ledger.Get(), &Ledger::Granted);
    }
    void StopServices()
    {
        if (services)
            services->Destroy();
        Engine::Object::DestroyPending();
    }
    void Restart()
    {
        const auto documents = SaveDocuments();
        StopServices();
        ReloadUserData();
        StartServices();
        ApplyDocuments(documents);
        newbie->NotifyUserDataLoaded();
        ladder->NotifyUserDataLoaded();
        skinPass->EnsureSeasonApplied();
    }
    /// The clock passes midnight as the time manager reports it.
    void NewDayAt(const DateTime& time)
    {
        SetNow(time);
        clock->DateChanged(time);
        clock->SecondChanged(time);
    }
    void ClearWaves(int waves) { data->UserMissionScoreModel()->AddMissionScore(WaveClear, waves); }
    int Grants(const std::string& label) const
    {
        const auto found = ledger->grants.find(label);
        return found == ledger->grants.end() ? 0 : found->second;
    }
    int GrantsStartingWith(std::string_view prefix) const
    {
        int count = 0;
        for (const auto& [label, grants] : ledger->grants)
            if (label.starts_with(prefix))
                count += grants;
        return count;
    }
    SpecRow<EventNewbieSevenMissionData> Mission(int idx)
    {
        return tables->Manager()->GetSpecData<SpecData_EventNewbieSevenMission>()->Get(idx);
    }
    SpecRow<EventNewbieSevenMissionRewardData> Tier(int order)
    {
        return tables->Manager()->GetSpecData<SpecData_EventNewbieSevenMissionReward>()->GetDataByOrder(order);
    }

    Engine::Owned<Ledger> ledger = Engine::New<Ledger>();
    Engine::Ref<Engine::Node> services;
    Engine::Ref<RewardManager> rewards;
    Engine::Ref<NewbieSevenMissionManager> newbie;
    Engine::Ref<HeroSkinPassManager> skinPass;
    Engine::Ref<TripleSevenEventManager> ladder;
};

TEST_F(EventServicesTest, AClaimTakesTheNextReachedStepAndPaysItWithEveryStepBelow)
{
    // The shipped ladder: 7, 77 and 777 waves.
    EXPECT_EQ(ladder->GetReachableStep(), 0);
    EXPECT_FALSE(ladder->HasClaimableStep());
    ClearWaves(100);
    EXPECT_EQ(ladder->GetProgress(), 100);
    EXPECT_EQ(ladder->GetReachableStep(), 2);
    EXPECT_TRUE(ladder->IsStepClaimable(1));
    EXPECT_TRUE(ladder->IsStepClaimable(2));
    EXPECT_FALSE(ladder->IsStepClaimable(3));
    EXPECT_FALSE(ladder->IsStepClaimable(0));

    const int64_t gold = Held(Gold), gem = Held(Gem);
    ladder->ClaimNextStep();
    EXPECT_TRUE(ladder->IsStepClaimed(1));
    EXPECT_EQ(Held(Gold) - gold, 7000);
    EXPECT_EQ(Held(Gem) - gem, 0);
    ladder->ClaimNextStep();
    EXPECT_TRUE(ladder->IsStepClaimed(2));
    EXPECT_EQ(Held(Gold) - gold, 14000) << "the second claim pays step 1 again";
    EXPECT_EQ(Held(Gem) - gem, 77);
    ladder->ClaimNextStep();
    EXPECT_EQ(Held(Gold) - gold, 14000) << "step 3 is not reached";
    EXPECT_EQ(Grants("TripleSeven_Claim"), 3);
    EXPECT_FALSE(ladder->HasClaimableStep());
    EXPECT_FALSE(ladder->IsAllStepsClaimed());

    // The rewards of the last claim are shown once, as one reward toast.
    const auto toasts = Engine::New<ToastCounter>();
    hub->GetEvent<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &ToastCounter::Opened);
    ladder->ShowPendingClaimEffect();
    ladder->ShowPendingClaimEffect();
    EXPECT_EQ(toasts->rewardToasts, 1);
    EXPECT_TRUE(rewards->GetRewardList().empty());
    EXPECT_EQ(Held(Gold) - gold, 14000) << "showing grants nothing";

    ClearWaves(677);
    ladder->ClaimNextStep();
    EXPECT_TRUE(ladder->IsAllStepsClaimed());
    EXPECT_EQ(Held(Gold) - gold, 21000);
    EXPECT_EQ(Held(Gem) - gem, 77 + 77 + 777);
}

TEST_F(EventServicesTest, TheLadderCountsOnlyFromItsScopeAndTheWalkStopsAtAnUnmetCondition)
{
    // Waves cleared while the count was not open are not counted; the next read opens it.
    data->UserMissionScoreModel()->RemoveScope(std::string(TripleSevenEventManager::SCOPE_KEY));
    ClearWaves(30);
    EXPECT_EQ(ladder->GetProgress(), 0);
    ClearWaves(5);
    EXPECT_EQ(ladder->GetProgress(), 5);
    Rows<SpecData_EventTripleSeven>(R"([{"Idx": 1, "Step": 2, "Condition": 50, "RewardIndex": 90002, "RewardAmount": 1},
        {"Idx": 2, "Step": 1, "Condition": 10, "RewardIndex": 90002, "RewardAmount": 1},
        {"Idx": 3, "Step": 3, "Condition": 20, "RewardIndex": 90002, "RewardAmount": 1}])");
    StopServices();
    StartServices();
    ClearWaves(30);
    EXPECT_EQ(ladder->GetReachableStep(), 1) << "step 3's lower condition is not looked at past step 2";

    Rows<SpecData_EventTripleSeven>("[]");
    StopServices();
    StartServices();
    EXPECT_FALSE(ladder->IsAllStepsClaimed()) << "no steps";
    EXPECT_FALSE(ladder->HasClaimableStep());

    Rows<SpecData_MissionDef>(
        R"([{"Idx": 1, "MissionIdx": 1001, "MissionType": "Login", "LocalKey": "mission_1001"}])");
    Rows<SpecData_EventTripleSeven>(
        R"([{"Idx": 1, "Step": 1, "Condition": 0, "RewardIndex": 90002, "RewardAmount": 1}])");
    StopServices();
    StartServices();
    EXPECT_EQ(ladder->GetProgress(), 0) << "without a wave-clear mission";
    EXPECT_EQ(ladder->GetReachableStep(), 1) << "a step that needs nothing is reached";
}

TEST_F(EventServicesTest, AnEventManagerListensOnceAndOnlyWhileEnabled)
{
    const Engine::Owned<ChangeCounter> counter = Engine::New<ChangeCounter>();
    ladder->OnChanged().Subscribe(counter.Get(), &ChangeCounter::Changed);
    auto again = ladder->Initialize(data);
    ASSERT_TRUE(again.IsDone());
    ClearWaves(1);
    EXPECT_EQ(counter->changes, 1) << "a second binding to the same data does not listen twice";

    ladder->SetEnabled(false);
    ClearWaves(1);
    EXPECT_EQ(counter->changes, 1) << "a disabled manager does not listen";
    ladder->SetEnabled(true);
    ClearWaves(1);
    EXPECT_EQ(counter->changes, 2);
}

TEST_F(EventServicesTest, TheNewcomerDaysFollowUtcMidnightsFromTheFirstValidClock)
{
    const auto model = data->UserNewbieSevenMissionModel();
    ASSERT_TRUE(model->IsActivated());
    EXPECT_EQ(model->FirstActivatedDate(), DateTime::FromParts(2026, 12, 28, 23, 50, 0));
    EXPECT_EQ(newbie->GetEventEndTime(), DateTime::FromParts(2027, 1, 4));
    EXPECT_EQ(newbie->GetUnlockedDay(), 1);

    // Day 5's Login mission counts nothing while days 1 to 4 run.
    const auto dayFiveLogin = Mission(13);
    ASSERT_EQ(dayFiveLogin->Day, 5);
    ASSERT_EQ(dayFiveLogin->MissionIdx, Login);
    data->UserMissionScoreModel()->AddMissionScore(Login, 1);
    EXPECT_EQ(newbie->GetMissionProgress(*Mission(1)), 1);
    EXPECT_EQ(newbie->GetMissionProgress(*dayFiveLogin), 0);

    NewDayAt(DateTime::FromParts(2026, 12, 29));
    EXPECT_EQ(newbie->GetUnlockedDay(), 2);
    EXPECT_TRUE(newbie->IsDayUnlocked(2));
    EXPECT_FALSE(newbie->IsDayUnlocked(3));
    EXPECT_EQ(newbie->GetMissionProgress(*Mission(4)), 0) << "day 2 counts from its own midnight";

    NewDayAt(DateTime::FromParts(2027, 1, 1, 8, 0, 0));
    EXPECT_EQ(newbie->GetUnlockedDay(), 5);
    EXPECT_EQ(newbie->GetMissionProgress(*dayFiveLogin), 0);
    data->UserMissionScoreModel()->AddMissionScore(Login, 1);
    EXPECT_EQ(newbie->GetMissionProgress(*dayFiveLogin), 1);
    EXPECT_FALSE(newbie->IsEventExpired());

    NewDayAt(DateTime::FromParts(2027, 1, 4));
    EXPECT_TRUE(newbie->IsEventExpired()) << "the end is exclusive";
    NewDayAt(DateTime::FromParts(2027, 1, 7, 12, 0, 0));
    EXPECT_EQ(newbie->GetUnlockedDay(), 7) << "ten days on";
    EXPECT_TRUE(newbie->IsMissionClearable(*dayFiveLogin)) << "the end closes nothing already counted";
}

TEST_F(EventServicesTest, EarnedPointsFillTheTrackAndPremiumBoughtLaterOpensEveryReachedTier)
{
    EXPECT_EQ(newbie->GetMaxScore(), 210);
    EXPECT_EQ(newbie->GetPremiumProductId(), "newbie_seven_pass");
    ASSERT_TRUE(Add(SevenPoint, 70));
    ASSERT_TRUE(Add(SevenPoint, -50)) << "spent points stay counted";
    ASSERT_TRUE(Add(Gold, 500));
    EXPECT_EQ(newbie->GetEventScore(), 70);

    EXPECT_TRUE(newbie->IsRewardClaimable(*Tier(1), ENewbieRewardTrack::Normal));
    EXPECT_TRUE(newbie->IsRewardClaimable(*Tier(2), ENewbieRewardTrack::Normal));
    EXPECT_FALSE(newbie->IsRewardClaimable(*Tier(3), ENewbieRewardTrack::Normal));
    EXPECT_FALSE(newbie->IsRewardClaimable(*Tier(1), ENewbieRewardTrack::Premium)) << "not bought";
    newbie->ClaimReward(*Tier(1), ENewbieRewardTrack::Normal);
    newbie->ClaimReward(*Tier(1), ENewbieRewardTrack::Normal);
    newbie->ClaimReward(*Tier(1), ENewbieRewardTrack::Premium);
    EXPECT_EQ(Grants("NewbieSevenMission_1_Track_Normal"), 1);
    EXPECT_EQ(GrantsStartingWith("NewbieSevenMission_1_Track_Premium"), 0);

    const auto counter = Engine::New<ChangeCounter>();
    newbie->OnChanged().Subscribe(counter.Get(), &ChangeCounter::Changed);
    NewDayAt(DateTime::FromParts(2026, 12, 31, 9, 0, 0));
    data->UserIapPurchaseModel()->AddPurchaseRecord(NewbiePassProduct, clock->GetNow());
    EXPECT_TRUE(newbie->IsPremiumPurchased());
    EXPECT_GE(counter->changes, 2) << "the date and the purchase";
    newbie->ClaimReward(*Tier(1), ENewbieRewardTrack::Premium);
    newbie->ClaimReward(*Tier(2), ENewbieRewardTrack::Premium);
    EXPECT_EQ(Grants("NewbieSevenMission_1_Track_Premium"), 1);
    EXPECT_EQ(Grants("NewbieSevenMission_2_Track_Premium"), 1);
    EXPECT_FALSE(newbie->IsRewardClaimable(*Tier(3), ENewbieRewardTrack::Premium));
}

TEST_F(EventServicesTest, EachDayAndEachRewardComesOnceAcrossTheWeekTheMonthAndRestarts)
{
    // Every mission of the unlocked days done and cleared each day, with a restart on some; the ladder climbed as
    // the waves come in.
    const auto missions = tables->Manager()->GetSpecData<SpecData_EventNewbieSevenMission>();
    const DateTime first = DateTime::FromParts(2026, 12, 28);
    const auto doTodaysMissions = [&] {
        for (const auto& row : missions->datas)
            if (row.Day == newbie->GetUnlockedDay())
                data->UserMissionScoreModel()->AddMissionScore(row.MissionIdx, row.TargetValue);
    };
    const auto clearAll = [&] {
        for (const auto& row : missions->datas)
            newbie->ClearMission(row);
    };
    for (int day = 0; day < 12; ++day) {
        if (day > 0)
            NewDayAt(first.AddDays(day).AddHours(9));
        doTodaysMissions();
        clearAll();
        ClearWaves(70);
        ladder->ClaimNextStep();
        if (day % 3 == 1) {
            Restart();
            clearAll();
            ladder->ClaimNextStep();
        }
        EXPECT_EQ(GrantsStartingWith("NewBieSevenMission_"), 2 * 3 * std::min(day + 1, 7)) << day;
    }
    for (const auto& row : missions->datas)
        EXPECT_TRUE(newbie->IsMissionCleared(row.Idx)) << row.Idx;
    // 12 days of 70 waves: 840, past 777 on the last day. Three claims over the restarts, once each: gold; gold and
    // gems; gold and gems.
    EXPECT_EQ(Grants("TripleSeven_Claim"), 1 + 2 + 2);
    EXPECT_TRUE(ladder->IsAllStepsClaimed());
    EXPECT_EQ(newbie->GetEventScore(), 210) << "ten points a mission";
    for (int order = 1; order <= 5; ++order)
        newbie->ClaimReward(*Tier(order), ENewbieRewardTrack::Normal);
    Restart();
    for (int order = 1; order <= 5; ++order)
        newbie->ClaimReward(*Tier(order), ENewbieRewardTrack::Normal);
    EXPECT_EQ(GrantsStartingWith("NewbieSevenMission_"), 5) << "each tier once";
}

TEST_F(EventServicesTest, ASkinPassStepPaysOnceAcrossRestartsAndTheSeasonsEnd)
{
    std::vector<SpecRow<EventHeroSkinPassMissionData>> steps;
    skinPass->GetMissions(steps);
    ASSERT_FALSE(steps.empty());
    data->UserMissionScoreModel()->AddMissionScore(Login, 1);
    data->UserIapPurchaseModel()->AddPurchaseRecord(800040, clock->GetNow());
    skinPass->ClaimReward(*steps[0], EPassRewardTrack::Normal);
    Restart();
    skinPass->ClaimReward(*steps[0], EPassRewardTrack::Normal);
    skinPass->ClaimReward(*steps[0], EPassRewardTrack::Premium);
    EXPECT_TRUE(skinPass->IsStepUnlocked(2)) << "the step scopes survive the restart";
    Restart();
    skinPass->ClaimReward(*steps[0], EPassRewardTrack::Premium);
    EXPECT_EQ(Grants("HeroSkinPass_2_Step1_Normal"), 1);
    EXPECT_EQ(Grants("HeroSkinPass_2_Step1_Premium"), 1);

    // Past the season's end, also after a restart, nothing is claimable and the stored season stays.
    NewDayAt(DateTime::FromParts(2027, 3, 1, 0, 0, 1));
    EXPECT_FALSE(skinPass->IsEventActive());
    Restart();
    EXPECT_FALSE(skinPass->IsEventActive());
    data->UserMissionScoreModel()->AddMissionScore(1042, 100);
    skinPass->ClaimReward(*steps[1], EPassRewardTrack::Normal);
    EXPECT_EQ(GrantsStartingWith("HeroSkinPass_"), 2);
    EXPECT_EQ(data->UserHeroSkinPassModel()->SeasonIdx(), 2);
}

TEST_F(EventServicesTest, TheEventBadgesLightWhileSomethingCanBeClaimed)
{
    GlobalServiceLocator::Instance().Register<ITripleSevenEventService>(
        static_cast<ITripleSevenEventService*>(ladder.Get()));
    GlobalServiceLocator::Instance().Register<INewbieSevenMissionService>(
        static_cast<INewbieSevenMissionService*>(newbie.Get()));
    const auto ladderBadge = Engine::New<RedDotData_TripleSeven>();
    const auto dayOneBadge = Engine::New<RedDotData_NewbiSevenDay>();
    const auto trackBadge = Engine::New<RedDotData_NewbiSeven>();
    ladderBadge->ServiceInitialize();
    dayOneBadge->ServiceInitialize();
    trackBadge->ServiceInitialize();
    EXPECT_FALSE(ladderBadge->IsNotice());
    EXPECT_FALSE(dayOneBadge->IsNotice());

    ClearWaves(7);
    EXPECT_TRUE(ladderBadge->IsNotice());
    ladder->ClaimNextStep();
    EXPECT_FALSE(ladderBadge->IsNotice());

    data->UserMissionScoreModel()->AddMissionScore(Login, 1);
    EXPECT_TRUE(dayOneBadge->IsNotice());
    EXPECT_FALSE(trackBadge->IsNotice());
    newbie->ClearMission(*Mission(1));
    EXPECT_FALSE(dayOneBadge->IsNotice());
    for (int idx = 2; idx <= 3; ++idx) {
        const auto row = Mission(idx);
        data->UserMissionScoreModel()->AddMissionScore(row->MissionIdx, row->TargetValue);
        newbie->ClearMission(*row);
    }
    EXPECT_TRUE(trackBadge->IsNotice()) << "30 points reach the first tier";
    newbie->ClaimReward(*Tier(1), ENewbieRewardTrack::Normal);
    EXPECT_FALSE(trackBadge->IsNotice());
}

} // namespace
} // namespace Morvane::Template
