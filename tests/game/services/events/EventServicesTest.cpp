/*
 * Drives the live-event managers (wave ladder, newcomer week, skin pass, special event) and their
 * badges through a fixture, on a clock the tests move by hand. Tests feed mission scores,
 * currencies and purchases into the player's models, call the managers' claim methods, and read
 * the result back from the managers, the balances and a grant ledger that counts payments by
 * label. The ledger belongs to the fixture and outlives a restart, so a reward paid twice across
 * one shows as a higher count. The clock has to be set before the services start, and replaced
 * table rows need a service restart or a season re-resolution before a test relies on them.
 */
#include "engine/reflect/Json.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/CavrixConfig.h"
#include "game/backend/CavrixTransport.h"
#include "game/core/RLog.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/idle/IdleFixture.h"
#include "game/player/event/UserSpecialEventModel.h"
#include "game/player/event/UserTripleSevenEventModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/mission/UserNewbieSevenMissionModel.h"
#include "game/player/pass/UserHeroSkinPassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/RewardManager.h"
#include "game/services/events/HeroSkinPassManager.h"
#include "game/services/events/NewbieSevenMissionManager.h"
#include "game/services/events/SpecialEventManager.h"
#include "game/services/events/TripleSevenEventManager.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/tables/event/SpecData_EventHeroSkinPassMission.h"
#include "game/tables/event/SpecData_EventNewbieSevenMission.h"
#include "game/tables/event/SpecData_EventNewbieSevenMissionReward.h"
#include "game/tables/event/SpecData_EventTripleSeven.h"
#include "game/tables/event/SpecData_SpecialEventMission.h"
#include "game/tables/event/SpecData_SpecialEventMissionReward.h"
#include "game/tables/event/SpecData_SpecialEventPackage.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"
#include "game/tables/lobby/SpecData_MissionDef.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/events/specialevent/SpecialEventGachaStepTowerState.h"
#include "game/ui/events/specialevent/SpecialEventMinigameRouletteState.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_NewbiSeven.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_NewbiSevenDay.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventAttend.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventFreeReward.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventGachaPity.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventGachaTower.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventMinigame.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventMissionDay.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventPass.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventScoreReward.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_TripleSeven.h"

#include <map>
#include <set>
#include <string>

namespace Morvane::Template {
namespace {

using BackendClientTesting::OpenedBody;
using BackendClientTesting::ScriptedServer;
using Engine::DateTime;
using Engine::Testing::HttpAnswer;

// A fragment of the message is enough: the search is for a substring in the text of each pending
// report, so callers can leave out a prefix or pass just the part that carries their numbers.
bool Logged(std::string_view text)
{
    for (const auto& report : RLog::Reports().Pending())
        if (std::string_view(report.what()).find(text) != std::string_view::npos)
            return true;
    return false;
}

// The first two are mission indexes, passed to AddMissionScore; the 900xx values are currency
// indexes, passed to Held and Add. They must agree with the shipped tables, which most newcomer
// and ladder tests read unchanged.
constexpr int WaveClear = 1042, Login = 1001, Gold = 90002, Gem = 90003, SevenPoint = 90009;
// A purchase record for this product is what opens the newcomer track's premium side.
constexpr int NewbiePassProduct = 800031;

using Ledger = Testing::GrantLedger;

// Counts how often an event fires, whatever the event stands for. It derives from Engine::Object
// so that it can be handed to Subscribe as the listener.
class ChangeCounter final : public Engine::Object {
public:
    void Changed() { ++changes; }
    int changes = 0;
};

// Listens to the toast channel and counts reward toasts alone; a toast of another type adds 0, so
// unrelated messages cannot disturb the expected number.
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
        // The clock is set before the services start because the newcomer week records its first
        // activation from it. With ten minutes left, day 1 is very short, which shows whether days
        // follow midnights or 24-hour spans.
        SetNow(DateTime::FromParts(2026, 12, 28, 23, 50, 0)); // a Monday, ten minutes before midnight UTC
        StartServices();
    }
    void TearDown() override
    {
        // The managers go first, while the base fixture's data, which they were initialised with,
        // still exists.
        StopServices();
        OutGameFixture::TearDown();
    }

    void StartServices()
    {
        // One root node carries all the managers, so StopServices can remove them together by
        // destroying it.
        const auto root = Engine::SceneManager::ActiveScene().CreateRoot("events");
        services = root;
        rewards = root->AddComponent<RewardManager>();
        auto rewardsReady = rewards->Initialize(data);
        // The reward service is in the locator before the event managers are initialised. Each
        // start registers the new instance, since the earlier one went away with its node.
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
        newbie = root->AddComponent<NewbieSevenMissionManager>();
        auto newbieReady = newbie->Initialize(data);
        special = root->AddComponent<SpecialEventManager>();
        auto specialReady = special->Initialize(data);
        skinPass = root->AddComponent<HeroSkinPassManager>();
        auto skinPassReady = skinPass->Initialize(data);
        ladder = root->AddComponent<TripleSevenEventManager>();
        auto ladderReady = ladder->Initialize(data);
        // Initialisation has to finish inside the calls, as nothing here ticks the engine. A
        // failed ASSERT in a helper leaves only the helper, so the ledger would then not be
        // subscribed and the test body would still run.
        ASSERT_TRUE(rewardsReady.IsDone() && newbieReady.IsDone() && specialReady.IsDone() && skinPassReady.IsDone()
            && ladderReady.IsDone());
        // Subscribed on each start because a restart brings a new currency model, while the ledger
        // itself stays and keeps its earlier counts.
        data->UserCurrencyModel()->OnCurrencyChangedWithSource.Subscribe(ledger.Get(), &Ledger::Granted);
    }
    void StopServices()
    {
        // The reference can be empty if start-up never got as far as creating the node; TearDown
        // still comes through here.
        if (services)
            services->Destroy();
        // Pending destructions are carried out now, so the old managers are gone before
        // StartServices builds the next ones.
        Engine::Object::DestroyPending();
    }
    void Restart()
    {
        // The documents are taken while the old models still hold the progress; after
        // ReloadUserData there would be nothing left to save.
        const auto documents = SaveDocuments();
        StopServices();
        ReloadUserData();
        StartServices();
        // The documents arrive after the services have started on empty models, so the managers
        // see default progress first and the saved progress second. That is why the four calls
        // below have to follow: two managers are told of the load, the two seasonal ones resolve
        // their season again.
        ApplyDocuments(documents);
        newbie->NotifyUserDataLoaded();
        ladder->NotifyUserDataLoaded();
        skinPass->EnsureSeasonApplied();
        special->EnsureSeasonApplied();
    }
    /// The clock passes midnight as the time manager reports it.
    void NewDayAt(const DateTime& time)
    {
        // The clock moves before the events go out, so a listener that asks it for the time gets
        // the same instant as the event carries.
        SetNow(time);
        clock->DateChanged(time);
        clock->SecondChanged(time);
    }
    // Adds to what was cleared before: ClearWaves(100) and then ClearWaves(677) leave the count at
    // 777.
    void ClearWaves(int waves) { data->UserMissionScoreModel()->AddMissionScore(WaveClear, waves); }
    // Counts balance changes, not claims: a claim that pays gold and gems adds two under its
    // label.
    int Grants(const std::string& label) const { return ledger->Count(label); }
    // Adds up the labels that begin with the prefix, for rewards whose label carries a step, day
    // or season number. The match depends on upper and lower case.
    int GrantsStartingWith(std::string_view prefix) const { return ledger->CountStartingWith(prefix); }
    // Looks a mission up by its row index, not by its day or by the mission it counts; row 13, for
    // example, is a Login mission of day 5.
    SpecRow<EventNewbieSevenMissionData> Mission(int idx)
    {
        return tables->Manager()->GetSpecData<SpecData_EventNewbieSevenMission>()->Get(idx);
    }
    SpecRow<EventNewbieSevenMissionRewardData> Tier(int order)
    {
        return tables->Manager()->GetSpecData<SpecData_EventNewbieSevenMissionReward>()->GetDataByOrder(order);
    }

