/*
 * Runs the season-skin event with real reward and mission managers and checks draws, pity claims,
 * missions, the free reward, the exchange shop, packages, badges and the lobby icon. A test may
 * replace the schedule first, then calls Start, which brings up rewards, missions and the event in
 * that order on one node. From there it sets balances, adds scores and moves the clock. Results
 * are read from the event, from held currency and from a ledger that counts grants by their source
 * label. Season changes are the shared thread: they reset the record and wipe the event's
 * currencies.
 */
#include "engine/base/Random.h"
#include "game/player/event/UserSeasonSkinEventModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/RewardManager.h"
#include "game/services/events/SeasonSkinEventManager.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/services/missions/MissionManager.h"
#include "game/store/PurchaseManager.h"
#include "game/tables/event/SpecData_EventSeasonSkinGacha.h"
#include "game/tables/event/SpecData_EventSeasonSkinMission.h"
#include "game/tables/event/SpecData_EventSeasonSkinPity.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/shop/GachaRolledItem.h"
#include "game/ui/toolkit/content/ContentSeasonSkinIconBinder.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SeasonSkinCyclePity.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SeasonSkinFreeReward.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SeasonSkinGacha.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SeasonSkinMission.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SeasonSkinPity.h"

#include <map>
#include <string>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

// WaveClear and Draws are mission ids and the other four are item ids; Mission() below takes
// neither, but a row's Idx.
constexpr int Ticket = 90015, Token = 90016, Premium = 90017, Gold = 90002, WaveClear = 1042, Draws = 1041;

using Ledger = Testing::GrantLedger;

// Counts how often an event is raised, so a test can tell one notification from a repeated one. It
// derives from Engine::Object to serve as a subscriber.
class Counter final : public Engine::Object {
public:
    void Season() { ++seasons; }
    void Active() { ++actives; }
    void Icon() { ++icons; }
    int seasons = 0;
    int actives = 0;
    int icons = 0;
};

/// Two short seasons with an hour between them: the first prices a draw at 3 tickets and resets its free reward
/// daily, the second (price 0) gives it once a season and shows its ticket with another icon.
constexpr const char* TwoSeasons = R"([
    {"Idx": 1, "SeasonIdx": 1, "SkinIdx": 600007, "StartDate": "2026-12-01", "EndDate": "2027-01-01",
     "TicketCostPerDraw": 3, "GachaGroupIdx": 1, "PityGroupIdx": 1, "MissionGroupIdx": 1, "ExchangeGroupIdx": 1,
     "PackageGroupIdx": 1, "FreeRewardIndex": [90002, 90015], "FreeRewardAmount": [100], "FreeDailyReset": true},
    {"Idx": 2, "SeasonIdx": 2, "SkinIdx": 600009, "StartDate": "2027-01-01T01:00:00Z", "EndDate": "2027-02-01",
     "TicketCostPerDraw": 0, "GachaGroupIdx": 2, "PityGroupIdx": 2, "MissionGroupIdx": 1, "ExchangeGroupIdx": 2,
     "PackageGroupIdx": 1, "FreeRewardIndex": [90002], "FreeRewardAmount": [100], "FreeDailyReset": false,
     "TicketIconKey": "captain/royal/portrait"}])";

/// The season-skin event over a new player's models, the shipped tables (with the seasons above unless a test keeps
/// the shipped ones) and a clock the test moves.
class SeasonSkinEventTest : public Testing::OutGameFixture {
public:
    // Leaves the services unstarted, so that a test can replace the schedule or move the clock
    // before it calls Start.
    void SetUp() override
    {
        OutGameFixture::SetUp();
        SetNow(DateTime::FromParts(2026, 12, 28, 10, 0, 0));
        // Subscribed before any service runs, so no labelled grant is missed.
        data->UserCurrencyModel()->OnCurrencyChangedWithSource.Subscribe(ledger.Get(), &Ledger::Granted);
    }
    void TearDown() override
    {
        // Empty if the test never called Start. The node is destroyed and flushed before the base
        // TearDown, so the managers are gone before the fixture they work on is taken down.
        if (services)
            services->Destroy();
        Engine::Object::DestroyPending();
        OutGameFixture::TearDown();
    }

