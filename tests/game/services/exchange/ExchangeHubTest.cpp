/*
 * Checks how shop purchase counts and reset timers follow a clock the tests set by hand. Each test
 * loads JSON rows or uses the idle shop table, builds a context over that table and a player
 * model, then moves time or records purchases and reads the result back. The context holds the
 * shop's rules while the counts live in the model, so a context built after a restart must report
 * the same numbers. The last test does the same for a context backed by the idle season's counts.
 */
#include "game/idle/IdleFixture.h"
#include "game/player/shop/UserExchangeHubModel.h"
#include "game/services/exchange/ExchangeHubContext.h"
#include "game/services/exchange/ExchangeHubIdleExchangeMirrorContext.h"
#include "game/tables/idle/SpecData_IdleExchangeShop.h"

#include <stdexcept>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

// Rows of the special-token shop, one of each reset type.
constexpr int Daily = 1, Weekly = 2, Monthly = 3, Permanent = 4;
constexpr auto Token = EExchangeHubShopType::IdleModeSpecialTokenShop;

class ExchangeHubTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        // Row 5 belongs to another shop and row 6 has the reset type None, so they show what
        // filtering by shop keeps out and what a row without a period does. SortOrder runs against
        // table order on rows 1 and 2, which lets the listing test tell the two orders apart.
        Rows<SpecData_ExchangeHub>(R"([
            {"idx": 1, "ShopType": "IdleModeSpecialTokenShop", "CategoryIndex": 1, "CostCurrencyIdx": 90042, "CostAmount": 8, "RewardIndex": [90003], "RewardAmount": [100], "PurchaseLimit": 5, "ResetType": "Daily", "SortOrder": 9},
            {"idx": 2, "ShopType": "IdleModeSpecialTokenShop", "CategoryIndex": 1, "CostCurrencyIdx": 90042, "CostAmount": 40, "RewardIndex": [92007], "RewardAmount": [1], "PurchaseLimit": 1, "ResetType": "Weekly", "SortOrder": 1},
            {"idx": 3, "ShopType": "IdleModeSpecialTokenShop", "CategoryIndex": 1, "CostCurrencyIdx": 90042, "CostAmount": 90, "RewardIndex": [92015], "RewardAmount": [1], "PurchaseLimit": 2, "ResetType": "Monthly"},
            {"idx": 4, "ShopType": "IdleModeSpecialTokenShop", "CategoryIndex": 2, "CostCurrencyIdx": 90042, "CostAmount": 300, "RewardIndex": [92002], "RewardAmount": [1], "PurchaseLimit": 1, "ResetType": "Permanent"},
            {"idx": 5, "ShopType": "IdleModeExchangeShop", "CategoryIndex": 1, "CostCurrencyIdx": 90037, "CostAmount": 200, "RewardIndex": [92002], "RewardAmount": [1], "PurchaseLimit": 5, "ResetType": "Permanent"},
            {"idx": 6, "ShopType": "IdleModeSpecialTokenShop", "CategoryIndex": 1, "CostCurrencyIdx": 90042, "CostAmount": 1, "RewardIndex": [90002], "RewardAmount": [1], "ResetType": "None"}])");
        MakeContext();
    }
    // Hands the context the model that data returns at this moment, so the tests call it again
    // after each Restart. Replacing table rows needs no such rebuild: the listing test swaps them
    // under a live context.
    void MakeContext()
    {
        context = Engine::New<ExchangeHubContext>(
            tables->Manager()->GetSpecData<SpecData_ExchangeHub>(), Token, data->UserExchangeHubModel(), clock);
    }
    /// The purchase counts of the four products, in row order.
    std::vector<int> Counts() const
    {
        return { context->GetPurchasedCount(Daily), context->GetPurchasedCount(Weekly),
            context->GetPurchasedCount(Monthly), context->GetPurchasedCount(Permanent) };
    }
    // Records one purchase of each product without regard to PurchaseLimit: the Weekly and
    // Permanent rows allow 1, yet three calls count 3. Checking the limit is left to the caller.
    void BuyEach()
    {
        for (const int idx : { Daily, Weekly, Monthly, Permanent })
            context->RecordPurchase(idx);
    }

    Engine::Owned<ExchangeHubContext> context;
};