    // Owned by the fixture rather than by a manager, so the counts run through the whole test,
    // restarts included.
    Engine::Owned<Ledger> ledger = Engine::New<Ledger>();
    // These are references to components on the services node. StopServices ends their targets and
    // StartServices points them at new ones, so a test must not keep its own copy across a
    // restart.
    Engine::Ref<Engine::Node> services;
    Engine::Ref<RewardManager> rewards;
    Engine::Ref<NewbieSevenMissionManager> newbie;
    Engine::Ref<SpecialEventManager> special;
    Engine::Ref<HeroSkinPassManager> skinPass;
    Engine::Ref<TripleSevenEventManager> ladder;
};

// Walks the ladder claim by claim. Step 1 pays 7000 gold, step 2 adds 77 gems and step 3 adds 777
// gems, and each claim pays its own step plus the steps below it, so the gold grows by 7000 with
// each successful claim.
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
    // Steps are numbered from 1; 0 is what GetReachableStep gives for none, and it must not count
    // as a step to claim.
    EXPECT_FALSE(ladder->IsStepClaimable(0));

    // Differences are compared from here on, so the test does not depend on what a new player
    // starts with.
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
    // One gold payment from the first claim, gold and gems from the second, and nothing from the
    // third call.
    EXPECT_EQ(Grants("TripleSeven_Claim"), 3);
    EXPECT_FALSE(ladder->HasClaimableStep());
    EXPECT_FALSE(ladder->IsAllStepsClaimed());

    // The rewards of the last claim are shown once, as one reward toast.
    const auto toasts = Engine::New<ToastCounter>();
    hub->GetEvent<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &ToastCounter::Opened);
    // Called twice on purpose: the first call shows the collected rewards and empties the list, so
    // the second has nothing to show.
    ladder->ShowPendingClaimEffect();
    ladder->ShowPendingClaimEffect();
    EXPECT_EQ(toasts->rewardToasts, 1);
    EXPECT_TRUE(rewards->GetRewardList().empty());
    EXPECT_EQ(Held(Gold) - gold, 14000) << "showing grants nothing";

    // 100 + 677 is exactly 777, so this also proves that a condition is met at equality.
    ClearWaves(677);
    ladder->ClaimNextStep();
    EXPECT_TRUE(ladder->IsAllStepsClaimed());
    EXPECT_EQ(Held(Gold) - gold, 21000);
    // Step 2's gems are paid by the second claim and again by the third, which adds step 3's own:
    // 77, then 77 + 777.
    EXPECT_EQ(Held(Gem) - gem, 77 + 77 + 777);
}

// Covers how progress is counted and how the reachable step is found, by taking the ladder's scope
// away and then replacing its table three times.
TEST_F(EventServicesTest, TheLadderCountsOnlyFromItsScopeAndTheWalkStopsAtAnUnmetCondition)
{
    // Waves cleared while the count was not open are not counted; the next read opens it.
    data->UserMissionScoreModel()->RemoveScope(std::string(TripleSevenEventManager::SCOPE_KEY));
    ClearWaves(30);
    // This read has a side effect the next lines need: it opens the scope again, starting at 0, so
    // the 30 waves before it stay uncounted and the 5 after it count.
    EXPECT_EQ(ladder->GetProgress(), 0);
    ClearWaves(5);
    EXPECT_EQ(ladder->GetProgress(), 5);
    // Row order differs from step order, and step 3 needs less than step 2, so a search that
    // trusted either the row order or the highest met condition would give another answer.
    Rows<SpecData_EventTripleSeven>(R"([{"Idx": 1, "Step": 2, "Condition": 50, "RewardIndex": 90002, "RewardAmount": 1},
        {"Idx": 2, "Step": 1, "Condition": 10, "RewardIndex": 90002, "RewardAmount": 1},
        {"Idx": 3, "Step": 3, "Condition": 20, "RewardIndex": 90002, "RewardAmount": 1}])");
    // Only the services are replaced here, not the player's models, so the 5 waves already counted
    // stay.
    StopServices();
    StartServices();
    ClearWaves(30);
    // 5 + 30 waves make 35. Step 1 needs 10 and is reached, step 2 needs 50 and is not, and the
    // walk ends there although step 3 needs only 20.
    EXPECT_EQ(ladder->GetReachableStep(), 1) << "step 3's lower condition is not looked at past step 2";

    Rows<SpecData_EventTripleSeven>("[]");
    StopServices();
    StartServices();
    // With an empty table "every step is claimed" would hold trivially, and the ladder would look
    // finished; it has to answer false.
    EXPECT_FALSE(ladder->IsAllStepsClaimed()) << "no steps";
    EXPECT_FALSE(ladder->HasClaimableStep());

    // The mission table now defines Login alone, so the ladder finds no mission to count waves by.
    Rows<SpecData_MissionDef>(
        R"([{"Idx": 1, "MissionIdx": 1001, "MissionType": "Login", "LocalKey": "mission_1001"}])");
    Rows<SpecData_EventTripleSeven>(
        R"([{"Idx": 1, "Step": 1, "Condition": 0, "RewardIndex": 90002, "RewardAmount": 1}])");
    StopServices();
    StartServices();
    EXPECT_EQ(ladder->GetProgress(), 0) << "without a wave-clear mission";
    // Progress 0 meets a condition of 0, so having no mission to count does not by itself close
    // the ladder.
    EXPECT_EQ(ladder->GetReachableStep(), 1) << "a step that needs nothing is reached";
}

// The counter shows how many handlers react to one change. A doubled subscription would turn one
// cleared wave into two notifications, and a leftover one would notify while the manager is
// disabled.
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
    // Enabling has to subscribe again exactly once; the count goes to 2, not 3, for the next wave.
    ladder->SetEnabled(true);
    ClearWaves(1);
    EXPECT_EQ(counter->changes, 2);
}

// Follows the newcomer week from 28 December to its end on 4 January and beyond. A day's missions
// count from that day's own midnight, so a score made earlier in the week does not carry over to
// them.
TEST_F(EventServicesTest, TheNewcomerDaysFollowUtcMidnightsFromTheFirstValidClock)
{
    const auto model = data->UserNewbieSevenMissionModel();
    ASSERT_TRUE(model->IsActivated());
    EXPECT_EQ(model->FirstActivatedDate(), DateTime::FromParts(2026, 12, 28, 23, 50, 0));
    // Seven calendar days from 28 December, with the first one counted in full although only ten
    // minutes of it were left.
    EXPECT_EQ(newbie->GetEventEndTime(), DateTime::FromParts(2027, 1, 4));
    EXPECT_EQ(newbie->GetUnlockedDay(), 1);

    // Day 5's Login mission counts nothing while days 1 to 4 run.
    const auto dayFiveLogin = Mission(13);
    // These two checks pin the shipped row the test relies on, so a change to the table fails here
    // and not in a confusing progress check below.
    ASSERT_EQ(dayFiveLogin->Day, 5);
    ASSERT_EQ(dayFiveLogin->MissionIdx, Login);
    // One login is offered to both missions: day 1's counts it, day 5's does not yet.
    data->UserMissionScoreModel()->AddMissionScore(Login, 1);
    EXPECT_EQ(newbie->GetMissionProgress(*Mission(1)), 1);
    EXPECT_EQ(newbie->GetMissionProgress(*dayFiveLogin), 0);

    // Exactly midnight, ten minutes after activation, already belongs to day 2.
    NewDayAt(DateTime::FromParts(2026, 12, 29));
    EXPECT_EQ(newbie->GetUnlockedDay(), 2);
    EXPECT_TRUE(newbie->IsDayUnlocked(2));
    EXPECT_FALSE(newbie->IsDayUnlocked(3));
    EXPECT_EQ(newbie->GetMissionProgress(*Mission(4)), 0) << "day 2 counts from its own midnight";

    NewDayAt(DateTime::FromParts(2027, 1, 1, 8, 0, 0));
    // 28 December is day 1, so 1 January is day 5.
    EXPECT_EQ(newbie->GetUnlockedDay(), 5);
    // The login made on day 1 is still in the player's total but lies before day 5's start; the
    // login added next is the first one that counts.
    EXPECT_EQ(newbie->GetMissionProgress(*dayFiveLogin), 0);
    data->UserMissionScoreModel()->AddMissionScore(Login, 1);
    EXPECT_EQ(newbie->GetMissionProgress(*dayFiveLogin), 1);
    EXPECT_FALSE(newbie->IsEventExpired());

    NewDayAt(DateTime::FromParts(2027, 1, 4));
    EXPECT_TRUE(newbie->IsEventExpired()) << "the end is exclusive";
    NewDayAt(DateTime::FromParts(2027, 1, 7, 12, 0, 0));
    // Ten days after 28 December would be day 11; the unlocked day stops at 7.
    EXPECT_EQ(newbie->GetUnlockedDay(), 7) << "ten days on";
    EXPECT_TRUE(newbie->IsMissionClearable(*dayFiveLogin)) << "the end closes nothing already counted";
}