    void Start()
    {
        // One root holds every service, so TearDown can remove them with a single Destroy.
        const auto root = Engine::SceneManager::ActiveScene().CreateRoot("events");
        services = root;
        rewards = root->AddComponent<RewardManager>();
        auto rewardsReady = rewards->Initialize(data);
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
        missions = root->AddComponent<MissionManager>();
        auto missionsReady = missions->Initialize(data);
        GlobalServiceLocator::Instance().Register<IMissionService>(static_cast<IMissionService*>(missions.Get()));
        // Comes last because the event pays through the reward service and follows mission
        // progress; both are registered by now.
        event = root->AddComponent<SeasonSkinEventManager>();
        auto eventReady = event->Initialize(data);
        GlobalServiceLocator::Instance().Register<ISeasonSkinEventService>(
            static_cast<ISeasonSkinEventService*>(event.Get()));
        ASSERT_TRUE(rewardsReady.IsDone() && missionsReady.IsDone() && eventReady.IsDone());
    }
    /// The clock passes midnight as the time manager reports it.
    void NewDayAt(const DateTime& time)
    {
        // The time is set before the notifications, so a handler that asks the clock already sees
        // the new day.
        SetNow(time);
        clock->DateChanged(time);
        clock->SecondChanged(time);
    }
    // The number of grants under a label, not the amount: a free reward of 100 gold counts as 1.
    int Grants(const std::string& label) const { return ledger->Count(label); }
    // Looks up by row Idx: Mission(2) is the row whose MissionIdx is 1042.
    SpecRow<EventSeasonSkinMissionData> Mission(int idx) const
    {
        return tables->Manager()->GetSpecData<SpecData_EventSeasonSkinMission>()->GetData(idx);
    }
    std::vector<SpecRow<EventSeasonSkinPityData>> Milestones()
    {
        std::vector<SpecRow<EventSeasonSkinPityData>> list;
        event->GetPitySchedule(list);
        return list;
    }

    Engine::Owned<Ledger> ledger = Engine::New<Ledger>();
    Engine::Ref<Engine::Node> services;
    Engine::Ref<RewardManager> rewards;
    Engine::Ref<MissionManager> missions;
    Engine::Ref<SeasonSkinEventManager> event;
    // Reused from draw to draw; TryDraw replaces what it holds.
    std::vector<GachaRolledItem> rolled;
};