TEST_F(ExchangeHubTest, EachCountRestartsOnceWhenItsPeriodChangesAlsoAcrossARestart)
{
    // Sunday 2027-01-31 23:00 UTC: within the hour the day, the week and the month all change.
    SetNow(DateTime::FromParts(2027, 1, 31, 23));
    BuyEach();
    BuyEach();
    BuyEach();
    EXPECT_EQ(Counts(), (std::vector<int> { 3, 3, 3, 3 }));
    Restart();
    MakeContext();
    EXPECT_EQ(Counts(), (std::vector<int> { 3, 3, 3, 3 })) << "kept across a restart";

    // A clock in another offset counts by the UTC day: 2027-02-01 00:30 +09:00 is still January 31 in UTC.
    SetNow(DateTime::FromParts(2027, 2, 1, 0, 30, 0).AddHours(-9).ToOffset(9 * 60));
    // The clock now reads February 1 at 00:30, but the instant is January 31 at 15:30 UTC.
    // Counting by the local date would have cleared the daily, weekly and monthly counts here.
    EXPECT_EQ(Counts(), (std::vector<int> { 3, 3, 3, 3 }));

    const struct {
        DateTime at;
        // Each entry builds on the purchases of the steps before it. The weekly count, for
        // example, reads 0 on February 1, 1 later that day and 2 on Tuesday, then 0 on the 8th.
        std::vector<int> counts; // before buying each once more
        const char* when;
    } steps[] = {
        { DateTime::FromParts(2027, 2, 1, 0, 0, 0), { 0, 0, 0, 3 }, "Monday the first: a new day, week and month" },
        { DateTime::FromParts(2027, 2, 1, 23, 59, 59), { 1, 1, 1, 4 }, "the same day" },
        { DateTime::FromParts(2027, 2, 2, 0, 0, 0), { 0, 2, 2, 5 }, "Tuesday: only the day" },
        { DateTime::FromParts(2027, 2, 8, 0, 0, 0), { 0, 0, 3, 6 }, "the next Monday: day and week" },
        { DateTime::FromParts(2027, 3, 1, 0, 0, 0), { 0, 0, 0, 7 }, "March: day and month, a Monday again" },
    };
    for (const auto& step : steps) {
        SetNow(step.at);
        // Read before anything is bought, so a zero comes from the period change alone and not
        // from a new purchase.
        EXPECT_EQ(Counts(), step.counts) << step.when;
        BuyEach();
        Restart();
        MakeContext();
    }
    // The permanent count is the 3 purchases from January plus one for each of the five steps.
    EXPECT_EQ(Counts(), (std::vector<int> { 1, 1, 1, 8 })) << "each purchase counted once, restarts between";

    EXPECT_THROW(context->GetPurchasedCount(6), std::out_of_range) << "a row without a reset type";
    EXPECT_THROW(data->UserExchangeHubModel()->GetPurchaseCount(1, 1'000'000, 0), std::out_of_range);
}

