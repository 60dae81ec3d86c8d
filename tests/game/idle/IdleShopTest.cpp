/*
 * Checks the idle shop's ad claims, store purchases and gem exchanges, and the separate exchange
 * shop whose products are paid for with items. Ad and exchange claims are counted in the season
 * record, while store rows are counted from the purchase history, and both feed the daily and
 * season limits. The exchange sits on top of the shop and the patrol service, which gives the rate
 * its minutes are paid at. Limits follow UTC days and the current season, so the tests move the
 * clock and start seasons to reset them.
 */
#include "IdleFixture.h"
#include "engine/scene/Node.h"
#include "game/idle/IdleExchangeContext.h"
#include "game/idle/IdleShopContext.h"
#include "game/idle/IdleShopExchange.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/store/PurchaseManager.h"
#include "game/tables/idle/SpecData_IdleExchangeShop.h"
#include "game/tables/idle/SpecData_IdleShop.h"
#include "game/tables/shop/SpecData_ProductIAP.h"

#include <climits>
#include <stdexcept>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

// Shipped shop rows: a coin ad (500 coins, 5 a day), the premium (1 a season), a coin pack (3 a day), an exchange
// of 50 idle gems for 120 patrol minutes (2 a day). The shipped wave-1 patrol rate is 5 coins a minute.
constexpr int CoinAd = 1, Premium = 2, CoinPack = 4, ShortExchange = 6;
constexpr int PremiumProduct = 800039, CoinPackProduct = 800044;
constexpr int CoinsPerMinute = 5;

class IdleShopTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        Season().StartSeason(1, seasonStart);
        SetNow(now);
        // The purchase manager lives on a scene node and must exist before MakeShop, which hands
        // it to the shop.
        purchases = Engine::SceneManager::ActiveScene().CreateRoot("purchases")->AddComponent<PurchaseManager>();
        Run(purchases->Initialize(data));
        MakeShop();
    }
    void TearDown() override
    {
        // The exchange was given the shop's pointer, so it goes first.
        exchange.Reset();
        shop.Reset();
        IdleFixture::TearDown();
    }
    // Kept apart from SetUp so that a test can build both objects again after Restart.
    void MakeShop()
    {
        const auto manager = tables->Manager();
        shop = Engine::New<IdleShopContext>(manager->GetSpecData<SpecData_IdleShop>(),
            manager->GetSpecData<SpecData_ProductIAP>(), data, Engine::Ref<IPurchaseService>(purchases.Get()),
            Engine::Ref<IRewardService>(rewards.Get()), clock);
        exchange = Engine::New<IdleShopExchange>(
            shop.Get(), patrol.Get(), wallet.Get(), Engine::Ref<IRewardService>(rewards.Get()), clock);
    }
    struct Remaining {
        bool limited;
        int remaining;
        int limit;
    };
    // Collects the return value and both output values, so that one call can be checked field by
    // field.
    Remaining RemainingOf(int shopIdx) const
    {
        Remaining result {};
        result.limited = shop->TryGetRemaining(shopIdx, result.remaining, result.limit);
        return result;
    }

    const DateTime seasonStart = DateTime::FromParts(2027, 3, 1);
    // At 22:00, so two more hours are enough to reach the next UTC day.
    const DateTime now = DateTime::FromParts(2027, 3, 10, 22);
    Engine::Ref<PurchaseManager> purchases;
    Engine::Owned<IdleShopContext> shop;
    Engine::Owned<IdleShopExchange> exchange;
};