TEST_F(SeasonSkinEventTest, ADrawChargesOnlyWhenItCanRollAndGrantsNothingItself)
{
    Rows<SpecData_EventSeasonSkinSchedule>(TwoSeasons);
    Start();
    ASSERT_EQ(event->GetTicketCostPerDraw(), 3);
    Give(Ticket, 25);
    // A leftover item, so the empty list below proves that a refused draw clears it. Ten draws at
    // 3 tickets need 30, and 25 are held.
    rolled.push_back({ .ItemIdx = 1 });
    EXPECT_FALSE(event->TryDraw(10, rolled)) << "30 tickets needed";
    EXPECT_TRUE(rolled.empty());
    // Zero and negative counts are refused before anything is charged; a negative cost would
    // otherwise add tickets.
    EXPECT_FALSE(event->TryDraw(0, rolled));
    EXPECT_FALSE(event->TryDraw(-2, rolled));
    EXPECT_EQ(Held(Ticket), 25);
    EXPECT_EQ(event->TotalDrawCount(), 0);

    const int64_t gold = Held(Gold), gems = Held(90003);
    ASSERT_TRUE(event->TryDraw(1, rolled));
    // One draw at 3 tickets takes 25 down to 22.
    EXPECT_EQ(Held(Ticket), 22);
    EXPECT_EQ(rolled.size(), 1u);
    EXPECT_EQ(event->TotalDrawCount(), 1);
    EXPECT_EQ(Grants("SeasonSkinEventDraw_1"), 0) << "the tickets went, nothing came";
    EXPECT_EQ(Held(Gold), gold);
    EXPECT_EQ(Held(90003), gems);
    // The mission counts draws and not tickets, so it reads 1 although 3 were spent.
    EXPECT_EQ(event->GetMissionProgress(*Mission(5)), 1) << "the day's draw mission counts it";
    ASSERT_EQ(Mission(5)->MissionIdx, Draws);

    // A pool whose weights are all 0 draws nothing and takes nothing; a won row without a reward is paid for.
    Rows<SpecData_EventSeasonSkinGacha>(R"([{"Idx": 1, "GroupIdx": 1, "RewardIndex": 90002, "RewardAmount": 5,
        "Weight": 0}, {"Idx": 2, "GroupIdx": 2, "RewardIndex": 0, "RewardAmount": 5, "Weight": 4}])");
    // Season 1 uses group 1, whose weights now add up to 0. The 22 tickets would cover the price,
    // so the refusal comes from the pool.
    EXPECT_FALSE(event->TryDraw(1, rolled));
    EXPECT_EQ(Held(Ticket), 22);
    EXPECT_EQ(event->GetGachaTotalWeight(), 0);
    // 10 January falls in season 2, which draws from group 2 and has a price of 0 in its row.
    TickAt(DateTime::FromParts(2027, 1, 10));
    EXPECT_EQ(event->GetTicketCostPerDraw(), 1) << "a price of 0 is one ticket";
    Give(Ticket, 5);
    // The row that wins has no reward item, so the draw succeeds with an empty list and is still
    // charged and counted: 5 - 2 = 3 tickets.
    ASSERT_TRUE(event->TryDraw(2, rolled));
    EXPECT_TRUE(rolled.empty());
    EXPECT_EQ(Held(Ticket), 3);
    EXPECT_EQ(event->TotalDrawCount(), 2) << "a new season's count";
}

TEST_F(SeasonSkinEventTest, DrawsFollowTheWeightsAndTheThreeLightestRowsAreRare)
{
    Start();
    // A fixed seed makes the rolls repeat from run to run, so the checks on chance below do not
    // come and go.
    Engine::Random::Shared().Seed(7);
    // The shipped pool: its skin, five premium tokens and 300 gems are the rare prizes.
    Give(Ticket, 3000);
    ASSERT_TRUE(event->TryDraw(3000, rolled));
    // Keyed by item and amount, because rarity belongs to the pool row: five premium tokens are
    // rare while a single one is not.
    std::map<std::pair<int, int>, bool> rare;
    for (const auto& item : rolled) {
        rare[{ item.ItemIdx, item.Amount }] = item.IsRareReward;
        EXPECT_FALSE(item.IsFirstAcquired || item.IsHeroSpecialSuppressed);
    }
    // map::at throws for a prize that never came up, so these lines also rely on 3000 draws having
    // hit every prize named here.
    EXPECT_TRUE(rare.at({ 600007, 1 }));
    EXPECT_TRUE(rare.at({ Premium, 5 }));
    EXPECT_TRUE(rare.at({ 90003, 300 }));
    EXPECT_FALSE(rare.at({ Premium, 1 }));
    EXPECT_FALSE(rare.at({ Gold, 3000 }));
    EXPECT_TRUE(event->ContainsRareReward(rolled));
    EXPECT_FALSE(event->ContainsRareReward({ GachaRolledItem { .ItemIdx = Gold, .Amount = 3000 } }));
    // An empty result holds nothing rare.
    EXPECT_FALSE(event->ContainsRareReward({}));

    // The first row whose running sum passes the roll wins: weights 1 and 3 give the first a quarter.
    Rows<SpecData_EventSeasonSkinGacha>(R"([
        {"Idx": 1, "GroupIdx": 1, "RewardIndex": 90002, "RewardAmount": 1, "Weight": 1},
        {"Idx": 2, "GroupIdx": 1, "RewardIndex": 90003, "RewardAmount": 1, "Weight": 3}])");
    // The running sums are 1 and 4, so of the rolls 0 to 3 just the 0 picks the first row.
    Give(Ticket, 4000);
    ASSERT_TRUE(event->TryDraw(4000, rolled));
    int light = 0;
    for (const auto& item : rolled)
        light += item.ItemIdx == Gold ? 1 : 0;
    // A quarter of 4000 is 1000. The spread is about 27, so a margin of 100 allows for chance yet
    // would catch a wrong weighting.
    EXPECT_NEAR(light, 1000, 100);
}

