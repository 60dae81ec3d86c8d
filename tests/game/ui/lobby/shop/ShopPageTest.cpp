/*
 * Drives a fully built shop page and compares what its slots show with what the player's models
 * hold. The fixture fixes the clock, registers the services, then builds the page, and each test
 * acts through a panel, a slot, a model or the day-change event and reads back balances, counts,
 * toast keys and shown products. Much of what is asserted comes from panels reacting to model
 * changes, with no call that refreshes the page. The last test stands apart from the page and
 * checks the weighted draw behind the daily lineup on its own.
 */
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/ToastKeys.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/localize/LocalizedText.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/services/shop/ShopPurchaseService.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/lobby/shop/UI_LobbyDailyShopPanel.h"
#include "game/ui/lobby/shop/UI_LobbyDailyShopSlot.h"
#include "game/ui/lobby/shop/UI_LobbyGemShopPanel.h"
#include "game/ui/lobby/shop/UI_LobbyGemShopSlot.h"
#include "game/ui/lobby/shop/UI_LobbyPage_Shop.h"
#include "game/ui/lobby/shop/UI_LobbyShopPackagePanel.h"
#include "game/ui/shop/UI_ShopSectionPopupController.h"
#include "game/ui/shop/UI_SpecialPackageSlotBase.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace Morvane::Template::Testing {
namespace {

// Daily deals of the shipped table.
constexpr int AdGems = 1; // the daily shop's first ad product: 20 gems, once a day
constexpr int FreeGold = 13; // the gold shop's ad product: a free claim, then 3 by ad
constexpr int GoldForGems = 10; // 10,000 gold for 50 gems, 5 a day
constexpr int AbilityAd = 26; // an ability upgrade for an ad, once a day

/// The shop tab from its real template, over the design tables, a player's models, the shop purchase service and the
/// purchase layer (without a store, so nothing is bought with money here).
class ShopPageTest : public PlayerDataFixture {
protected:
    // The order matters here: the clock and the toast listener are in place first, both services
    // are registered next, and only then is the page instantiated and set up, so whatever it looks
    // up on the way already exists. A failed ASSERT in SetUp also keeps the test body from
    // running, so no test goes on with a null page.
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        hub->GetEvent<TimeEventChannel>()->SetClock(now);
        toastChannel->OnToastOpen.Subscribe(toasts.Get(), &ToastKeys::Opened);
        auto& services = GlobalServiceLocator::Instance();
        shopService = Engine::New<ShopPurchaseService>(rewards, data, tables->Manager());
        services.Register<IShopPurchaseService>(shopService.Get());
        purchases = Engine::SceneManager::ActiveScene().CreateRoot("purchases")->AddComponent<PurchaseManager>();
        Finish(purchases->Initialize(data));
        services.Register<IPurchaseService>(static_cast<IPurchaseService*>(purchases.Get()));
        shop = data->UserShopPurchaseModel();
        root = Instantiate("lobby/Page_Shop");
        page = root->GetComponent<UI_LobbyPage_Shop>();
        ASSERT_TRUE(page);
        page->Initialize();
        page->Setup();
        // A few frames pass before the panels are fetched and read, which gives work the page
        // spreads over frames time to finish.
        Ticks(5);
        daily = Named("dailyShop")->GetComponent<UI_LobbyDailyShopPanel>();
        gems = Named("gemShop")->GetComponent<UI_LobbyGemShopPanel>();
        packages = Named("packageShop")->GetComponent<UI_LobbyShopPackagePanel>();
    }
    // Looks a node up by its exact name below the page root. Callers use the result without a null
    // check, so each name passed in has to exist in the page template.
    Engine::Ref<Engine::Node> Named(std::string_view name) const
    {
        return root->FindInChildren([name](const Engine::Node& node) { return node.Name() == name; });
    }
    // Product indices of the daily slots that are switched on, in slot order. Inactive slots are
    // skipped, because the panel may hold more slots than it shows.
    std::vector<int> Shown() const
    {
        std::vector<int> shown;
        for (const auto& slot : daily->Slots())
            if (slot->GetNode().IsActiveSelf())
                shown.push_back(slot->ProductIndex());
        return shown;
    }