TEST_F(IdleShopTest, TheTighterOfTheDailyAndSeasonLimitsIsLeft)
{
    // The shop built in SetUp picks up these rows without being made again.
    Rows<SpecData_IdleShop>(R"([
        {"Idx": 1, "ShopCategory": "Ad", "RewardIdx": [90038], "RewardAmount": [10], "DailyLimit": 3, "SeasonLimit": 10},
        {"Idx": 2, "ShopCategory": "Ad", "RewardIdx": [90038], "RewardAmount": [10]},
        {"Idx": 3, "ShopCategory": "Premium", "ProductIdx": 800039, "SeasonLimit": 1}])");
    // Seven claims from two days ago count towards the season only; the two made now count for the
    // day as well.
    for (int i = 0; i < 7; ++i)
        Season().AddShopClaimCount(1, now.AddDays(-2));
    Season().AddShopClaimCount(1, now);
    Season().AddShopClaimCount(1, now);

    auto left = RemainingOf(1);
    EXPECT_TRUE(left.limited);
    EXPECT_EQ(left.remaining, 1) << "2 of 3 today, 9 of 10 this season";
    // Daily and season both leave 1, and on a tie the daily limit is the one reported.
    EXPECT_EQ(left.limit, 3) << "the season limit names the remaining only when it is tighter";
    ASSERT_TRUE(shop->TryClaimAdReward(1));
    EXPECT_FALSE(shop->CanPurchase(1));
    SetNow(now.AddDays(1));
    EXPECT_FALSE(shop->CanPurchase(1)) << "the season's ten are used up";
    EXPECT_FALSE(shop->TryClaimAdReward(1));
    // The new day gives back all 3 daily claims, but the season has 0 left, so its limit of 10 is
    // now the tighter one.
    EXPECT_EQ(RemainingOf(1).limit, 10);
    Season().StartSeason(2, now.AddDays(1));
    EXPECT_TRUE(shop->CanPurchase(1)) << "a new season's record starts the claims over";

    left = RemainingOf(2);
    EXPECT_FALSE(left.limited);
    // A row without limits reports INT_MAX as remaining and 0 as its limit, so the returned flag
    // has to be checked before either is shown.
    EXPECT_EQ(left.remaining, INT_MAX);
    EXPECT_EQ(left.limit, 0);
    EXPECT_TRUE(shop->CanPurchase(2));

    // Store rows count the purchase history: a premium bought before this season does not count.
    data->UserIapPurchaseModel()->AddPurchaseRecord(PremiumProduct, now);
    // Season 2 began one day after now, so the purchase made at now lies before it. The next one,
    // an hour into the season, uses up the limit of 1.
    EXPECT_TRUE(shop->CanPurchase(3));
    data->UserIapPurchaseModel()->AddPurchaseRecord(PremiumProduct, now.AddDays(1).AddHours(1));
    EXPECT_FALSE(shop->CanPurchase(3));
}