TEST_F(SeasonSkinEventTest, MilestonesPayOnceAndACyclePityClaimPaysOneOfThoseEarned)
{
    Start();
    Give(Ticket, 250);
    ASSERT_TRUE(event->TryDraw(250, rolled));
    // With a repeat interval of 100, 250 draws earn two; the remaining 50 draws earn nothing yet.
    EXPECT_EQ(event->GetPendingCyclePityCount(), 2);
    const int64_t premium = Held(Premium);
    EXPECT_TRUE(event->TryClaimCyclePity());
    EXPECT_EQ(Held(Premium) - premium, 1);
    EXPECT_EQ(event->GetPendingCyclePityCount(), 1);
    // The label ends in the running number of the claim, so the second one is found under _2.
    EXPECT_EQ(Grants("SeasonSkinEventCyclePity_1"), 1);
    EXPECT_TRUE(event->TryClaimCyclePity());
    // Both earned claims are used up, so a third is refused until more draws are made.
    EXPECT_FALSE(event->TryClaimCyclePity());
    EXPECT_EQ(Grants("SeasonSkinEventCyclePity_2"), 1);

    // The shipped milestones: 30, 60, 100, 150, 200 and 300 draws.
    const auto milestones = Milestones();
    // Stops the test here if the table changes, since the indexes below reach up to 5.
    ASSERT_EQ(milestones.size(), 6u);
    EXPECT_EQ(SpecData_EventSeasonSkinPity::GetRepeatInterval(milestones), 100);
    // 250 draws have passed the 200 milestone but not the one at 300.
    EXPECT_TRUE(event->IsPityClaimable(*milestones[4]));
    EXPECT_FALSE(event->IsPityClaimable(*milestones[5]));
    event->ClaimPity(*milestones[0]);
    // Claiming 30 again, or 300 too early, is ignored without a grant. The labels and
    // IsPityClaimed go by the draw count, not by the row's Idx.
    event->ClaimPity(*milestones[0]);
    event->ClaimPity(*milestones[5]);
    EXPECT_EQ(Grants("SeasonSkinEventPity_30"), 1);
    EXPECT_EQ(Grants("SeasonSkinEventPity_300"), 0);
    EXPECT_TRUE(event->IsPityClaimed(30));
    EXPECT_FALSE(event->IsPityClaimable(*milestones[0]));
}

TEST_F(SeasonSkinEventTest, AMissionClearedBeforeMidnightCountsAgainFromTheNextUtcDay)
{
    Start();
    // One minute before midnight, so the clear and the next check fall on different UTC days.
    SetNow(DateTime::FromParts(2026, 12, 28, 23, 59, 0));
    const auto waves = Mission(2);
    ASSERT_EQ(waves->MissionIdx, WaveClear);
    // One short of the target, to show that the mission opens exactly when the target is reached.
    data->UserMissionScoreModel()->AddMissionScore(WaveClear, waves->TargetValue - 1);
    EXPECT_FALSE(event->IsMissionClearable(*waves));
    data->UserMissionScoreModel()->AddMissionScore(WaveClear, 1);
    EXPECT_TRUE(event->IsMissionClearable(*waves));
    event->ClearMission(*waves);
    // A second clear on the same day must not pay again.
    event->ClearMission(*waves);
    EXPECT_EQ(Grants("SeasonSkinEventMission_2"), 1);
    EXPECT_TRUE(event->IsMissionCleared(waves->Idx));

    NewDayAt(DateTime::FromParts(2026, 12, 29, 0, 0, 1));
    EXPECT_FALSE(event->IsMissionCleared(waves->Idx));
    EXPECT_EQ(event->GetMissionProgress(*waves), 0) << "the new day's count starts empty";
    EXPECT_FALSE(event->IsMissionClearable(*waves));
    // The full target is needed again, as nothing from the day before carries over.
    data->UserMissionScoreModel()->AddMissionScore(WaveClear, waves->TargetValue);
    event->ClearMission(*waves);
    EXPECT_EQ(Grants("SeasonSkinEventMission_2"), 2);

    clock->SetInvalid();
    EXPECT_FALSE(event->IsMissionCleared(waves->Idx)) << "without a clock nothing reads as cleared";
    // The mission has reached its target and reads as not cleared, yet it was already paid today.
    // Refusing without a clock keeps it from paying twice.
    event->ClearMission(*waves);
    EXPECT_EQ(Grants("SeasonSkinEventMission_2"), 2) << "nor can be cleared";
}