    // A fixed noon rather than the real time, so the daily rules give the same answer on every run
    // and adding 24 hours lands on the next calendar day at the same hour. It also stamps the
    // purchase records.
    const Engine::DateTime now = Engine::DateTime::FromParts(2027, 1, 6, 12);
    Engine::Owned<ToastKeys> toasts = Engine::New<ToastKeys>();
    Engine::Owned<ShopPurchaseService> shopService;
    Engine::Ref<PurchaseManager> purchases;
    Engine::Ref<UserShopPurchaseModel> shop;
    Engine::Ref<Engine::Node> root;
    Engine::Ref<UI_LobbyPage_Shop> page;
    Engine::Ref<UI_LobbyDailyShopPanel> daily;
    Engine::Ref<UI_LobbyGemShopPanel> gems;
    Engine::Ref<UI_LobbyShopPackagePanel> packages;
};

TEST_F(ShopPageTest, TheDailyLineupIsTheAdProductAndDistinctWeightedPicksKeptForTheDay)
{
    // Six slots are one fixed ad product in front plus five drawn ones. The set of the same six
    // values keeps its size only if no product was drawn twice, and the comparison with the model
    // shows that the lineup was saved and not merely displayed.
    const std::vector<int> lineup = Shown();
    ASSERT_EQ(lineup.size(), 6u);
    EXPECT_EQ(lineup.front(), AdGems);
    EXPECT_EQ(std::set<int>(lineup.begin(), lineup.end()).size(), 6u);
    EXPECT_EQ(shop->DailyShopLineup(), lineup);
    page->Initialize(); // shown again the same day: the saved lineup stands
    EXPECT_EQ(Shown(), lineup);
}

TEST_F(ShopPageTest, AGoldRefreshNeedsItsWholeCostAndDrawsAgain)
{
    // One gold short of the price of 1,000. The refusal has to leave the refresh count alone, or a
    // failed try would use up one of the day's refreshes.
    Give(Gold, 999);
    daily->HandleGoldRefresh();
    EXPECT_EQ(toasts->keys, std::vector<std::string> { "toast_not_enough_currency" });
    EXPECT_EQ(shop->GoldRefreshCount(), 0);
    // Give sets the balance rather than adding to it: were the 999 still there, 999 gold would
    // remain after paying 1,000, not 0.
    Give(Gold, 1000);
    daily->HandleGoldRefresh();
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 0);
    EXPECT_EQ(shop->GoldRefreshCount(), 1);
    EXPECT_EQ(Shown().front(), AdGems);
    // One refresh is already counted, so the first call here is the second of the day and pays
    // 1,000. The other call is the third and is refused before any charge, which leaves 5,000 -
    // 1,000 = 4,000 although the gold would have covered it.
    Give(Gold, 5000);
    daily->HandleGoldRefresh();
    daily->HandleGoldRefresh(); // two a day
    EXPECT_EQ(toasts->keys.back(), "toast_outgame_shop_refresh_max");
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 4000);
}

TEST_F(ShopPageTest, SlotRulesFollowTheDailyCounts)
{
    const auto& slot = daily->Slots().front();
    // What a slot must report after the given number of purchases today. The limit flag and the
    // sold-out flag agree in each row, while the free claim is open only at a count of zero on a
    // product that has one.
    struct Case {
        int product, bought;
        bool freeAvailable, limitReached, soldOut;
    };
    const Case cases[] = {
        { FreeGold, 0, true, false, false }, // the free claim of the day
        { FreeGold, 3, false, false, false }, // one free, two of three ads
        { FreeGold, 4, false, true, true },
        { AdGems, 1, false, true, true },
        { GoldForGems, 4, false, false, false },
        { GoldForGems, 5, false, true, true },
        { AbilityAd, 0, false, false, false },
    };
    for (const Case& c : cases) {
        // The cases share one model and one slot, and AddPurchaseData adds to the count. Without
        // the reset the FreeGold rows would pile up to 0, 3 and 7 instead of 0, 3 and 4. Setup
        // comes last so that the slot is bound to the product once its count is right.
        shop->ResetDailyShopPurchaseCounts({ c.product }, -1);
        shop->AddPurchaseData(c.product, c.bought);
        slot->Setup(c.product);
        EXPECT_EQ(slot->IsFreeFirstRewardAvailable(), c.freeAvailable) << c.product << " after " << c.bought;
        EXPECT_EQ(slot->IsDailyLimitReached(), c.limitReached) << c.product << " after " << c.bought;
        EXPECT_EQ(slot->IsSoldOut(), c.soldOut) << c.product << " after " << c.bought;
    }
}