// Covers the score track: which currency fills it, that a tier pays once per track, and that the
// premium track opens in arrears for tiers reached before the purchase.
TEST_F(EventServicesTest, EarnedPointsFillTheTrackAndPremiumBoughtLaterOpensEveryReachedTier)
{
    EXPECT_EQ(newbie->GetMaxScore(), 210);
    EXPECT_EQ(newbie->GetPremiumProductId(), "newbie_seven_pass");
    ASSERT_TRUE(Add(SevenPoint, 70));
    ASSERT_TRUE(Add(SevenPoint, -50)) << "spent points stay counted";
    // Gold is a different currency and leaves the score at 70.
    ASSERT_TRUE(Add(Gold, 500));
    EXPECT_EQ(newbie->GetEventScore(), 70);

    EXPECT_TRUE(newbie->IsRewardClaimable(*Tier(1), ENewbieRewardTrack::Normal));
    EXPECT_TRUE(newbie->IsRewardClaimable(*Tier(2), ENewbieRewardTrack::Normal));
    // 70 points reach tiers 1 and 2 but not tier 3.
    EXPECT_FALSE(newbie->IsRewardClaimable(*Tier(3), ENewbieRewardTrack::Normal));
    EXPECT_FALSE(newbie->IsRewardClaimable(*Tier(1), ENewbieRewardTrack::Premium)) << "not bought";
    newbie->ClaimReward(*Tier(1), ENewbieRewardTrack::Normal);
    // The repeated claim and the premium claim without a purchase are calls that must do nothing;
    // the two counts below confirm it.
    newbie->ClaimReward(*Tier(1), ENewbieRewardTrack::Normal);
    newbie->ClaimReward(*Tier(1), ENewbieRewardTrack::Premium);
    EXPECT_EQ(Grants("NewbieSevenMission_1_Track_Normal"), 1);
    EXPECT_EQ(GrantsStartingWith("NewbieSevenMission_1_Track_Premium"), 0);

    const auto counter = Engine::New<ChangeCounter>();
    newbie->OnChanged().Subscribe(counter.Get(), &ChangeCounter::Changed);
    NewDayAt(DateTime::FromParts(2026, 12, 31, 9, 0, 0));
    data->UserIapPurchaseModel()->AddPurchaseRecord(NewbiePassProduct, clock->GetNow());
    EXPECT_TRUE(newbie->IsPremiumPurchased());
    // A lower bound, because only the two named causes matter here and other notifications may
    // come with them.
    EXPECT_GE(counter->changes, 2) << "the date and the purchase";
    newbie->ClaimReward(*Tier(1), ENewbieRewardTrack::Premium);
    // The tracks are independent: tier 2's premium reward is paid although its normal reward was
    // not claimed, and tier 1's although its normal reward already was.
    newbie->ClaimReward(*Tier(2), ENewbieRewardTrack::Premium);
    EXPECT_EQ(Grants("NewbieSevenMission_1_Track_Premium"), 1);
    EXPECT_EQ(Grants("NewbieSevenMission_2_Track_Premium"), 1);
    EXPECT_FALSE(newbie->IsRewardClaimable(*Tier(3), ENewbieRewardTrack::Premium));
}