TEST_F(SeasonSkinEventTest, TheFreeRewardComesDailyOrOnceASeasonWithTwoAdClaimsAfterIt)
{
    Rows<SpecData_EventSeasonSkinSchedule>(TwoSeasons);
    Start();
    using enum ESeasonSkinFreeRewardState;
    EXPECT_EQ(event->GetFreeRewardState(), FreeAvailable);
    // An ad claim is refused until the plain one has been made, even though ad claims are unused.
    EXPECT_FALSE(event->TryClaimFreeReward(true)) << "the plain claim comes first";
    const int64_t gold = Held(Gold), tickets = Held(Ticket);
    EXPECT_TRUE(event->TryClaimFreeReward(false));
    EXPECT_EQ(Held(Gold) - gold, 100);
    // Season 1 lists two reward items but one amount, so the gold is paid and the ticket, having
    // no amount, is left out.
    EXPECT_EQ(Held(Ticket), tickets) << "paired up to the shorter list";
    EXPECT_EQ(event->GetFreeRewardState(), AdAvailable);
    EXPECT_FALSE(event->TryClaimFreeReward(false));
    EXPECT_TRUE(event->TryClaimFreeReward(true));
    EXPECT_TRUE(event->TryClaimFreeReward(true));
    // Two ad claims are the limit; the state turns to Exhausted with the second.
    EXPECT_FALSE(event->TryClaimFreeReward(true));
    EXPECT_EQ(event->GetAdClaimedCount(), 2);
    EXPECT_EQ(event->GetFreeRewardState(), Exhausted);
    EXPECT_EQ(Grants("SeasonSkinEventFree"), 1);
    EXPECT_EQ(Grants("SeasonSkinEventFree_Ad"), 2);

    // The badge lights at the daily reset from the second tick alone.
    const auto badge = Engine::New<RedDotData_SeasonSkinFreeReward>();
    // Initialised while nothing is left to claim, so the badge has to notice the reset itself.
    badge->ServiceInitialize();
    EXPECT_FALSE(badge->IsNotice());
    TickAt(DateTime::FromParts(2026, 12, 29, 0, 0, 0));
    EXPECT_TRUE(badge->IsNotice());
    EXPECT_EQ(event->GetFreeRewardState(), FreeAvailable);
    EXPECT_EQ(event->GetAdClaimedCount(), 0);
    clock->SetInvalid();
    EXPECT_EQ(event->GetFreeRewardState(), Exhausted) << "a daily reward waits for the clock";
    // Without a clock the count reads as used up, in line with the Exhausted state, so no ad claim
    // appears to be left.
    EXPECT_EQ(event->GetAdClaimedCount(), SeasonSkinEventManager::AdClaimLimit);

    // Once a season: the next day brings nothing new. Such a reward needs no clock.
    TickAt(DateTime::FromParts(2027, 1, 2));
    clock->SetInvalid();
    // Season 2 has FreeDailyReset off, so no day has to be known and the claim goes through
    // without a clock.
    EXPECT_TRUE(event->TryClaimFreeReward(false));
    EXPECT_TRUE(event->TryClaimFreeReward(true));
    NewDayAt(DateTime::FromParts(2027, 1, 3));
    // The plain claim and one ad claim made the day before still count, which leaves a single ad
    // claim for the season.
    EXPECT_EQ(event->GetFreeRewardState(), AdAvailable);
    EXPECT_TRUE(event->TryClaimFreeReward(true));
    EXPECT_EQ(event->GetFreeRewardState(), Exhausted);
    EXPECT_FALSE(badge->IsNotice());
}

