/*
 * Drives a HeroSkinPassManager the way play would: scores go into the mission score model,
 * purchases into the purchase model, and the pass is then asked what is unlocked, claimable or
 * cleared. Claims show up as changes in held currency. The fixture starts rewards before the pass
 * and puts the clock at 29 December 2026, inside season 2. A test that replaces table rows calls
 * StartPass again, so that a fresh manager starts from them. Season changes come from moving the
 * clock or replacing the schedule.
 */
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/pass/UserHeroSkinPassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/RewardManager.h"
#include "game/services/events/HeroSkinPassManager.h"
#include "game/tables/event/SpecData_EventHeroSkinPassMission.h"
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_HeroSkinPass.h"

namespace Morvane::Template {
namespace {

using Engine::DateTime;

// The same numbers are written out in the JSON rows below, so a change here has to be made there
// too.
constexpr int PassProduct = 800040, Kills = 1008, Gold = 90002, Gem = 90003;

// Keeps the two services under separate scene roots, so the pass can be torn down and rebuilt
// while the reward service stays registered.
class HeroSkinPassTest : public Testing::OutGameFixture {
public:
    void SetUp() override
    {
        OutGameFixture::SetUp();
        SetNow(DateTime::FromParts(2026, 12, 29, 10, 0, 0));
        const auto root = Engine::SceneManager::ActiveScene().CreateRoot("events");
        rewards = root->AddComponent<RewardManager>();
        auto rewardsReady = rewards->Initialize(data);
        // Registered before StartPass, so the reward service can already be found when the pass
        // initialises and later pays a claim.
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
        StartPass();
        ASSERT_TRUE(rewardsReady.IsDone());
    }
    void StartPass()
    {
        // Empty on the first call from SetUp; on later calls it is the manager that started from
        // the previous rows.
        if (pass)
            pass->GetNode().Destroy();
        // Destroy only queues the node. Flushing here removes the old manager before the new one
        // starts, so two never follow the same models.
        Engine::Object::DestroyPending();
        pass = Engine::SceneManager::ActiveScene().CreateRoot("pass")->AddComponent<HeroSkinPassManager>();
        auto ready = pass->Initialize(data);
        ASSERT_TRUE(ready.IsDone());
    }
    std::vector<SpecRow<EventHeroSkinPassMissionData>> Steps()
    {
        std::vector<SpecRow<EventHeroSkinPassMissionData>> steps;
        pass->GetMissions(steps);
        return steps;
    }
    // Goes to the score model and not to the pass, so the tests also prove that the pass picks up
    // counts by itself.
    void Count(int missionIdx, int amount) { data->UserMissionScoreModel()->AddMissionScore(missionIdx, amount); }

    Engine::Ref<RewardManager> rewards;
    Engine::Ref<HeroSkinPassManager> pass;
};

TEST_F(HeroSkinPassTest, EachStepCountsFromTheMomentTheStepBeforeItIsAchieved)
{
    // Step 2 is listed before step 1 to show that steps come back in Step order, and the third row
    // belongs to group 1, so it must be left out of the two expected.
    Rows<SpecData_EventHeroSkinPassMission>(R"([
        {"Idx": 1, "GroupIdx": 2, "Step": 2, "MissionIdx": 1008, "TargetValue": 5, "NormalRewardIndex": 90002, "NormalRewardAmount": 20},
        {"Idx": 2, "GroupIdx": 2, "Step": 1, "MissionIdx": 1008, "TargetValue": 5, "NormalRewardIndex": 90002, "NormalRewardAmount": 10},
        {"Idx": 3, "GroupIdx": 1, "Step": 1, "MissionIdx": 1008, "TargetValue": 1}])");
    StartPass();
    ASSERT_TRUE(pass->IsEventActive());
    EXPECT_EQ(pass->ActiveSeason()->SeasonIdx, 2);
    EXPECT_EQ(pass->GetSeasonEndTime(), DateTime::FromParts(2027, 3, 1));
    const auto steps = Steps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->Step, 1);
    EXPECT_TRUE(pass->IsStepUnlocked(1));
    EXPECT_FALSE(pass->IsStepUnlocked(2));
    EXPECT_FALSE(pass->IsStepUnlocked(3)) << "not in the season";

    // Five kills meet step 1's target of 5 exactly, and step 2 begins counting from zero at that
    // point.
    Count(Kills, 5);
    EXPECT_TRUE(pass->IsStepUnlocked(2)) << "achieved, not claimed";
    Count(Kills, 3);
    // Progress is not capped at the target: step 1 reads 5 + 3 = 8, while step 2 has just the 3
    // kills made since it opened.
    EXPECT_EQ(pass->GetMissionProgress(*steps[0]), 8);
    EXPECT_EQ(pass->GetMissionProgress(*steps[1]), 3);

    const int64_t gold = Held(Gold);
    // Step 2 is unlocked but stands at 3 of 5, and being unlocked is not enough to claim.
    EXPECT_FALSE(pass->IsRewardClaimable(*steps[1], EPassRewardTrack::Normal));
    pass->ClaimReward(*steps[0], EPassRewardTrack::Normal);
    // The repeated claim must pay nothing, so the gain below is 10 and not 20.
    pass->ClaimReward(*steps[0], EPassRewardTrack::Normal);
    EXPECT_EQ(Held(Gold) - gold, 10);
    EXPECT_TRUE(pass->IsStepCleared(1));
    EXPECT_FALSE(pass->IsRewardClaimable(*steps[0], EPassRewardTrack::Premium)) << "not bought";
}