// Simulates twelve days and compares totals, so that a reward lost or paid twice on a day change
// or a restart shows up in a count.
TEST_F(EventServicesTest, EachDayAndEachRewardComesOnceAcrossTheWeekTheMonthAndRestarts)
{
    // Every mission of the unlocked days done and cleared each day, with a restart on some; the ladder climbed as
    // the waves come in.
    const auto missions = tables->Manager()->GetSpecData<SpecData_EventNewbieSevenMission>();
    const DateTime first = DateTime::FromParts(2026, 12, 28);
    // After day 7 the unlocked day stays at 7, so those missions keep gaining score. They are
    // already cleared, which makes the later days a check that extra score pays nothing.
    const auto doTodaysMissions = [&] {
        for (const auto& row : missions->datas)
            if (row.Day == newbie->GetUnlockedDay())
                data->UserMissionScoreModel()->AddMissionScore(row.MissionIdx, row.TargetValue);
    };
    // Offers every row, including locked and already cleared ones, and leaves it to ClearMission
    // to turn those down.
    const auto clearAll = [&] {
        for (const auto& row : missions->datas)
            newbie->ClearMission(row);
    };
    for (int day = 0; day < 12; ++day) {
        // Day 0 keeps the clock from SetUp, late on 28 December; the later days are played at nine
        // in the morning.
        if (day > 0)
            NewDayAt(first.AddDays(day).AddHours(9));
        doTodaysMissions();
        clearAll();
        ClearWaves(70);
        ladder->ClaimNextStep();
        // Restarts fall on loop days 1, 4, 7 and 10. The claims are repeated right after loading,
        // which would pay again if the cleared missions or claimed steps had not been saved.
        if (day % 3 == 1) {
            Restart();
            clearAll();
            ladder->ClaimNextStep();
        }
        // Three missions a day with two payments each: 6 after the first day, 42 from the seventh
        // on. Mission labels are spelled with a capital B, the tier labels counted at the end of
        // the test with a small one; that difference keeps the two totals apart.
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
    // The same five claims are made before and after the restart, so the total of 5 shows that the
    // claimed tiers were loaded back.
    Restart();
    for (int order = 1; order <= 5; ++order)
        newbie->ClaimReward(*Tier(order), ENewbieRewardTrack::Normal);
    EXPECT_EQ(GrantsStartingWith("NewbieSevenMission_"), 5) << "each tier once";
}

// Claims step 1 on both tracks, repeating each claim after a restart, then moves past the last
// season to show that expiry blocks claims without erasing the stored season.
TEST_F(EventServicesTest, ASkinPassStepPaysOnceAcrossRestartsAndTheSeasonsEnd)
{
    std::vector<SpecRow<EventHeroSkinPassMissionData>> steps;
    skinPass->GetMissions(steps);
    ASSERT_FALSE(steps.empty());
    data->UserMissionScoreModel()->AddMissionScore(Login, 1);
    // The premium track needs this purchase record; without it the premium claim below would pay
    // nothing.
    data->UserIapPurchaseModel()->AddPurchaseRecord(800040, clock->GetNow());
    skinPass->ClaimReward(*steps[0], EPassRewardTrack::Normal);
    Restart();
    skinPass->ClaimReward(*steps[0], EPassRewardTrack::Normal);
    skinPass->ClaimReward(*steps[0], EPassRewardTrack::Premium);
    // Step 1 is finished, so step 2 must be open after loading too.
    EXPECT_TRUE(skinPass->IsStepUnlocked(2)) << "the step scopes survive the restart";
    Restart();
    skinPass->ClaimReward(*steps[0], EPassRewardTrack::Premium);
    EXPECT_EQ(Grants("HeroSkinPass_2_Step1_Normal"), 1);
    EXPECT_EQ(Grants("HeroSkinPass_2_Step1_Premium"), 1);

    // Past the last season's end, also after a restart, nothing is claimable and the stored season stays.
    NewDayAt(DateTime::FromParts(2031, 3, 1, 0, 0, 1));
    EXPECT_FALSE(skinPass->IsEventActive());
    Restart();
    EXPECT_FALSE(skinPass->IsEventActive());
    // Enough score is offered out of season that a refusal of the next claim comes from the ended
    // event; the total stays at the two payments of step 1.
    data->UserMissionScoreModel()->AddMissionScore(1042, 100);
    skinPass->ClaimReward(*steps[1], EPassRewardTrack::Normal);
    EXPECT_EQ(GrantsStartingWith("HeroSkinPass_"), 2);
    EXPECT_EQ(data->UserHeroSkinPassModel()->SeasonIdx(), 2);
}

// Each badge is checked before, during and after its claim becomes available, so a badge stuck on
// or off fails.
TEST_F(EventServicesTest, TheEventBadgesLightWhileSomethingCanBeClaimed)
{
    // The badges find their services through the locator, so both registrations come before
    // ServiceInitialize.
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
    // Finishing a mission gives no points yet; they are paid by ClearMission, so the day badge
    // lights first and the track badge only later.
    EXPECT_FALSE(trackBadge->IsNotice());
    newbie->ClearMission(*Mission(1));
    EXPECT_FALSE(dayOneBadge->IsNotice());
    // Missions 2 and 3 bring the score from 10 to 30 at ten points each.
    for (int idx = 2; idx <= 3; ++idx) {
        const auto row = Mission(idx);
        data->UserMissionScoreModel()->AddMissionScore(row->MissionIdx, row->TargetValue);
        newbie->ClearMission(*row);
    }
    EXPECT_TRUE(trackBadge->IsNotice()) << "30 points reach the first tier";
    newbie->ClaimReward(*Tier(1), ENewbieRewardTrack::Normal);
    EXPECT_FALSE(trackBadge->IsNotice());
}

// The currency indexes that the season rows below name for the gacha, the minigame, the exchange
// shop with its premium currency, and the mission points.
constexpr int GachaTicket = 90028, MinigameTicket = 90029, Token = 90030, PremiumToken = 90031, EventPoint = 90032;

constexpr int MagicPassProduct = 800025; // "mrv_pass_magic"

/// Reads a badge again from inside a model event.
class BadgeReader final : public Engine::Object {
public:
    explicit BadgeReader(Engine::Ref<RedDotData_Base> badge)
        : badge(std::move(badge))
    {
    }
    void Read()
    {
        // Marking the badge dirty makes IsNotice evaluate again; otherwise a cached answer could
        // be recorded and the re-entry would go untested.
        badge->SetDirty();
        answers.push_back(badge->IsNotice());
    }
    Engine::Ref<RedDotData_Base> badge;
    std::vector<bool> answers;
};

/// Two adjacent seasons, 5 in December and 6 in January, with the shipped content groups, and a season whose start
/// does not read.
constexpr const char* TwoSeasons = R"([
    {"Idx": 1, "SeasonIdx": 5, "StartDate": "2026-12-01T00:00:00Z", "EndDate": "2027-01-01T00:00:00Z",
     "MissionGroupIdx": 1, "MissionRewardGroupIdx": 1, "AttendGroupIdx": 1, "ExchangeGroupIdx": 1,
     "PackageGroupIdx": 1, "GachaType": 2, "GachaGroupIdx": 1, "GachaDrawCost": 0, "MinigameType": 2,
     "MinigameGroupIdx": 1, "GachaCurrencyIdx": 90028, "ExchangeCurrencyIdx": 90030,
     "ExchangeCurrencyPremiumIdx": 90031, "MinigameCurrencyIdx": 90029, "MissionCurrencyIdx": 90032,
     "ExchangeCurrencyIconKey": "icons/currencies/gem", "FreeRewardIndex": [90002, 90003],
     "FreeRewardAmount": [100], "FreeDailyReset": false, "PassGroupIdx": 1, "LobbyIconKey": "icons/menu/events",
     "IconNameLocalKey": "specialevent_icon_1"},
    {"Idx": 2, "SeasonIdx": 6, "StartDate": "2027-01-01T00:00:00Z", "EndDate": "2027-02-01T00:00:00Z",
     "MissionGroupIdx": 2, "MissionRewardGroupIdx": 1, "AttendGroupIdx": 1, "ExchangeGroupIdx": 2,
     "GachaType": 1, "GachaGroupIdx": 2, "GachaDrawCost": 3, "MinigameType": 2, "MinigameGroupIdx": 1,
     "GachaCurrencyIdx": 90028, "ExchangeCurrencyIdx": 90030, "ExchangeCurrencyPremiumIdx": 90031,
     "MinigameCurrencyIdx": 90029, "MissionCurrencyIdx": 90032, "FreeRewardIndex": [90002],
     "FreeRewardAmount": [300], "FreeDailyReset": true, "PassGroupIdx": 1, "PassProductId": "mrv_pass_magic",
     "LobbyIconKey": "icons/menu/pass"},
    {"Idx": 3, "SeasonIdx": 9, "StartDate": "soon", "EndDate": "2030-01-01T00:00:00Z"}])";

/// The special event over the same world, on seasons the test chooses.
class SpecialEventTest : public EventServicesTest {
public:
    // Replaces the schedule and resolves it at once, without waiting for the clock. SetUp has
    // already applied the shipped season 1, so this call is itself a season change; a test that
    // counts changes has to subscribe after it.
    void UseSeasons(const char* json)
    {
        Rows<SpecData_SpecialEventSchedule>(json);
        special->EnsureSeasonApplied();
    }
    // Reads the ledger's spendings, where Grants reads its payments. A label that was never spent
    // under gives 0 and is not added to the map.
    int Changes(const std::string& label) const
    {
        const auto found = ledger->spends.find(label);
        return found == ledger->spends.end() ? 0 : found->second;
    }
    // Asks the manager anew on each call, so the list follows the season that is active at that
    // moment.
    std::vector<SpecRow<SpecialEventMissionData>> Missions()
    {
        std::vector<SpecRow<SpecialEventMissionData>> list;
        special->GetMissions(list);
        return list;
    }
    std::vector<SpecRow<SpecialEventMissionRewardData>> Track()
    {
        std::vector<SpecRow<SpecialEventMissionRewardData>> list;
        special->GetMissionRewards(list);
        return list;
    }
    /// Counts every mission of the unlocked days up to its target, then clears and claims whatever is open.
    void PlayTheDay()
    {
        // Adding the whole target is enough whatever had been counted before; cleared missions are
        // skipped because more score would change nothing for them.
        for (const auto& mission : Missions())
            if (special->IsDayUnlocked(mission->Day) && !special->IsMissionCleared(mission->Idx))
                data->UserMissionScoreModel()->AddMissionScore(mission->MissionIdx, mission->TargetValue);
        ClaimEverything();
    }
    void ClaimEverything()
    {
        // Missions come before the track because clearing them pays the points that open the
        // track's rewards. Closed rows are offered as well and must be refused by the manager.
        for (const auto& mission : Missions())
            special->ClearMission(*mission);
        for (const auto& reward : Track())
            special->ClaimReward(*reward);
        // The calendar's gate is the caller's to check, as the attendance screen does.
        if (special->CanClaimAttendToday() && !special->IsAttendAllClaimed())
            special->ClaimAttend(special->GetAttendData(special->GetAttendCurrentDay()));
        // The plain claim is tried first and the ad claim only when that is refused. From a fresh
        // state the loop succeeds three times, plain, ad, ad, and ends when both refuse.
        while (special->TryClaimFreeReward(false) || special->TryClaimFreeReward(true))
            ++freeClaims;
    }

    int freeClaims = 0;
};