TEST_F(IdleShopTest, AnAdClaimGrantsItsPairsOnceAndCountsTheDayInUtc)
{
    EXPECT_TRUE(shop->IsAd(CoinAd));
    // The ad row goes by the name of its reward, while the coin pack has a name key of its own.
    EXPECT_EQ(shop->GetNameKey(CoinAd), rewards->GetRewardNameKey(90038));
    EXPECT_EQ(shop->GetNameKey(CoinPack), "mrv_idle_coin_pack");
    EXPECT_EQ(shop->GetRewards(CoinPack).indices, std::vector<int> { 90038 });
    // Claiming a store row as an ad is a caller error and throws; a reached limit just returns
    // false.
    EXPECT_THROW(shop->TryClaimAdReward(Premium), std::logic_error);
    EXPECT_THROW(shop->GetData(99), std::out_of_range);

    int claimed = 0;
    // Six tries against a limit of five: the last one returns false and grants nothing, which
    // leaves 2500 coins.
    for (int i = 0; i < 6; ++i)
        claimed += shop->TryClaimAdReward(CoinAd) ? 1 : 0;
    EXPECT_EQ(claimed, 5) << "five a day";
    EXPECT_EQ(Granted(IdleShopContext::AD_REWARD_REASON, Coin), 5 * 500);
    SetNow(DateTime::FromParts(2027, 3, 11, 0, 0, 1));
    EXPECT_TRUE(shop->TryClaimAdReward(CoinAd)) << "a new UTC day";
    Restart();
    MakeShop();
    // Still the UTC day of the claim made just after midnight, so one of the five is used.
    SetNow(DateTime::FromParts(2027, 3, 11, 12));
    EXPECT_EQ(RemainingOf(CoinAd).remaining, 4) << "the claim survives a restart";

    // Three reward indices and two amounts: two rewards.
    ledger->granted.clear();
    Rows<SpecData_IdleShop>(
        R"([{"Idx": 1, "ShopCategory": "Ad", "RewardIdx": [90038, 90039, 90037], "RewardAmount": [7, 3]}])");
    // Indices and amounts are paired by position up to the shorter list. The third index has no
    // amount and is not granted.
    ASSERT_TRUE(shop->TryClaimAdReward(1));
    EXPECT_EQ(Granted(IdleShopContext::AD_REWARD_REASON, Coin), 7);
    EXPECT_EQ(Granted(IdleShopContext::AD_REWARD_REASON, Gem), 3);
    EXPECT_EQ(Granted(IdleShopContext::AD_REWARD_REASON, Point), 0);

    // The row has no limit, yet the claim is refused: without a valid time it cannot be counted
    // for a day. The refusal is logged as exactly one error.
    clock->SetInvalid();
    errors.clear();
    EXPECT_FALSE(shop->TryClaimAdReward(1));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("서버 시각 미확정"), std::string::npos);
}

TEST_F(IdleShopTest, StorePurchasesGoThroughTheStoreUnlessTheLimitIsReached)
{
    // Ad and exchange rows are not sold through the store, so asking to purchase them throws.
    EXPECT_THROW(Run(shop->PurchaseAsync(CoinAd)), std::logic_error);
    EXPECT_THROW(Run(shop->PurchaseAsync(ShortExchange)), std::logic_error);
    EXPECT_EQ(Run(shop->PurchaseAsync(CoinPack)), EPurchaseResult::NotReady) << "reaches the store, which has none";
    for (int i = 0; i < 3; ++i)
        data->UserIapPurchaseModel()->AddPurchaseRecord(CoinPackProduct, now);
    // The result is no longer NotReady, which shows that the limit is checked before the store is
    // asked.
    EXPECT_EQ(Run(shop->PurchaseAsync(CoinPack)), EPurchaseResult::LimitExceeded);
    EXPECT_EQ(RemainingOf(CoinPack).remaining, 0);
    SetNow(now.AddHours(2));
    EXPECT_EQ(RemainingOf(CoinPack).remaining, 3) << "the next UTC day";
    // A price text is given even though the store is not ready.
    EXPECT_NE(shop->GetLocalPrice(CoinPack), "");
}

