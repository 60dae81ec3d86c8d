/*
 * Checks the red-dot rules tied to buying: the magic pass, the PvP shop, the first-purchase offer
 * and the gacha box ads. The tests move balances, purchase records, table rows and the clock, then
 * ask the node again. The PvP test also sets the static end schedule, which it has to put back
 * itself.
 */
#include "RedDotFixture.h"
#include "engine/base/DateTime.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/pass/UserMagicPassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserPvPRewardShopModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/services/pvp/PvPServiceEndSchedule.h"
#include "game/tables/pvp/SpecData_PvPRewardShop.h"

namespace Morvane::Template::Testing {
namespace {

constexpr int MagicPassPoint = 90010, PvPPoint = 90013;

class RedDotShopTest : public RedDotFixture {
protected:
    Engine::DateTime Now() { return hub->GetEvent<TimeEventChannel>()->GetNow(); }
};

TEST_F(RedDotShopTest, TheMagicPassLightsForAReachedStepAndAgainForItsPremiumRewardOnceBought)
{
    LoadGraph(R"([{"name": "Pass", "type": "RedDotData_MagicPass"}])");
    auto& node = Node("Pass");
    EXPECT_FALSE(node.IsNotice()) << "no points";
    Give(MagicPassPoint, 100);
    EXPECT_TRUE(node.IsNotice()) << "a score equal to the first step reaches it";
    const auto pass = data->UserMagicPassModel();
    // Step 1 has a reward on each track. Claiming the normal one leaves the premium one open, but
    // it stays dark until the purchase record below exists.
    pass->ClaimReward(1, EPassRewardTrack::Normal);
    EXPECT_FALSE(node.IsNotice()) << "premium not bought";
    data->UserIapPurchaseModel()->AddPurchaseRecord(800025, Now());
    EXPECT_TRUE(node.IsNotice()) << "the bought pass opens the reached premium reward";
    pass->ClaimReward(1, EPassRewardTrack::Premium);
    EXPECT_FALSE(node.IsNotice());
}

TEST_F(RedDotShopTest, ThePvPShopCountsAffordableItemsLeftThisSeasonAndSwitchesOffWhenPlayEnds)
{
    const auto clock = hub->GetEvent<TimeEventChannel>();
    const auto end = Engine::DateTime::FromParts(2027, 1, 10);
    // Set for the whole program, not for this test's data, so the empty Configure at the end must
    // be reached. Use EXPECT in between, since a failing ASSERT would return before it.
    PvPServiceEndSchedule::Configure({ .playEndUtc = end, .entryEndUtc = end.AddDays(2) });
    clock->SetClock(end.AddDays(-1));
    auto& shop = tables->Manager()->GetSpecData<SpecData_PvPRewardShop>()->datas;
    PvPRewardShopData row;
    row.Idx = 1;
    row.season = 0;
    row.ItemIdx = 90002;
    row.RequiredItem = PvPPoint;
    row.RequiredAmount = 100;
    row.SeasonLimit = 0;
    shop.Replace(std::vector<PvPRewardShopData> { row });
    LoadGraph(R"([{"name": "Shop", "type": "RedDotData_PvPShop"}])");
    auto& node = Node("Shop");
    Give(PvPPoint, 100);
    EXPECT_FALSE(node.IsNotice()) << "a season limit of 0 never counts";

    // The table holds a copy of row, so a changed row has to go in through Replace again. That is
    // no player event, so the node is marked dirty by hand.
    row.SeasonLimit = 2;
    shop.Replace(std::vector<PvPRewardShopData> { row });
    node.SetDirty();
    EXPECT_TRUE(node.IsNotice()) << "a row of season 0 is on sale in every season";
    data->UserPvPRewardShopModel()->AddPurchaseData(row.Idx, 2);
    EXPECT_FALSE(node.IsNotice()) << "bought out";
    // A negative count takes the two purchases back, which leaves the full limit of 2 to buy.
    data->UserPvPRewardShopModel()->AddPurchaseData(row.Idx, -2);
    EXPECT_TRUE(node.IsNotice());

    const auto listener = Engine::New<BadgeListener>();
    node.OnChangeNotice.Subscribe(listener.Get(), &BadgeListener::Heard);
    // The clock still stands a day before the end; just the time handed to the event differs
    // between the two raises.
    clock->OnMinuteChanged.Raise(end.AddMinutes(-1));
    EXPECT_TRUE(listener->heard.empty());
    clock->OnMinuteChanged.Raise(end);
    EXPECT_EQ(listener->heard, (std::vector<bool> { false })) << "play ended, no model event needed";
    PvPServiceEndSchedule::Configure({});
}

TEST_F(RedDotShopTest, TheFirstPurchaseOfferWaitsForAnyPurchaseAndTheGachaBoxAdForItsDailyLimit)
{
    LoadGraph(R"([
{"name": "First", "type": "RedDotData_FirstPurchase"},
{"name": "Ads", "type": "RedDotData_GachaBoxAds"}
])");
    const auto iap = data->UserIapPurchaseModel();
    EXPECT_FALSE(Node("First").IsNotice()) << "never bought anything";
    // The first record, 800001, brings the offer up, and 800010 then puts it out.
    iap->AddPurchaseRecord(800001, Now());
    EXPECT_TRUE(Node("First").IsNotice());
    iap->AddPurchaseRecord(800010, Now());
    EXPECT_FALSE(Node("First").IsNotice());

    const auto purchases = data->UserShopPurchaseModel();
    // The count goes up before each check: lit after 1 and 2 ads, dark after 3.
    for (const bool lit : { true, true, false }) {
        purchases->IncreaseGachaBoxAdsWatchCount();
        EXPECT_EQ(Node("Ads").IsNotice(), lit) << purchases->GachaBoxAdsWatchCount();
    }
}

} // namespace
} // namespace Morvane::Template::Testing