TEST_F(ShopPageTest, BuyingADealChargesItsPriceAndCountsIt)
{
    // The first slot is pointed at chosen products through Setup, so the test does not depend on
    // which deals were drawn for the day.
    const auto& slot = daily->Slots().front();
    // A deal that costs something asks first: nothing is spent until the player confirms.
    const auto buy = [&](bool confirm) {
        slot->HandlePurchaseable(true);
        Engine::Ref<Engine::Node> button;
        // The popup may take some frames to appear, so the button is polled for up to 30 of them.
        // Only a button active in the hierarchy counts, since one that is hidden does not mean
        // that the player was asked.
        for (int i = 0; i < 30 && !button; ++i) {
            Tick();
            button = canvas->GetNode().FindInChildren(
                [](const Engine::Node& node) { return node.Name() == "confirmButton" && node.IsActiveInHierarchy(); });
        }
        ASSERT_TRUE(button) << "no confirmation asked";
        if (confirm)
            button->GetComponent<Engine::UI::Button>()->Click();
        else
            popupChannel->RequestPopupClose(EPopupType::Popup_ConfirmPurchase);
        Ticks(5);
    };
    shop->ResetDailyShopPurchaseCounts({ GoldForGems }, -1);
    slot->Setup(GoldForGems);
    // Even with no gems the question comes first, and the balance is checked after the
    // confirmation. The refused purchase must not raise the count, or it would eat into the five a
    // day.
    buy(true);
    EXPECT_EQ(toasts->keys.back(), "toast_not_enough_currency") << "no gems yet";
    EXPECT_EQ(shop->GetPurchaseCount(GoldForGems), 0);
    Give(Gem, 120);
    buy(false);
    EXPECT_EQ(currency->GetCurrencyAmount(Gem), 120) << "dismissed, not bought";
    // Two confirmed deals at 50 gems each take 120 down to 20 and bring 2 x 10,000 gold. The
    // dismissed one before them shows up in neither balance nor count.
    buy(true);
    buy(true);
    EXPECT_EQ(currency->GetCurrencyAmount(Gem), 20);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 20000);
    EXPECT_EQ(shop->GetPurchaseCount(GoldForGems), 2);

    // The free gold claim reads "Free" on its button, where it showed a coin and "0", takes nothing and is counted,
    // without a question.
    const auto shown = [&](const char* name) {
        return slot->GetNode()
            .FindInChildren([name](const Engine::Node& node) { return node.Name() == name; })
            ->IsActiveInHierarchy();
    };
    // The slot still holds the gem deal at this point, so its cost is visible and its free label
    // is not. Checking this first proves that the next Setup really swaps the two.
    EXPECT_TRUE(shown("dealCost"));
    EXPECT_FALSE(shown("dealFree"));
    slot->Setup(FreeGold);
    EXPECT_TRUE(shown("dealBuyButton"));
    EXPECT_TRUE(shown("dealFree"));
    EXPECT_FALSE(shown("dealCost")) << "no price on a free deal";
    // Called directly instead of through buy, which would fail for want of a confirm button. The
    // claim adds 3,000 gold to the 20,000 already there, and the free claim is then gone for the
    // day.
    slot->HandlePurchaseable(true);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 23000);
    EXPECT_FALSE(slot->IsFreeFirstRewardAvailable());
}