TEST_F(IdleShopTest, AnExchangePaysItsMinutesAtThePatrolRateForIdleGems)
{
    EXPECT_EQ(exchange->GetCostIdx(ShortExchange), Gem);
    EXPECT_EQ(exchange->GetCostAmount(ShortExchange), 50);
    int rewardIdx = 0;
    int64_t amount = 0;
    exchange->GetMainReward(ShortExchange, rewardIdx, amount);
    EXPECT_EQ(rewardIdx, Coin);
    // 120 minutes at 5 coins a minute make 600 coins.
    EXPECT_EQ(amount, 120 * CoinsPerMinute);
    EXPECT_THROW(exchange->GetCostIdx(CoinAd), std::logic_error);

    EXPECT_FALSE(exchange->CanAfford(ShortExchange));
    EXPECT_EQ(exchange->TryExchange(ShortExchange), EIdleShopExchangeResult::NotEnoughCurrency);
    // A failed exchange must not use up one of the day's two.
    EXPECT_EQ(Season().GetShopClaimSeasonCount(ShortExchange), 0);
    // Two exchanges at 50 leave 20 gems. The third reports the limit although 20 would not cover
    // the price, so the limit is checked before the currency.
    Give(Gem, 120);
    EXPECT_EQ(exchange->TryExchange(ShortExchange), EIdleShopExchangeResult::Success);
    EXPECT_EQ(Spent(IdleShopExchange::SPEND_REASON, Gem), 50);
    EXPECT_EQ(Granted(IdleShopExchange::REWARD_REASON, Coin), 120 * CoinsPerMinute);
    EXPECT_EQ(exchange->TryExchange(ShortExchange), EIdleShopExchangeResult::Success);
    EXPECT_EQ(exchange->TryExchange(ShortExchange), EIdleShopExchangeResult::LimitExceeded) << "two a day";
    EXPECT_EQ(Held(Gem), 20);
    clock->SetInvalid();
    // The day's limit is still used up, so the clock is checked even before the limit.
    EXPECT_EQ(exchange->TryExchange(ShortExchange), EIdleShopExchangeResult::ClockInvalid);

    Rows<SpecData_IdleShop>(R"([{"Idx": 6, "ShopCategory": "Exchange", "CostIdx": 90039, "CostAmount": 5}])");
    // The clock is still invalid here, yet the call throws, so a row without minutes is rejected
    // before the clock is looked at.
    EXPECT_THROW(exchange->TryExchange(ShortExchange), std::logic_error) << "no minutes";
}

TEST_F(IdleShopTest, TheExchangeShopListsEverySeasonsProductsAndCountsThemForTheSeason)
{
    // Season 0 marks a product offered in every season; the other row is listed only while its own
    // season, 7, is running.
    Rows<SpecData_IdleExchangeShop>(R"([
        {"Idx": 1, "ExchangeCategory": "Normal", "Season": 0, "ItemIdx": 90038, "ItemValue": 10, "RequiredItem": 90037, "RequiredAmount": 5, "SeasonLimit": 2},
        {"Idx": 2, "ExchangeCategory": "Special", "Season": 7, "ItemIdx": 90039, "ItemValue": 3, "RequiredItem": 90037, "RequiredAmount": 9}])");
    const auto context = Engine::New<IdleExchangeContext>(tables->Manager()->GetSpecData<SpecData_IdleExchangeShop>(),
        data->UserIdleSeasonModel(), Engine::Ref<IRewardService>(rewards.Get()));
    std::vector<const IExchangeShopData*> products;
    context->GetProducts(products);
    ASSERT_EQ(products.size(), 1u) << "season 1: only the every-season product";
    // The list holds the general product type; the cast relies on this context filling it with its
    // own products.
    const auto& product = static_cast<const IdleExchangeShopProduct&>(*products[0]);
    EXPECT_EQ(product.CostCurrencyIdx, 90037);
    EXPECT_EQ(product.CostAmount, 5);
    EXPECT_EQ(product.RewardIndex, std::vector<int> { 90038 });
    EXPECT_EQ(product.RewardAmount, std::vector<int> { 10 });
    EXPECT_EQ(product.PurchaseLimit, 2);
    EXPECT_EQ(product.CategoryIndex, 1);
    EXPECT_EQ(product.ProductNameKey, rewards->GetRewardNameKey(90038));
    EXPECT_EQ(context->PurchaseSourcePrefix(), "IdleExchange");

    context->RecordPurchase(1);
    EXPECT_EQ(context->GetPurchasedCount(1), 1);
    Season().StartSeason(7, now);
    // The same list is used again and ends with 2 entries, not 3, so GetProducts replaces what was
    // there.
    context->GetProducts(products);
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[1]->Idx, 2);
    // The count is kept in the season record, so the purchase made in season 1 no longer weighs on
    // the limit of 2.
    EXPECT_EQ(context->GetPurchasedCount(1), 0) << "counted for the season";
}

} // namespace
} // namespace Morvane::Template