TEST_F(ExchangeHubTest, AShopListsItsRowsAndShowsOneTimerForItsFirstPeriodicRow)
{
    std::vector<const IExchangeShopData*> products;
    context->GetProducts(products);
    // Rows 1 to 4 and row 6: a row without a reset type is still listed, although asking for its
    // count throws.
    ASSERT_EQ(products.size(), 5u);
    EXPECT_EQ(products[0]->Idx, Daily) << "table order, not sort order";
    EXPECT_EQ(products[0]->CostAmount, 8);
    EXPECT_EQ(products[3]->CategoryIndex, 2);
    EXPECT_EQ(context->PurchaseSourcePrefix(), "ExchangeHubIdleModeSpecialTokenShop");
    EXPECT_EQ(context->GetCostCurrencyIdx(), 90042);

    SetNow(DateTime::FromParts(2027, 1, 6, 15)); // a Wednesday
    DateTime next;
    ASSERT_TRUE(context->TryGetNextResetTime(next));
    EXPECT_EQ(next, DateTime::FromParts(2027, 1, 7)) << "the first periodic row is daily";
    EXPECT_EQ(next.OffsetMinutes(), 0);

    Rows<SpecData_ExchangeHub>(R"([
        {"idx": 1, "ShopType": "IdleModeSpecialTokenShop", "CostCurrencyIdx": 90042, "ResetType": "Permanent"},
        {"idx": 2, "ShopType": "IdleModeSpecialTokenShop", "CostCurrencyIdx": 90042, "ResetType": "Weekly"},
        {"idx": 3, "ShopType": "IdleModeExchangeShop", "CostCurrencyIdx": 90037, "ResetType": "Monthly"}])");
    ASSERT_TRUE(context->TryGetNextResetTime(next));
    // Row 1 is now Permanent and has no reset, so the timer passes over it and takes the weekly
    // row 2. From Wednesday the 6th that gives Monday the 11th.
    EXPECT_EQ(next, DateTime::FromParts(2027, 1, 11)) << "the next Monday";
    // The vector still holds the five earlier products. A size of 2 shows that GetProducts
    // replaces the contents and does not append.
    context->GetProducts(products);
    EXPECT_EQ(products.size(), 2u) << "a replaced table is listed anew";
    const auto exchangeShop = Engine::New<ExchangeHubContext>(tables->Manager()->GetSpecData<SpecData_ExchangeHub>(),
        EExchangeHubShopType::IdleModeExchangeShop, data->UserExchangeHubModel(), clock);
    ASSERT_TRUE(exchangeShop->TryGetNextResetTime(next));
    EXPECT_EQ(next, DateTime::FromParts(2027, 2, 1));

    const auto none = Engine::New<ExchangeHubContext>(tables->Manager()->GetSpecData<SpecData_ExchangeHub>(),
        EExchangeHubShopType::None, data->UserExchangeHubModel(), clock);
    none->GetProducts(products);
    EXPECT_TRUE(products.empty());
    EXPECT_EQ(none->GetCostCurrencyIdx(), 0);
    EXPECT_FALSE(none->TryGetNextResetTime(next));
    // The variable held February 1 from the call before, so a failed call also clears its output.
    EXPECT_EQ(next, DateTime());
}

TEST_F(ExchangeHubTest, TheIdleMirrorListsEveryIdleProductAndCountsThemWithTheIdlePage)
{
    Season().StartSeason(1, DateTime::FromParts(2027, 1, 4));
    const auto spec = tables->Manager()->GetSpecData<SpecData_IdleExchangeShop>();
    const auto mirror = Engine::New<ExchangeHubIdleExchangeMirrorContext>(
        spec, Engine::Ref<IRewardService>(rewards.Get()), data->UserIdleSeasonModel(), seasons.Get());
    std::vector<const IExchangeShopData*> products;
    mirror->GetProducts(products);
    // The mirror does not filter by the running season, so its size is that of the whole table.
    ASSERT_EQ(products.size(), spec->datas.size()) << "every season's rows";
    EXPECT_EQ(products[0]->Idx, spec->datas[0].Idx);
    EXPECT_EQ(mirror->GetCostCurrencyIdx(), spec->datas[0].RequiredItem);
    EXPECT_EQ(mirror->PurchaseSourcePrefix(), "IdleExchange");
    DateTime next = DateTime::FromParts(2027, 1, 1);
    EXPECT_FALSE(mirror->TryGetNextResetTime(next)) << "the season service has not heard of the next season";
    EXPECT_EQ(next, DateTime());

    mirror->RecordPurchase(products[0]->Idx);
    // The purchase made through the mirror is read back from the season service as well, which
    // shows that both use one count.
    EXPECT_EQ(Season().GetExchangeSeasonCount(products[0]->Idx), 1);
    EXPECT_EQ(mirror->GetPurchasedCount(products[0]->Idx), 1);
    Season().StartSeason(2, DateTime::FromParts(2027, 2, 1));
    // Starting season 2 brings the count back to 0 with no call on the mirror itself.
    EXPECT_EQ(mirror->GetPurchasedCount(products[0]->Idx), 0);
}

} // namespace
} // namespace Morvane::Template