// Fills every kind of season progress in season 5, crosses into season 6 to see it wiped, then
// leaves the last season to see that an end without a successor wipes nothing.
TEST_F(SpecialEventTest, ASeasonChangeWipesTheOldCurrenciesAndStartsTheProgressOver)
{
    const auto currencies = tables->Manager()->GetSpecData<SpecData_CurrencyDef>();
    const auto model = data->UserSpecialEventModel();
    const auto seasons = Engine::New<ChangeCounter>();
    const auto active = Engine::New<ChangeCounter>();
    UseSeasons(TwoSeasons);
    // Subscribed after UseSeasons, so the change to season 5 is not counted.
    special->OnSeasonChanged().Subscribe(seasons.Get(), &ChangeCounter::Changed);
    special->OnEventActiveChanged().Subscribe(active.Get(), &ChangeCounter::Changed);
    ASSERT_EQ(special->ActiveSeason()->SeasonIdx, 5);
    EXPECT_EQ(model->SeasonIdx(), 5);
    EXPECT_EQ(special->GetSeasonEndTime(), DateTime::FromParts(2027, 1, 1));
    EXPECT_EQ(special->GetGachaDrawCost(), 1) << "a cost of 0 is 1";
    EXPECT_EQ(currencies->GetCurrencyData(ECurrencyType::SpecialEventToken)->IconSpriteKey, "icons/currencies/gem")
        << "the season's icon for its currency";

    // Each season currency gets a balance so that its wipe leaves an entry in the ledger; the gold
    // is there to show that an ordinary currency is spared.
    for (const int currency : { GachaTicket, MinigameTicket, Token, PremiumToken, EventPoint })
        ASSERT_TRUE(Add(currency, 40));
    ASSERT_TRUE(Add(Gold, 40));
    EXPECT_EQ(special->GetEventScore(), 40);
    special->MarkOpenPopupSeen();
    special->AddPassBoxCount(3);
    // A negative amount is ignored, so the count stays at 3 and does not drop to 1.
    special->AddPassBoxCount(-2);
    special->SetModuleState(SpecialEventModuleKeys::Gacha, SpecialEventGachaStepTowerState { .TotalDrawCount = 7 });
    EXPECT_EQ(model->PassBoxCount(), 3);
    EXPECT_EQ(special->GetModuleState<SpecialEventGachaStepTowerState>("Gacha").TotalDrawCount, 7);
    // A module without stored state answers with a default one, whose CurrentStep is 1; the
    // gacha's state must not leak into another key.
    EXPECT_EQ(special->GetModuleState<SpecialEventGachaStepTowerState>("Minigame").CurrentStep, 1) << "none stored";

    // Straight from season 5 into season 6 at midnight.
    TickAt(DateTime::FromParts(2027, 1, 1));
    ASSERT_EQ(special->ActiveSeason()->SeasonIdx, 6);
    for (const int currency : { GachaTicket, MinigameTicket, Token, PremiumToken, EventPoint })
        EXPECT_EQ(Held(currency), 0) << currency;
    EXPECT_GE(Held(Gold), 40);
    // One entry for each of the five currencies, under a label that names both seasons.
    EXPECT_EQ(Changes("SpecialEventSeasonReset_5to6"), 5) << "the shared gacha ticket is wiped too";
    EXPECT_EQ(seasons->changes, 1);
    EXPECT_EQ(active->changes, 0) << "the event never stopped";
    EXPECT_EQ(model->SeasonIdx(), 6);
    EXPECT_FALSE(special->HasSeenOpenPopup());
    EXPECT_EQ(special->GetEventScore(), 0);
    EXPECT_EQ(model->PassBoxCount(), 0);
    EXPECT_EQ(special->GetModuleState<SpecialEventGachaStepTowerState>("Gacha").TotalDrawCount, 0);
    EXPECT_EQ(special->GetGachaDrawCost(), 3);
    // Season 5 had put its own icon on the shared currency row. Season 6 names none, so the row's
    // icon has to be restored and not merely left alone.
    EXPECT_EQ(currencies->GetCurrencyData(ECurrencyType::SpecialEventToken)->IconSpriteKey,
        "icons/currencies/special_event_token")
        << "season 6 shows the currency's own icon";

    // Past the last season: no event, the redirects gone, the progress of season 6 kept until another starts.
    special->AddPassBoxCount(2);
    TickAt(DateTime::FromParts(2027, 2, 1, 0, 0, 1));
    EXPECT_FALSE(special->IsEventActive());
    EXPECT_EQ(active->changes, 1);
    // Out of season the getters answer with neutral values, so callers get an answer without an
    // active season row.
    EXPECT_EQ(special->GetSeasonEndTime(), DateTime::MinValue());
    EXPECT_EQ(special->GetUnlockedDay(), 0);
    EXPECT_EQ(special->GetGachaCurrencyIdx(), 0);
    EXPECT_EQ(special->GetFreeRewardState(), ESpecialEventFreeRewardState::Exhausted);
    EXPECT_EQ(model->SeasonIdx(), 6);
    EXPECT_EQ(model->PassBoxCount(), 2);
    // Seasons 5 and 6 were found before the search got to the third row, so its unreadable start
    // date is reported only now that neither matches.
    EXPECT_TRUE(Logged("SpecialEventSchedule SeasonIdx=9 기간 포맷 오류")) << "the row past the others is read now";
    Restart();
    EXPECT_FALSE(special->IsEventActive());
    EXPECT_EQ(data->UserSpecialEventModel()->SeasonIdx(), 6);
}

// Uses three hand-made missions. Unlike the newcomer week, a day mission here counts from the
// start of the season, and its day only decides when that count becomes visible and clearable.
TEST_F(SpecialEventTest, DayMissionsOpenByTheirDayAndCountFromTheSeasonsStart)
{
    // The first row has three reward values for two currencies, and the surplus 7 must pay
    // nothing. The last row has day 0, which sorts first but never opens.
    Rows<SpecData_SpecialEventMission>(R"([
        {"Idx": 11, "GroupIdx": 1, "Day": 1, "MissionIdx": 1001, "TargetValue": 1,
         "RewardIndex": [90032, 90002], "RewardValue": [10, 500, 7]},
        {"Idx": 13, "GroupIdx": 1, "Day": 3, "MissionIdx": 1042, "TargetValue": 30, "RewardIndex": [90032],
         "RewardValue": [20]},
        {"Idx": 10, "GroupIdx": 1, "Day": 0, "MissionIdx": 1001, "TargetValue": 1, "RewardIndex": [90002],
         "RewardValue": [5]}])");
    UseSeasons(R"([{"Idx": 1, "SeasonIdx": 3, "StartDate": "2026-12-28T00:00:00Z", "EndDate": "2027-01-20T00:00:00Z",
        "MissionGroupIdx": 1, "MissionRewardGroupIdx": 1, "MissionCurrencyIdx": 90032}])");
    const auto missions = tables->Manager()->GetSpecData<SpecData_SpecialEventMission>();
    const auto login = missions->GetData(11), waves = missions->GetData(13), never = missions->GetData(10);
    EXPECT_EQ(special->GetUnlockedDay(), 1);
    EXPECT_EQ(Missions().size(), 3u);
    EXPECT_EQ(Missions()[0]->Idx, 10) << "by day";

    ClearWaves(25);
    data->UserMissionScoreModel()->AddMissionScore(Login, 1);
    // The 25 waves are already in the season's count but show as 0 until day 3.
    EXPECT_EQ(special->GetMissionProgress(*waves), 0) << "day 3 is not open";
    EXPECT_EQ(special->GetMissionProgress(*never), 0);
    EXPECT_FALSE(special->IsMissionClearable(*never));
    ASSERT_TRUE(special->IsMissionClearable(*login));
    special->ClearMission(*login);
    special->ClearMission(*login);
    EXPECT_EQ(Grants("SpecialEventMission_11"), 2) << "points and gold, once";
    EXPECT_TRUE(special->IsMissionCleared(11));
    EXPECT_EQ(special->GetEventScore(), 10);

    NewDayAt(DateTime::FromParts(2026, 12, 30, 9, 0, 0));
    EXPECT_EQ(special->GetUnlockedDay(), 3);
    EXPECT_FALSE(special->IsDayUnlocked(0));
    EXPECT_FALSE(special->IsDayUnlocked(4));
    EXPECT_EQ(special->GetMissionProgress(*waves), 25) << "everything since the season began";
    EXPECT_FALSE(special->IsMissionClearable(*waves));
    // 25 + 5 reaches the target of 30. The restart comes before the claim, so the finished count
    // itself has to survive saving.
    ClearWaves(5);
    Restart();
    special->ClearMission(*waves);
    EXPECT_EQ(Grants("SpecialEventMission_13"), 1);
    special->ClearMission(*login);
    EXPECT_EQ(Grants("SpecialEventMission_11"), 2) << "not again after the restart";

    // The track: points spent still count; each reward once.
    ASSERT_TRUE(Add(EventPoint, -30));
    // 10 points from the login mission and 20 from the wave mission; spending 30 empties the
    // balance but not the score.
    EXPECT_EQ(special->GetEventScore(), 30);
    EXPECT_EQ(special->GetMaxScore(), 280);
    const auto track = Track();
    ASSERT_GE(track.size(), 2u);
    EXPECT_TRUE(special->IsRewardClaimable(*track[0]));
    EXPECT_FALSE(special->IsRewardClaimable(*track[1])) << "40 points";
    special->ClaimReward(*track[0]);
    // The second reward is out of reach at 30 points and the first is then repeated, so one
    // payment in total is right.
    special->ClaimReward(*track[1]);
    special->ClaimReward(*track[0]);
    EXPECT_EQ(GrantsStartingWith("SpecialEventScoreReward_"), 1);
    EXPECT_TRUE(special->IsRewardClaimed(track[0]->RewardOrder));
}