TEST_F(ShopPageTest, TheGemShopShowsEveryGemProductWithItsFirstPurchaseBonus)
{
    int shown = 0;
    for (const auto& slot : gems->Slots())
        if (slot->GetNode().IsActiveSelf())
            ++shown;
    EXPECT_EQ(shown, 6);
    // The first slot stands for the rest. Its bonus label is looked up once and kept, so the check
    // after the purchase reads the same node.
    const auto& first = gems->Slots().front();
    const auto doubleLabel
        = first->GetNode().FindInChildren([](const Engine::Node& node) { return node.Name() == "gemDouble"; });
    ASSERT_TRUE(doubleLabel);
    EXPECT_TRUE(doubleLabel->IsActiveSelf());
    // Nothing sets the panel up again after this record is added, so the label has to vanish
    // through the slot's own reaction to the model.
    data->UserIapPurchaseModel()->AddPurchaseRecord(first->ProductIdx(), now);
    EXPECT_FALSE(doubleLabel->IsActiveSelf()) << "the bonus goes with the first purchase";
}

TEST_F(ShopPageTest, ThePackagesOnSaleFollowTheirLimits)
{
    // The order is part of the check, not just the set of products. After the daily pack is bought
    // the list is read afresh from the panel, and the five others must close up without changing
    // places.
    std::vector<int> shown;
    for (const auto& placed : packages->Slots())
        shown.push_back(placed.productIdx);
    EXPECT_EQ(shown, (std::vector<int> { 800011, 800012, 800033, 800013, 800014, 800015 }));
    data->UserIapPurchaseModel()->AddPurchaseRecord(800013, now); // the daily pack, once a day
    shown.clear();
    for (const auto& placed : packages->Slots())
        shown.push_back(placed.productIdx);
    EXPECT_EQ(shown, (std::vector<int> { 800011, 800012, 800033, 800014, 800015 }));
}

// A shop package is never handed out as an offer: a count of its open offers would read "0" beside a pack that can be
// bought. Whatever a package card shows as text is its name, benefit, contents or price.
TEST_F(ShopPageTest, AShopPackageShowsNoCountOfOffers)
{
    // Without this guard an empty panel would pass, as the loop below would have nothing to look
    // at.
    ASSERT_FALSE(packages->Slots().empty());
    // The search serves as a walk over the whole card: its predicate returns false for every node,
    // so it never stops early and each text gets checked.
    for (const auto& placed : packages->Slots())
        placed.slot->GetNode().FindInChildren([&](const Engine::Node& node) {
            const auto text = node.GetComponent<LocalizedText>();
            EXPECT_FALSE(node.IsActiveInHierarchy() && text && text->GetKey() == "shop_package_count")
                << placed.productIdx << " shows " << node.Name();
            return false;
        });
}

TEST_F(ShopPageTest, ANewDayResetsTheCountsAndDrawsANewLineup)
{
    // Both counters are raised above zero first, so that the zeros expected after the day change
    // mean something. The reset for the current day has already run, which is why calling it again
    // leaves the count at 1.
    shop->AddPurchaseData(AdGems, 1);
    shop->IncreaseGoldRefreshCount();
    shop->PerformDailyResetIfNeeded(now); // today's reset, done
    page->Setup();
    EXPECT_EQ(shop->GetPurchaseCount(AdGems), 1);
    // Only the event announces the new day; the page is not set up again. The model has to clear
    // its counts and the panel has to show the new lineup, which must match the saved one.
    hub->GetEvent<TimeEventChannel>()->DateChanged(now.AddHours(24));
    EXPECT_EQ(shop->GetPurchaseCount(AdGems), 0);
    EXPECT_EQ(shop->GoldRefreshCount(), 0);
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_EQ(shop->DailyShopLineup(), Shown());
}

TEST_F(ShopPageTest, EverySectionLiesOnTheScrollingPage)
{
    // Sizes come from the layout pass, so it is forced before any rectangle is read.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const auto content = Named("shopSections")->GetComponent<Engine::UI::RectTransform>();
    float sections = 0;
    for (const char* name :
        { "dailyShop", "gemShop", "packageShop", "goldShop", "heroStoneShop", "abilityShop", "abilityUpgradeShop" }) {
        const float height = Named(name)->GetComponent<Engine::UI::RectTransform>()->Size().y;
        EXPECT_GT(height, 100) << name;
        sections += height;
    }
    // The sections are stacked, so the scrolled content must be at least as tall as their sum.
    // With seven sections of more than 100 each, that is over 700.
    EXPECT_GE(content->Size().y, sections);
}

