/*
 * Drives the shop, purchase, package, exchange, PvP and ranking models of a player through their
 * public calls and checks the counts, events, change versions and serialized text that come out.
 * Take is compared with a full ordered list, so a missing, extra or misplaced event fails the
 * test. Where a model needs the time, the test passes it in as an offset from one fixed Monday,
 * and the resets are called by hand, which lets a test step over day and week boundaries at will.
 */
#include "game/player/ModelTesting.h"
#include "game/player/pvp/UserPvPBanPickModel.h"
#include "game/player/pvp/UserPvPTicketModel.h"
#include "game/player/pvp/UserRankingResultModel.h"
#include "game/player/shop/UserExchangeHubModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserPackageModel.h"
#include "game/player/shop/UserPvPRewardShopModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"

namespace Morvane::Template {
namespace {

using Engine::DateTime;
using ShopAndPvPModelsTest = Testing::PlayerModelTest;
using Strings = std::vector<std::string>;

// 2 March 2026, a Monday, at 10:00 UTC. The offsets below lean on both: 20 hours on is Tuesday
// 06:00, one day back is a Sunday of the week before.
const DateTime monday = DateTime::FromParts(2026, 3, 2, 10);

TEST_F(ShopAndPvPModelsTest, ADailyShopResetStartsTheDayOverButKeepsTheRelicAdTime)
{
    auto shop = Make<UserShopPurchaseModel>();
    events.Watch(shop->OnRelicGachaAdsWatchTimeChanged, "RelicAd");
    shop->PerformDailyResetIfNeeded(monday);
    shop->AddPurchaseData(5, 2);
    shop->AddPurchaseData(6, 1);
    shop->SetDailyShopLineup({ 5, 6, 7 });
    shop->IncreaseGoldRefreshCount();
    shop->IncreaseGachaBoxAdsWatchCount();
    shop->SetRelicGachaAdsWatchTime(monday);
    // The same watch time set again is no change: the version stays, and the single RelicAd in the
    // last check shows that no second event was raised.
    const int version = shop->ChangeVersion();
    shop->SetRelicGachaAdsWatchTime(monday);
    EXPECT_EQ(shop->ChangeVersion(), version);
    // Product 5 drops to 0, while 6, listed as well but also passed as the second argument, keeps
    // its 1. Product 9 was never bought and may be listed all the same.
    shop->ResetDailyShopPurchaseCounts({ 5, 6, 9 }, 6);
    EXPECT_EQ(shop->GetPurchaseCount(5), 0);
    EXPECT_EQ(shop->GetPurchaseCount(6), 1);

    shop->PerformDailyResetIfNeeded(monday.AddHours(20));
    EXPECT_EQ(shop->GetPurchaseCount(6), 0);
    EXPECT_EQ(shop->GoldRefreshCount(), 0);
    EXPECT_EQ(shop->GachaBoxAdsWatchCount(), 0);
    EXPECT_TRUE(shop->DailyShopLineup().empty());
    EXPECT_EQ(shop->RelicGachaAdsWatchTimeUtc(), monday);
    EXPECT_EQ(events.Take(), Strings { "RelicAd(2026-03-02T10:00:00.0000000+00:00)" });
}

TEST_F(ShopAndPvPModelsTest, PurchasesCountInTheirPeriodWalkingBackUntilAnEarlierOne)
{
    auto iap = Make<UserIapPurchaseModel>();
    const DateTime lastMonth = DateTime::FromParts(2026, 2, 27, 12);
    iap->AddPurchaseRecord(1, lastMonth);
    iap->AddPurchaseRecord(2, monday.AddDays(-1)); // Sunday: last week
    iap->AddPurchaseRecord(1, monday);
    iap->AddPurchaseRecord(1, monday.AddDays(2));
    iap->AddPurchaseRecord(2, monday.AddDays(2).AddHours(1));
    // Wednesday 15:00. Product 1 was bought on 27 February, on Monday and today at 10:00: 3 with
    // no period, 1 for the day, 2 for the week and 2 for March.
    const DateTime now = monday.AddDays(2).AddHours(5);
    struct Case {
        EProductPeriodType period;
        int count;
    };
    for (const Case c : { Case { EProductPeriodType::None, 3 }, Case { EProductPeriodType::Daily, 1 },
             Case { EProductPeriodType::Weekly, 2 }, Case { EProductPeriodType::Monthly, 2 } })
        EXPECT_EQ(iap->GetPeriodPurchaseCount(1, c.period, now), c.count) << static_cast<int>(c.period);
    // The range takes in its start and leaves out its end: Monday 10:00 counts, Wednesday 10:00
    // does not.
    EXPECT_EQ(iap->GetPurchaseCountInRange(1, monday, monday.AddDays(2)), 1);
    EXPECT_TRUE(iap->HasPurchaseSince(1, monday.AddDays(2))); // exactly then
    EXPECT_FALSE(iap->HasPurchaseSince(2, now));

    iap->ClaimAggroReward(3);
    iap->ClaimAggroReward(3);
    EXPECT_TRUE(iap->IsAggroRewardClaimed(3));
    iap->PerformDailyResetIfNeeded(now);
    EXPECT_FALSE(iap->IsAggroRewardClaimed(3));
}

TEST_F(ShopAndPvPModelsTest, PackageExposuresAddUpAndTheLastConsumedOneRemovesTheOffer)
{
    auto packages = Make<UserPackageModel>();
    events.Watch(packages->OnPackageActivated, "Activated");
    events.Watch(packages->OnPackageExposureChanged, "Exposure");
    packages->ActivatePackage(8, monday);
    packages->ActivatePackage(8, monday.AddDays(1)); // exposed already
    packages->RegisterExposure(8, monday.AddHours(3));
    packages->RegisterExposure(8, monday.AddHours(4));
    // The first activation gives 1 and the two registrations add 1 each. The start date follows
    // the latest registration, Monday 14:00, not the Tuesday passed to the repeated activation.
    EXPECT_EQ(packages->GetActiveCount(8), 3);
    EXPECT_EQ(packages->TryGetStartDate(8), monday.AddHours(4));
    packages->ConsumeExposure(8);
    EXPECT_EQ(packages->GetActiveCount(8), 2);
    packages->ConsumeExposure(8);
    packages->ConsumeExposure(8);
    EXPECT_FALSE(packages->TryGetStartDate(8));
    packages->ClearExposure(8);
    EXPECT_EQ(events.Take(),
        (Strings { "Activated(8)", "Activated(8)", "Activated(8)", "Exposure(8)", "Exposure(8)", "Exposure(8)" }));
    // Counts the two registrations without the activation, and consuming does not take them back.
    // The reset clears today's number but leaves the total.
    EXPECT_EQ(packages->GetTodayRegisterCount(8), 2);
    packages->PerformDailyResetIfNeeded(monday.AddDays(1));
    EXPECT_EQ(packages->GetTodayRegisterCount(8), 0);
    EXPECT_EQ(packages->GetTotalRegisterCount(8), 2);
    packages->ConsumeOnceCondition(1, 2, 3);
    EXPECT_TRUE(packages->IsOnceConditionConsumed(1, 2, 3));
    EXPECT_FALSE(packages->IsOnceConditionConsumed(1, 3, 2));
}

TEST_F(ShopAndPvPModelsTest, AnExchangeHubCountStartsOverWithANewPeriodKeyAndRefusesOutOfRangeProducts)
{
    auto hub = Make<UserExchangeHubModel>();
    hub->AddPurchaseCount(2, 15, 20260302);
    hub->AddPurchaseCount(2, 15, 20260302);
    EXPECT_EQ(hub->GetPurchaseCount(2, 15, 20260302), 2);
    EXPECT_EQ(hub->GetPurchaseCount(2, 15, 20260303), 0);
    hub->AddPurchaseCount(2, 15, 20260303);
    EXPECT_EQ(hub->GetPurchaseCount(2, 15, 20260303), 1);
    // The first two arguments share one key, 2 * 1'000'000 + 15 = 2000015, with one period key
    // beside it, so the 2 of the older period are gone.
    EXPECT_EQ(hub->ToString(), R"({"_counts":{"2000015":1},"_periodKeys":{"2000015":20260303}})");
    // Product 1'000'000 would run into the keys of the next first argument and -1 into those of
    // the one before, so both are refused.
    for (const int product : { -1, 1'000'000 })
        EXPECT_THROW(hub->AddPurchaseCount(2, product, 0), std::out_of_range);
}

TEST_F(ShopAndPvPModelsTest, ThePvPRewardShopResetsWeeklyOnMondayAndTicketCountersDaily)
{
    auto shop = Make<UserPvPRewardShopModel>();
    shop->PerformDailyResetIfNeeded(monday);
    shop->AddPurchaseData(4, 2);
    // Still the same week, so the purchases outlast a reset call six days on; the next Monday's
    // first instant clears them.
    shop->PerformDailyResetIfNeeded(monday.AddDays(6)); // Sunday
    EXPECT_EQ(shop->GetPurchaseCount(4), 2);
    shop->PerformDailyResetIfNeeded(monday.AddDays(7).AddHours(-10)); // Monday 00:00 UTC
    EXPECT_EQ(shop->GetPurchaseCount(4), 0);

    auto tickets = Make<UserPvPTicketModel>();
    events.Watch(tickets->OnDailyPurchaseCountChanged, "Purchase");
    events.Watch(tickets->OnAdsWatchCountChanged, "Ads");
    int version = tickets->ChangeVersion();
    tickets->SetDailyPurchaseCount(-3); // stored 0 again, raised and saved all the same
    EXPECT_EQ(tickets->ChangeVersion(), version + 1);
    // 0 over 0 raises nothing this time, which is why Purchase(0) is listed once.
    tickets->SetDailyPurchaseCount(0);
    tickets->IncreaseAdsWatchCount(2);
    tickets->PerformDailyResetIfNeeded(monday);
    version = tickets->ChangeVersion();
    tickets->PerformDailyResetIfNeeded(monday.AddDays(1)); // both at 0: no counter event, still saved
    EXPECT_EQ(tickets->ChangeVersion(), version + 1);
    EXPECT_EQ(events.Take(), (Strings { "Purchase(0)", "Ads(2)", "Ads(0)" }));

    auto ban = Make<UserPvPBanPickModel>();
    events.Watch(ban->OnBanHeroChanged, "Ban");
    ban->SetBanHero(20200);
    ban->SetBanHero(-1);
    EXPECT_EQ(events.Take(), (Strings { "Ban(20200)", "Ban(-1)" }));
}

TEST_F(ShopAndPvPModelsTest, RankingResultSeasonsOnlyMoveForward)
{
    auto results = Make<UserRankingResultModel>();
    results->MarkStageChecked(EDifficultyLevel::Hard, 5);
    const int version = results->ChangeVersion();
    // None of these three may save: season 3 lies behind 5, 0 is no advance for an unchecked hero,
    // and -1 lies below the element season of 0.
    results->MarkStageChecked(EDifficultyLevel::Hard, 3);
    results->MarkHeroChecked(20200, 0);
    results->MarkElementChecked(-1);
    EXPECT_EQ(results->ChangeVersion(), version);
    results->MarkHeroChecked(20200, 2);
    EXPECT_EQ(results->GetStageCheckedSeason(EDifficultyLevel::Normal), 0);
    EXPECT_EQ(results->ToString(),
        R"({"_stageCheckedSeasons":{"Hard":5},"_elementCheckedSeason":0,"_heroCheckedSeasons":{"20200":2}})");
}

} // namespace
} // namespace Morvane::Template