// Allows one plain claim and two ad claims in a period. The period is the whole of season 5, whose
// row has FreeDailyReset off, and a single UTC day in season 6, where it is on.
TEST_F(SpecialEventTest, TheFreeRewardGivesThreeClaimsASeasonOrThreeADay)
{
    UseSeasons(TwoSeasons);
    EXPECT_EQ(special->GetFreeRewardState(), ESpecialEventFreeRewardState::FreeAvailable);
    EXPECT_FALSE(special->TryClaimFreeReward(true)) << "an ad claim while the plain one is open";
    EXPECT_TRUE(special->TryClaimFreeReward(false));
    EXPECT_FALSE(special->TryClaimFreeReward(false));
    EXPECT_EQ(special->GetFreeRewardState(), ESpecialEventFreeRewardState::AdAvailable);
    EXPECT_TRUE(special->TryClaimFreeReward(true));
    NewDayAt(DateTime::FromParts(2026, 12, 29, 9, 0, 0));
    EXPECT_FALSE(special->TryClaimFreeReward(false)) << "season 5 does not renew daily";
    EXPECT_TRUE(special->TryClaimFreeReward(true));
    EXPECT_FALSE(special->TryClaimFreeReward(true));
    EXPECT_EQ(special->GetAdClaimedCount(), 2);
    EXPECT_EQ(special->GetAdClaimLimit(), 2);
    EXPECT_EQ(special->GetFreeRewardState(), ESpecialEventFreeRewardState::Exhausted);
    // Season 5's row lists two currencies but one amount, so each claim makes a single payment.
    EXPECT_EQ(Grants("SpecialEventFree"), 1) << "gold; the gem has no amount";
    EXPECT_EQ(Grants("SpecialEventFree_Ad"), 2);

    NewDayAt(DateTime::FromParts(2027, 1, 1, 9, 0, 0));
    for (int day = 0; day < 2; ++day) {
        if (day > 0)
            NewDayAt(DateTime::FromParts(2027, 1, 2, 0, 0, 5));
        EXPECT_EQ(special->GetAdClaimedCount(), 0) << day;
        EXPECT_TRUE(special->TryClaimFreeReward(false)) << day;
        EXPECT_TRUE(special->TryClaimFreeReward(true)) << day;
        // Restarting between the two ad claims makes sure the first is remembered: one more
        // succeeds and the next is refused.
        Restart();
        EXPECT_TRUE(special->TryClaimFreeReward(true)) << day;
        EXPECT_FALSE(special->TryClaimFreeReward(true)) << day;
        EXPECT_EQ(special->GetFreeRewardState(), ESpecialEventFreeRewardState::Exhausted);
    }
    // One plain claim in season 5 and one on each of two days in season 6; the ad claims come to 2
    // + 2 × 2 = 6.
    EXPECT_EQ(Grants("SpecialEventFree"), 3);
    EXPECT_EQ(Grants("SpecialEventFree_Ad"), 6);
}

// The calendar advances by claims, not by dates: a missed day costs nothing, and the next claim
// takes the next reward in line.
TEST_F(SpecialEventTest, AttendanceCountsClaimsAtMostOneAUtcDay)
{
    UseSeasons(TwoSeasons);
    EXPECT_EQ(special->GetAttendMaxDay(), 7);
    EXPECT_TRUE(special->CanClaimAttendToday());
    special->ClaimAttend(special->GetAttendData(1));
    EXPECT_FALSE(special->CanClaimAttendToday());
    EXPECT_TRUE(special->IsAttendClaimed(1));
    // The target moves to day 2 as soon as day 1 is claimed, although day 2 cannot be claimed
    // before the next UTC day.
    EXPECT_TRUE(special->IsAttendCurrentTarget(2));
    // A null row must be accepted and pay nothing; the counts below would otherwise be off.
    special->ClaimAttend(nullptr);
    NewDayAt(DateTime::FromParts(2026, 12, 29, 9, 0, 0)); // nothing claimed on the 29th
    NewDayAt(DateTime::FromParts(2026, 12, 30, 9, 0, 0));
    EXPECT_TRUE(special->CanClaimAttendToday());
    special->ClaimAttend(special->GetAttendData(special->GetAttendCurrentDay()));
    EXPECT_EQ(Grants("SpecialEventAttend_1"), 1);
    EXPECT_EQ(Grants("SpecialEventAttend_2"), 1) << "the second claim is day 2";
    EXPECT_EQ(Grants("SpecialEventAttend_3"), 0);
    Restart();
    EXPECT_FALSE(special->CanClaimAttendToday());
    EXPECT_EQ(special->GetAttendCurrentDay(), 3);

    // The seven days of season 6, then the calendar stays closed.
    NewDayAt(DateTime::FromParts(2027, 1, 1, 9, 0, 0));
    EXPECT_EQ(special->GetAttendCurrentDay(), 1) << "a new season's calendar";
    // Eight days for seven rewards: the eighth finds the calendar complete, so CanClaimAttendToday
    // is false on a new day too.
    for (int day = 1; day <= 8; ++day) {
        NewDayAt(DateTime::FromParts(2027, 1, day, 9, 0, 0));
        if (special->CanClaimAttendToday())
            special->ClaimAttend(special->GetAttendData(special->GetAttendCurrentDay()));
    }
    EXPECT_TRUE(special->IsAttendAllClaimed());
    EXPECT_FALSE(special->CanClaimAttendToday());
    EXPECT_EQ(GrantsStartingWith("SpecialEventAttend_"), 2 + 7);
}