TEST_F(HeroSkinPassTest, ThePassBoughtThisSeasonOpensEveryAchievedPremiumRewardAndLastSeasonsDoesNot)
{
    const auto steps = Steps();
    ASSERT_EQ(steps.size(), 5u);
    // 20 November lies before the season's start on 1 December, so this purchase must not open the
    // premium track.
    data->UserIapPurchaseModel()->AddPurchaseRecord(PassProduct, DateTime::FromParts(2026, 11, 20));
    EXPECT_FALSE(pass->IsPremiumPurchased()) << "bought in the season that ended";
    EXPECT_EQ(pass->GetPremiumProductId(), "mrv_pass_heroskin");
    DateTime start, end;
    EXPECT_TRUE(pass->TryGetActiveSeasonPassPeriod(PassProduct, start, end));
    EXPECT_EQ(start, DateTime::FromParts(2026, 12, 1));
    EXPECT_FALSE(pass->TryGetActiveSeasonPassPeriod(800025, start, end));

    // Order matters: step 2 counts from the moment step 1 is achieved, so the 30 have to come
    // after this one.
    Count(1001, 1);
    Count(1042, 30);
    pass->ClaimReward(*steps[0], EPassRewardTrack::Normal);
    EXPECT_FALSE(pass->IsRewardClaimable(*steps[1], EPassRewardTrack::Premium));
    // Buying late still opens the steps achieved earlier, so step 2's premium reward becomes
    // claimable without further progress.
    data->UserIapPurchaseModel()->AddPurchaseRecord(PassProduct, clock->GetNow());
    EXPECT_TRUE(pass->IsPremiumPurchased());
    const int64_t gem = Held(Gem);
    pass->ClaimReward(*steps[0], EPassRewardTrack::Premium);
    pass->ClaimReward(*steps[1], EPassRewardTrack::Premium);
    pass->ClaimReward(*steps[2], EPassRewardTrack::Premium);
    EXPECT_EQ(Held(Gem) - gem, 50 + 100) << "steps 1 and 2; step 3 is not achieved";
    // The tracks are claimed separately; taking step 2's premium reward leaves its normal one
    // waiting.
    EXPECT_TRUE(pass->IsRewardClaimable(*steps[1], EPassRewardTrack::Normal));
}

TEST_F(HeroSkinPassTest, ANewSeasonDropsTheClaimsAndNoSeasonLocksEverything)
{
    const auto steps = Steps();
    Count(1001, 1);
    pass->ClaimReward(*steps[0], EPassRewardTrack::Normal);
    ASSERT_TRUE(pass->IsStepCleared(1));

    // The last season ends: the second tick past the end finds none.
    TickAt(DateTime::FromParts(2031, 3, 1));
    EXPECT_FALSE(pass->IsEventActive());
    EXPECT_FALSE(pass->ActiveSeason());
    EXPECT_FALSE(pass->IsStepUnlocked(1));
    // The row was fetched while the season ran and had a count of 1; with no season it reads 0.
    EXPECT_EQ(pass->GetMissionProgress(*steps[0]), 0);
    EXPECT_TRUE(Steps().empty());

    // An override brings a new season, applied on the next minute: the old claims go.
    Rows<SpecData_EventHeroSkinPassSchedule>(R"([
        {"Idx": 3, "SeasonIdx": 3, "StartDate": "2031-02-28T00:00:00", "EndDate": "2031-04-01T00:00:00Z", "MissionGroupIdx": 2, "PassProductIdx": 800040},
        {"Idx": 4, "SeasonIdx": 4, "StartDate": "2031-13-01T00:00:00Z", "EndDate": "2031-04-01T00:00:00Z", "MissionGroupIdx": 2}])");
    // The clock stands at 1 March 2031, inside row 3's dates. Row 4 starts in month 13, which is
    // no date, and must not keep season 3 from being found.
    StartPass();
    EXPECT_EQ(pass->ActiveSeason()->SeasonIdx, 3) << "a date without a zone is UTC";
    EXPECT_EQ(data->UserHeroSkinPassModel()->SeasonIdx(), 3);
    EXPECT_FALSE(pass->IsStepCleared(1));
    Count(1001, 1);
    EXPECT_TRUE(pass->IsRewardClaimable(*Steps()[0], EPassRewardTrack::Normal)) << "counted in the new season's scope";
}

TEST_F(HeroSkinPassTest, TheBadgeLightsForAnAchievedStepOnEitherTrack)
{
    // The badge is handed no pass, so the service has to be registered before the badge
    // initialises.
    GlobalServiceLocator::Instance().Register<IHeroSkinPassService>(static_cast<IHeroSkinPassService*>(pass.Get()));
    const auto badge = Engine::New<RedDotData_HeroSkinPass>();
    badge->ServiceInitialize();
    EXPECT_FALSE(badge->IsNotice());
    Count(1001, 1);
    EXPECT_TRUE(badge->IsNotice());
    pass->ClaimReward(*Steps()[0], EPassRewardTrack::Normal);
    EXPECT_FALSE(badge->IsNotice()) << "premium is not bought";
    data->UserIapPurchaseModel()->AddPurchaseRecord(PassProduct, clock->GetNow());
    // Step 1's premium reward was achieved before the purchase, so buying alone lights the badge.
    EXPECT_TRUE(badge->IsNotice());
    TickAt(DateTime::FromParts(2031, 3, 1));
    // That premium reward is still unclaimed, so it is the end of the season that puts the badge
    // out.
    EXPECT_FALSE(badge->IsNotice()) << "the last season is over";
}

} // namespace
} // namespace Morvane::Template