TEST_F(SeasonSkinEventTest, ANewSeasonWipesTheOldCurrenciesAndStartsTheRecordAfresh)
{
    Rows<SpecData_EventSeasonSkinSchedule>(TwoSeasons);
    Start();
    const auto counter = Engine::New<Counter>();
    // Subscribed after Start, so the season applied at start-up is not counted.
    event->OnSeasonChanged().Subscribe(counter.Get(), &Counter::Season);
    event->OnEventActiveChanged().Subscribe(counter.Get(), &Counter::Active);
    Give(Ticket, 40);
    Give(Token, 500);
    Give(Premium, 7);
    Give(Gold, 1000);
    // Ten draws at 3 tickets leave 10 of the 40, the balance followed across the gap below.
    ASSERT_TRUE(event->TryDraw(10, rolled));
    const auto shop = event->GetExchangeContext();
    EXPECT_EQ(shop->PurchaseSourcePrefix(), "SeasonSkinEventExchange");
    std::vector<const IExchangeShopData*> products;
    shop->GetProducts(products);
    ASSERT_FALSE(products.empty());
    for (size_t i = 0; i < products.size(); ++i) {
        // The shop offers the season's own group 1 together with category 2, which is shared
        // between seasons.
        EXPECT_TRUE(products[i]->GroupIdx == 1 || products[i]->CategoryIndex == 2) << products[i]->Idx;
        EXPECT_TRUE(i == 0 || products[i - 1]->SortOrder <= products[i]->SortOrder);
    }
    // Kept as a number because the list of pointers is refilled below.
    const int shared = products.front()->Idx;
    ASSERT_EQ(products.front()->CategoryIndex, 2) << "the shared boxes come first";
    shop->RecordPurchase(shared);
    EXPECT_EQ(shop->GetPurchasedCount(shared), 1);

    // The hour between the seasons: no event, nothing wiped yet, no shop.
    TickAt(DateTime::FromParts(2027, 1, 1, 0, 30, 0));
    EXPECT_FALSE(event->IsEventActive());
    EXPECT_EQ(counter->actives, 1);
    // The end of a season wipes nothing; the currencies go when the next season is applied.
    EXPECT_EQ(Held(Ticket), 10);
    shop->GetProducts(products);
    EXPECT_TRUE(products.empty());
    EXPECT_EQ(event->GetSeasonEndTime(), DateTime::MinValue());

    // The start time itself belongs to the season.
    TickAt(DateTime::FromParts(2027, 1, 1, 1, 0, 0));
    ASSERT_TRUE(event->IsEventActive());
    EXPECT_EQ(event->ActiveSeason()->SeasonIdx, 2);
    // One season change but two active changes: the event went off at the end of season 1 and on
    // again here.
    EXPECT_EQ(counter->seasons, 1);
    EXPECT_EQ(counter->actives, 2);
    EXPECT_EQ(Held(Ticket), 0);
    EXPECT_EQ(Held(Token), 0);
    EXPECT_EQ(Held(Premium), 0);
    EXPECT_EQ(Held(Gold), 1000) << "only the event's currencies";
    EXPECT_EQ(event->TotalDrawCount(), 0);
    EXPECT_EQ(shop->GetPurchasedCount(shared), 0) << "the shared product starts again too";
    EXPECT_TRUE(event->GetExchangeContext() == shop) << "one shop for the service's life";
    // The season shows its own ticket icon while it runs.
    const auto currencies = tables->Manager()->GetSpecData<SpecData_CurrencyDef>();
    EXPECT_EQ(currencies->GetCurrencyData(ECurrencyType::SeasonSkinTicket)->IconSpriteKey, "captain/royal/portrait");
    // Looking the currency up by type or by id has to give the same icon.
    EXPECT_EQ(currencies->GetCurrencyData(Ticket)->IconSpriteKey, "captain/royal/portrait");
    // The end time is no longer part of the season, so the event is off at that very moment.
    TickAt(DateTime::FromParts(2027, 2, 1));
    EXPECT_FALSE(event->IsEventActive());
    EXPECT_EQ(currencies->GetCurrencyData(ECurrencyType::SeasonSkinTicket)->IconSpriteKey,
        "icons/currencies/season_skin_ticket");
    EXPECT_EQ(data->UserSeasonSkinEventModel()->SeasonIdx(), 2) << "the record stays until another season runs";
}