// Checks that what the shop, the packages and the ranking report follows the active season,
// including what they answer after it ends.
TEST_F(SpecialEventTest, TheShopPackagesAndRankingBelongToTheActiveSeason)
{
    Rows<SpecData_SpecialEventPackage>(R"([{"Idx": 1, "GroupIdx": 1, "ProductIdx": 800034, "SortOrder": 2},
        {"Idx": 2, "GroupIdx": 1, "ProductIdx": 800035, "SortOrder": 1}])");
    UseSeasons(TwoSeasons);
    EXPECT_TRUE(special->IsSeasonActiveNow(5));
    EXPECT_FALSE(special->IsSeasonActiveNow(6));
    std::vector<SpecRow<SpecialEventPackageData>> packages;
    special->GetPackages(packages);
    ASSERT_EQ(packages.size(), 2u);
    // The second row comes first because its SortOrder is 1; table order does not matter.
    EXPECT_EQ(packages[0]->ProductIdx, 800035);
    DateTime start, end;
    EXPECT_TRUE(special->TryGetActiveSeasonPackagePeriod(800034, start, end));
    EXPECT_EQ(start, DateTime::FromParts(2026, 12, 1));
    EXPECT_EQ(end, DateTime::FromParts(2027, 1, 1));
    EXPECT_FALSE(special->TryGetActiveSeasonPackagePeriod(800040, start, end));
    EXPECT_EQ(end, DateTime()) << "reset when false";

    // The same context object is used across the season changes below, so it has to look up the
    // season on each call and not remember the one it was made in.
    const Engine::Ref<IExchangeShopContext> shop = special->GetExchangeContext();
    EXPECT_EQ(shop.Get(), special->GetExchangeContext().Get()) << "one context, kept";
    EXPECT_EQ(shop->PurchaseSourcePrefix(), "SpecialEventExchange");
    // Starts with a null entry to prove that GetProducts clears the list before filling it.
    std::vector<const IExchangeShopData*> products { nullptr };
    shop->GetProducts(products);
    ASSERT_EQ(products.size(), 5u);
    EXPECT_EQ(products[0]->GroupIdx, 1);
    EXPECT_EQ(products[0]->SortOrder, 1);
    shop->RecordPurchase(products[0]->Idx);
    EXPECT_EQ(shop->GetPurchasedCount(products[0]->Idx), 1);
    TickAt(DateTime::FromParts(2027, 1, 1));
    shop->GetProducts(products);
    EXPECT_EQ(products[0]->GroupIdx, 2) << "season 6's group";
    EXPECT_EQ(shop->GetPurchasedCount(1), 0) << "counts start over with the season";
    TickAt(DateTime::FromParts(2027, 2, 1));
    shop->GetProducts(products);
    EXPECT_TRUE(products.empty());

    // The ranking score: the season's total is sent, a failure is logged and left for the ranking popup.
    TickAt(DateTime::FromParts(2027, 1, 10));
    // Both answers have HTTP status 200; the second fails through the code 500 inside its body, so
    // success has to be judged by the body.
    ScriptedServer server({ HttpAnswer(200, "", R"({"code":200,"data":{"total_score":12,"ranking":3}})"),
        HttpAnswer(200, "", R"({"code":500,"data":null})") });
    // Zero and negative gains must not reach the server; either would use up a scripted answer and
    // raise the request count.
    special->AddRankingScore(0);
    special->AddRankingScore(-4);
    special->AddRankingScore(12);
    // Waits for the first request before adding more, so that 12 and 42 go out as separate totals.
    Testing::IdleFixture::RunUntil([&] { return server.Requests().size() >= 1; });
    special->AddRankingScore(30);
    Testing::IdleFixture::RunUntil([&] { return Logged("랭킹 스코어 전송 실패 (season 6, score 42)"); });
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(OpenedBody(requests[0]).find(R"("seasonIdx":6,"totalScore":12)"), std::string::npos);
    EXPECT_NE(OpenedBody(requests[1]).find(R"("totalScore":42)"), std::string::npos) << "the total, not the gain";
    EXPECT_TRUE(Logged("[ SpecialEventRankScoreReporter ] : 랭킹 스코어 전송 실패 (season 6, score 42)"));
    // The gain of 30 stays in the local total although sending it failed, so a later submission
    // carries it.
    EXPECT_EQ(special->GetRankingScore(), 42);

    // A stored season of 0 never sends.
    data->UserSpecialEventModel()->ApplySeason(0);
    data->UserSpecialEventModel()->AddRankingScore(5);
    // Submitting directly bypasses the gain check, leaving the stored season of 0 as the reason
    // nothing is sent; the tick gives a wrong request the chance to appear.
    special->SubmitRankingScore();
    Tick();
    EXPECT_EQ(server.Requests().size(), 2u);
    // The session and the connection settings are static and would carry over into the next test.
    CavrixTransport::ClearSession();
    CavrixConfig::BaseUrl.clear();
    CavrixConfig::Password.clear();
    CavrixConfig::Certificate.reset();
}

// Changes one condition at a time and reads the badges it touches. Claims and state changes go
// through the manager or the model, so the badges must notice them without being marked dirty
// here.
TEST_F(SpecialEventTest, TheEventBadgesLightWhileSomethingCanBeDoneInTheSeason)
{
    UseSeasons(TwoSeasons);
    GlobalServiceLocator::Instance().Register<ISpecialEventService>(static_cast<ISpecialEventService*>(special.Get()));
    // Fills the badge's fields from JSON before initialising it, so its settings are in place for
    // the first evaluation. An empty object leaves the defaults.
    const auto node = [](auto badge, const char* values = "{}") {
        Engine::Json::Populate(values, *badge);
        badge->ServiceInitialize();
        return badge;
    };
    const auto attend = node(Engine::New<RedDotData_SpecialEventAttend>());
    const auto free = node(Engine::New<RedDotData_SpecialEventFreeReward>());
    const auto track = node(Engine::New<RedDotData_SpecialEventScoreReward>());
    const auto dayOne = node(Engine::New<RedDotData_SpecialEventMissionDay>());
    const auto summon = node(Engine::New<RedDotData_SpecialEventGachaTower>(), R"({"_mode": "Summon"})");
    const auto final = node(Engine::New<RedDotData_SpecialEventGachaTower>(), R"({"_mode": "FinalReward"})");
    const auto tower = node(Engine::New<RedDotData_SpecialEventGachaTower>());
    const auto anyPity = node(Engine::New<RedDotData_SpecialEventGachaPity>());
    const auto pitySixty = node(Engine::New<RedDotData_SpecialEventGachaPity>(), R"({"_drawCount": 60})");
    const auto play = node(Engine::New<RedDotData_SpecialEventMinigame>());
    const auto boost = node(Engine::New<RedDotData_SpecialEventMinigame>(), R"({"_isBoost": true})");
    const auto pass = node(Engine::New<RedDotData_SpecialEventPass>());

    EXPECT_TRUE(attend->IsNotice());
    special->ClaimAttend(special->GetAttendData(1));
    EXPECT_FALSE(attend->IsNotice());
    EXPECT_TRUE(free->IsNotice());
    // Attendance was claimed just above and is skipped by its gate; this call is here to use up
    // all the free claims.
    ClaimEverything();
    EXPECT_FALSE(free->IsNotice());

    EXPECT_FALSE(track->IsNotice());
    EXPECT_FALSE(dayOne->IsNotice());
    data->UserMissionScoreModel()->AddMissionScore(Login, 1);
    EXPECT_TRUE(dayOne->IsNotice());
    for (const auto& mission : Missions())
        if (mission->Day == 1 && mission->MissionIdx == Login)
            special->ClearMission(*mission);
    EXPECT_FALSE(dayOne->IsNotice()) << "the day's other missions are not done";
    EXPECT_FALSE(track->IsNotice()) << "the login paid 10 points; the track starts at 20";
    // 10 + 10 points reach the track's first reward at 20.
    ASSERT_TRUE(Add(EventPoint, 10));
    EXPECT_TRUE(track->IsNotice());

    // The step tower: a draw costs one gacha ticket; a pending final reward blocks drawing.
    EXPECT_FALSE(summon->IsNotice());
    EXPECT_FALSE(tower->IsNotice());
    ASSERT_TRUE(Add(GachaTicket, 1));
    EXPECT_TRUE(summon->IsNotice());
    EXPECT_FALSE(final->IsNotice());
    special->SetModuleState(SpecialEventModuleKeys::Gacha,
        SpecialEventGachaStepTowerState { .CurrentStep = 5, .TotalDrawCount = 30, .IsFinalClaimPending = true });
    EXPECT_FALSE(summon->IsNotice()) << "tickets enough, but the final reward waits";
    EXPECT_TRUE(final->IsNotice());
    EXPECT_TRUE(tower->IsNotice());
    EXPECT_TRUE(anyPity->IsNotice()) << "30 draws reach the first pity reward";
    EXPECT_FALSE(pitySixty->IsNotice());
    // The new state replaces the old one as a whole, so the pending final reward is gone as well.
    // Reward 30 is claimed and 59 draws are one short of 60, so no pity reward is open.
    special->SetModuleState(SpecialEventModuleKeys::Gacha,
        SpecialEventGachaStepTowerState { .TotalDrawCount = 59, .ClaimedPityDrawCountList = { 30 } });
    EXPECT_FALSE(anyPity->IsNotice());

    // The minigame: one ticket a start, ten for a boosted one, none while a game is in play.
    ASSERT_TRUE(Add(MinigameTicket, 9));
    EXPECT_TRUE(play->IsNotice());
    EXPECT_FALSE(boost->IsNotice());
    ASSERT_TRUE(Add(MinigameTicket, 1));
    EXPECT_TRUE(boost->IsNotice());
    special->SetModuleState(SpecialEventModuleKeys::Minigame, SpecialEventMinigameRouletteState { .IsPlaying = true });
    EXPECT_FALSE(play->IsNotice());

    // The pass: boxes reach steps; season 6's premium pass counts only when bought in season 6.
    EXPECT_FALSE(pass->IsNotice());
    special->AddPassBoxCount(5);
    EXPECT_TRUE(pass->IsNotice());
    // Marks step 1 claimed directly in the model; only the badge's reaction is tested, not the
    // payment.
    data->UserSpecialEventModel()->SetPassRewardClaimed(1, static_cast<int>(EPassRewardTrack::Normal));
    EXPECT_FALSE(pass->IsNotice());
    data->UserIapPurchaseModel()->AddPurchaseRecord(MagicPassProduct, clock->GetNow());
    NewDayAt(DateTime::FromParts(2027, 1, 2, 9, 0, 0));
    // The move to season 6 cleared the boxes and the claimed step, so both are set again to leave
    // the premium reward as the only thing that could light the badge.
    special->AddPassBoxCount(5);
    data->UserSpecialEventModel()->SetPassRewardClaimed(1, static_cast<int>(EPassRewardTrack::Normal));
    EXPECT_FALSE(pass->IsNotice()) << "bought in season 5";
    // The same product is recorded a second time, now dated inside season 6, and that alone lights
    // the badge.
    data->UserIapPurchaseModel()->AddPurchaseRecord(MagicPassProduct, clock->GetNow());
    EXPECT_TRUE(pass->IsNotice());

    // Out of season every badge is off.
    NewDayAt(DateTime::FromParts(2027, 2, 1, 9, 0, 0));
    for (const Engine::Ref<RedDotData_Base>& badge :
        std::initializer_list<Engine::Ref<RedDotData_Base>> { attend.Get(), free.Get(), track.Get(), dayOne.Get(),
            summon.Get(), final.Get(), tower.Get(), anyPity.Get(), play.Get(), boost.Get(), pass.Get() })
        EXPECT_FALSE(badge->IsNotice());
}