/// Where a currency runs short, the popup of its section offers every product the shop's section does, laid out on
/// the popup's surface: the gold section's four, its free claim among them, where the popup held three and left the
/// free gold out.
TEST_F(ShopPageTest, AShortagePopupOffersEveryProductOfItsSection)
{
    const auto shownProducts = [](const std::vector<Engine::Ref<UI_LobbyDailyShopSlot>>& slots) {
        std::vector<int> shown;
        for (const auto& slot : slots)
            if (slot->GetNode().IsActiveSelf())
                shown.push_back(slot->ProductIndex());
        return shown;
    };
    for (const auto [type, section] :
        { std::pair { EShopType::GoldShop, "goldShop" }, std::pair { EShopType::HeroStoneShop, "heroStoneShop" },
            std::pair { EShopType::AbilityShop, "abilityShop" },
            std::pair { EShopType::AbilityUpgradeShop, "abilityUpgradeShop" } }) {
        const auto instance = Engine::TemplateLibrary::Instantiate("popups/Popup_ShopSection", &canvas->GetNode());
        const auto popup = instance.root->GetComponent<UI_ShopSectionPopupController>();
        ASSERT_TRUE(popup);
        popup->Show(type);
        Ticks(2);
        // The slots get their final places in the layout pass; screen rectangles read before it
        // could not be compared with the body.
        Engine::UI::Canvas::ForceUpdateCanvases();
        const auto panel = instance.root->GetComponentInChildren<UI_LobbyShopPanel>();
        const std::vector<int> offered = shownProducts(panel->Slots());
        EXPECT_EQ(offered, shownProducts(Named(section)->GetComponent<UI_LobbyShopPanel>()->Slots())) << section;
        const Engine::Rect body
            = instance.root->FindInChildren([](const Engine::Node& node) { return node.Name() == "body"; })
                  ->GetComponent<Engine::UI::RectTransform>()
                  ->ScreenRect();
        for (const auto& slot : panel->Slots()) {
            if (!slot->GetNode().IsActiveSelf())
                continue;
            const Engine::Rect rect = slot->GetNode().GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            // Edges may touch: a slot flush with the border of the body still counts as inside.
            // Top is the larger y, so the top edge is tested with <= and the bottom edge with >=.
            EXPECT_TRUE(rect.Bottom() >= body.Bottom() && rect.Top() <= body.Top() && rect.Left() >= body.Left()
                && rect.Right() <= body.Right())
                << section << " product " << slot->ProductIndex() << " lies off the popup's surface";
        }
        // Each popup is removed, and a frame passes, before the next section's popup is built
        // under the same canvas.
        instance.root->Destroy();
        Ticks(1);
    }
    // The comparison in the loop would also hold if the shop and the popup both lacked the free
    // gold, so its presence is checked separately.
    EXPECT_TRUE(
        std::ranges::count(shownProducts(Named("goldShop")->GetComponent<UI_LobbyShopPanel>()->Slots()), FreeGold));
}

TEST(WeightedRandomPickTest, TheFirstRunningSumAboveTheRollWins)
{
    // A fixed seed makes the 3,000 draws repeat exactly, so the test cannot fail by chance.
    Engine::Random random(7);
    std::vector<int> counts(3);
    for (int i = 0; i < 3000; ++i)
        ++counts[UI_LobbyDailyShopPanel::WeightedRandomPick({ 100, 0, 200 }, random)];
    // The running sums are 100, 100 and 300. A roll below 100 stops at index 0, and any other
    // passes index 1, whose sum is no higher, and ends at index 2. About 1,000 and 2,000 draws are
    // expected, so asking for more than 1.5 times as many leaves a wide margin.
    EXPECT_EQ(counts[1], 0) << "weight 0 is never drawn";
    EXPECT_GT(counts[2], counts[0] * 3 / 2);
    EXPECT_EQ(UI_LobbyDailyShopPanel::WeightedRandomPick({ 0, 0 }, random), 0u) << "no weight at all: the first";
}

} // namespace
} // namespace Morvane::Template::Testing