TEST_F(SeasonSkinEventTest, SeasonPackagesCountTheirPurchasesWithinTheSeason)
{
    Start();
    // Added to the services node, so TearDown removes it with the others.
    const auto purchases = services->AddComponent<PurchaseManager>();
    auto ready = purchases->Initialize(data);
    DateTime start, end;
    ASSERT_TRUE(event->TryGetActiveSeasonPackagePeriod(800041, start, end));
    EXPECT_EQ(start, DateTime::FromParts(2026, 12, 1));
    EXPECT_EQ(end, DateTime::FromParts(2027, 1, 31, 23, 0, 0));
    EXPECT_FALSE(event->TryGetActiveSeasonPackagePeriod(800025, start, end)) << "not a season package";
    // The failed call has overwritten the start set by the earlier one, so a caller never reads a
    // stale period.
    EXPECT_EQ(start, DateTime());

    data->UserIapPurchaseModel()->AddPurchaseRecord(800041, DateTime::FromParts(2026, 11, 30));
    data->UserIapPurchaseModel()->AddPurchaseRecord(800041, clock->GetNow());
    // Two records exist, and just the one from 28 December lies within the period that began on 1
    // December.
    EXPECT_EQ(purchases->GetPurchasedCount(800041), 1) << "bought before the season, it does not count";
    // Past the season's end, so the December purchase stops counting and the package can be bought
    // again.
    TickAt(DateTime::FromParts(2027, 2, 1, 0, 0, 1));
    EXPECT_EQ(purchases->GetPurchasedCount(800041), 0);
    EXPECT_TRUE(purchases->CanPurchase(800041));
}

TEST_F(SeasonSkinEventTest, TheBadgesLightWhileTheEventHasSomethingToTake)
{
    Start();
    event->ClearMission(*Mission(1)); // today's login
    // Give sets the balance and does not add to it, so 0 clears whatever tickets are held and the
    // gacha badge starts dark.
    Give(Ticket, 0);
    const auto gacha = Engine::New<RedDotData_SeasonSkinGacha>();
    const auto mission = Engine::New<RedDotData_SeasonSkinMission>();
    const auto pity = Engine::New<RedDotData_SeasonSkinPity>();
    const auto cycle = Engine::New<RedDotData_SeasonSkinCyclePity>();
    // None of the badges may light from initialisation alone.
    for (RedDotData_Base* badge :
        std::initializer_list<RedDotData_Base*> { gacha.Get(), mission.Get(), pity.Get(), cycle.Get() }) {
        badge->ServiceInitialize();
        EXPECT_FALSE(badge->IsNotice());
    }
    Give(Ticket, 1);
    EXPECT_TRUE(gacha->IsNotice());
    data->UserMissionScoreModel()->AddMissionScore(WaveClear, Mission(2)->TargetValue);
    EXPECT_TRUE(mission->IsNotice());
    event->ClearMission(*Mission(2));
    EXPECT_FALSE(mission->IsNotice());

    Give(Ticket, 200);
    // 199 of the 200 tickets are spent, which keeps one for the gacha badge and passes 100 draws
    // but not 200.
    ASSERT_TRUE(event->TryDraw(199, rolled));
    EXPECT_TRUE(pity->IsNotice());
    EXPECT_TRUE(cycle->IsNotice());
    EXPECT_TRUE(event->TryClaimCyclePity());
    EXPECT_FALSE(cycle->IsNotice()) << "199 draws, one cycle pity claimed";
    EXPECT_TRUE(gacha->IsNotice());
    // The last ticket buys draw 200: the gacha badge goes out as the second cycle pity is earned.
    ASSERT_TRUE(event->TryDraw(1, rolled));
    EXPECT_FALSE(gacha->IsNotice());
    EXPECT_TRUE(cycle->IsNotice()) << "200 draws";
    // The milestone at 300 is not reached, so claiming it does nothing, and an unreached milestone
    // does not keep the badge lit.
    for (const auto& row : Milestones())
        event->ClaimPity(*row);
    EXPECT_FALSE(pity->IsNotice());

    // Past the season's last hour every badge goes out.
    Give(Ticket, 10);
    TickAt(DateTime::FromParts(2027, 1, 31, 23, 30, 0));
    // Tickets were just given and a cycle pity is still unclaimed, so the badges go out because
    // the season is over.
    EXPECT_FALSE(gacha->IsNotice());
    EXPECT_FALSE(cycle->IsNotice());
}