// Reproduces a loop: evaluating the badge reads mission progress, the read opens the scope, the
// scope event evaluates the badge again. The inner call has to return an answer instead of
// evaluating without end.
TEST_F(SpecialEventTest, ADayBadgeEnteredFromItsOwnEvaluationAnswersUnlit)
{
    UseSeasons(TwoSeasons);
    GlobalServiceLocator::Instance().Register<ISpecialEventService>(static_cast<ISpecialEventService*>(special.Get()));
    const auto dayOne = Engine::New<RedDotData_SpecialEventMissionDay>();
    dayOne->ServiceInitialize();
    data->UserMissionScoreModel()->AddMissionScore(Login, 1);
    // The mission's scope is missing: reading its progress opens it, and the opening asks the badge again.
    data->UserMissionScoreModel()->RemoveScope("specialevent/5");
    const auto reentry = Engine::New<BadgeReader>(dayOne.Get());
    // Subscribed after the scope was removed and before the badge is read, so the reader hears
    // exactly the opening that this read causes.
    data->UserMissionScoreModel()->OnScopeOpened.Subscribe(reentry.Get(), &BadgeReader::Read);
    dayOne->SetDirty();
    // The login was counted before the new scope began, so the reopened count is 0 and the badge's
    // final answer is unlit as well.
    EXPECT_FALSE(dayOne->IsNotice()) << "counted before the scope opened";
    // A single recorded answer shows that the scope opened once and that the nested read returned.
    EXPECT_EQ(reentry->answers, (std::vector<bool> { false }));
}

// Plays 38 days on the shipped tables and compares totals per label, so a reset that is skipped or
// repeated anywhere along the way changes a number.
TEST_F(SpecialEventTest, OnTheShippedSeasonsEachResetAndEachRewardComesOnceAcrossDaysWeeksMonthsAndRestarts)
{
    // From Monday 28 December 2026 to 3 February 2027: the end of season 1 (free claims daily), all of season 2
    // (free claims once) and the start of season 3, with a restart every third day.
    const DateTime first = DateTime::FromParts(2026, 12, 28, 23, 50, 0);
    for (int day = 0; day <= 37; ++day) {
        // Day 0 is ten minutes before midnight; day 1 is 29 December at nine and day 37 is 3
        // February.
        NewDayAt(day == 0 ? first : DateTime::FromParts(2026, 12, 29, 9, 0, 0).AddDays(day - 1));
        PlayTheDay();
        if (day % 3 == 2) {
            // No score is added after loading, so everything was already claimed that day and a
            // further payment could only come from progress that was not saved.
            Restart();
            ClaimEverything();
        }
    }
    ASSERT_EQ(special->ActiveSeason()->SeasonIdx, 3);
    // Attendance: 4 days of season 1, 7 of season 2, 3 of season 3; one reward each.
    EXPECT_EQ(GrantsStartingWith("SpecialEventAttend_"), 4 + 7 + 3);
    // Free claims: three a day for four days, three in season 2, three a day for three days.
    EXPECT_EQ(freeClaims, 12 + 3 + 9);
    // Missions pay points and one more reward each: 21 in season 1 and 2, days 1 to 3 (9) in season 3.
    EXPECT_EQ(GrantsStartingWith("SpecialEventMission_"), 2 * (21 + 21 + 9));
    // The track: 280 points pay all eight rewards (ten currencies) twice; 120 points in season 3 pay four.
    EXPECT_EQ(GrantsStartingWith("SpecialEventScoreReward_"), 10 + 10 + 4);
    // Each change of season wiped the old currencies under its own label, and nothing else did.
    std::set<std::string> resets;
    // Labels go into a set because only which season changes took place matters here, not how many
    // currencies each one wiped.
    for (const auto& [label, count] : ledger->spends)
        if (label.starts_with("SpecialEventSeasonReset_"))
            resets.insert(label);
    EXPECT_EQ(resets, (std::set<std::string> { "SpecialEventSeasonReset_1to2", "SpecialEventSeasonReset_2to3" }));
    EXPECT_EQ(special->GetEventScore(), 120);
}

// Starts without a valid clock, loads progress from an older season, and then supplies the time.
// Until then no season may be chosen, since a wrong choice would wipe the loaded progress.
TEST_F(SpecialEventTest, WithoutAClockNothingMovesAndTheLoadedProgressTakesTheSeasonAtOnce)
{
    ASSERT_TRUE(Add(Token, 50));
    special->ClaimAttend(special->GetAttendData(1));
    const auto documents = SaveDocuments();

    // Start-up before the clock is known, in January: the progress of December's season 1 comes with the load.
    clock->SetInvalid();
    // The steps of Restart without its closing calls, so the state between the load and the first
    // season resolution can be checked.
    StopServices();
    ReloadUserData();
    StartServices();
    ApplyDocuments(documents);
    EXPECT_FALSE(special->IsEventActive());
    EXPECT_EQ(special->GetUnlockedDay(), 0);
    EXPECT_FALSE(special->IsSeasonActiveNow(1));
    // The loaded season is kept as it is: an unknown time is not treated as the end of the season.
    EXPECT_EQ(data->UserSpecialEventModel()->SeasonIdx(), 1);

    // After the load, with the clock: season 2 at once, not at the next minute.
    SetNow(DateTime::FromParts(2027, 1, 5, 10, 0, 0));
    special->EnsureSeasonApplied();
    EXPECT_EQ(special->ActiveSeason()->SeasonIdx, 2);
    EXPECT_EQ(data->UserSpecialEventModel()->SeasonIdx(), 2);
    EXPECT_EQ(Held(Token), 0);
    // The token is the one season currency with a balance, so the wipe leaves one entry.
    EXPECT_EQ(Changes("SpecialEventSeasonReset_1to2"), 1);
    EXPECT_TRUE(special->CanClaimAttendToday());
    EXPECT_EQ(special->GetAttendCurrentDay(), 1);
}

// Replaces the schedule without resolving it again. The manager still holds the row of season 5,
// which must remain readable although the table no longer contains it.
TEST_F(SpecialEventTest, ASeasonRowReplacedByAnOverrideStaysReadableUntilTheNextResolution)
{
    UseSeasons(TwoSeasons);
    const auto before = Missions();
    Rows<SpecData_SpecialEventSchedule>("[]");
    ASSERT_TRUE(special->ActiveSeason());
    EXPECT_EQ(special->ActiveSeason()->SeasonIdx, 5);
    EXPECT_EQ(Missions().size(), before.size());
    EXPECT_EQ(special->GetGachaCurrencyIdx(), GachaTicket);
    // The clock stands still; the minute event alone makes the manager look at the schedule again
    // and find no season.
    clock->MinuteChanged(clock->GetNow());
    EXPECT_FALSE(special->IsEventActive());
    EXPECT_EQ(data->UserSpecialEventModel()->SeasonIdx(), 5) << "the progress waits for the next season";
}

} // namespace
} // namespace Morvane::Template