TEST_F(SeasonSkinEventTest, ARecordOfAnEarlierSeasonMovesOnOnceTheLoadedDataIsApplied)
{
    // Start-up applies the season over the empty record; the title scene applies it again after the load.
    Rows<SpecData_EventSeasonSkinSchedule>(TwoSeasons);
    // Set before Start, so start-up applies season 2 directly and the loaded record below is the
    // older one.
    SetNow(DateTime::FromParts(2027, 1, 5));
    Start();
    const auto model = data->UserSeasonSkinEventModel();
    ASSERT_EQ(model->SeasonIdx(), 2);
    const auto counter = Engine::New<Counter>();
    event->OnSeasonChanged().Subscribe(counter.Get(), &Counter::Season);
    model->ApplyServerData(R"({"_seasonIdx": 1, "_totalDrawCount": 340, "_claimedPityList": [30]})", {});
    // Balances are set after the load, as leftovers of season 1 that applying season 2 has to
    // wipe.
    Give(Ticket, 12);
    Give(Premium, 3);
    // Loading puts the old season back and does not move it on; that takes the explicit call that
    // follows.
    ASSERT_EQ(model->SeasonIdx(), 1);
    event->EnsureSeasonApplied();
    EXPECT_EQ(model->SeasonIdx(), 2);
    EXPECT_EQ(model->TotalDrawCount(), 0);
    EXPECT_FALSE(event->IsPityClaimed(30));
    EXPECT_EQ(Held(Ticket), 0);
    EXPECT_EQ(Held(Premium), 0);
    EXPECT_EQ(counter->seasons, 1);
    // The record already matches the running season, so this call must change nothing. Applying it
    // again would wipe a player's current tickets and draws.
    event->EnsureSeasonApplied();
    EXPECT_EQ(counter->seasons, 1) << "once";
}

TEST_F(SeasonSkinEventTest, TheLobbyIconIsTheRunningSeasonsAndChangesWithIt)
{
    Start();
    // Added once the event is running, so the binder has the season's icon from the start.
    const auto binder = services->AddComponent<ContentSeasonSkinIconBinder>();
    const auto counter = Engine::New<Counter>();
    binder->OnIconKeyChanged().Subscribe(counter.Get(), &Counter::Icon);
    EXPECT_EQ(binder->IconKey(), "captain/starlit/portrait");
    EXPECT_TRUE(binder->AppliesToUnlockPopup());
    TickAt(DateTime::FromParts(2027, 1, 31, 23, 30, 0));
    // The season ended at 23:00, so at 23:30 the key is empty.
    EXPECT_EQ(binder->IconKey(), "") << "between the seasons the table's icon shows";
    TickAt(DateTime::FromParts(2027, 2, 1));
    EXPECT_EQ(binder->IconKey(), "captain/royal/portrait");
    EXPECT_EQ(counter->icons, 3) << "the end, the start and the new season";
    binder->Destroy();
    // Destroy is deferred, so without this flush the binder could still hear the next tick and
    // raise the count.
    Engine::Object::DestroyPending();
    TickAt(DateTime::FromParts(2027, 3, 31, 23, 30, 0));
    EXPECT_EQ(counter->icons, 3) << "a disabled binder hears nothing";
}

} // namespace
} // namespace Morvane::Template
