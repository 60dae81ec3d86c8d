/*
 * Opens the hero info popup from the lobby's hero page and checks purchase, level-up, the top
 * level and the refreshes while it stays open. The fixture builds the page, unlocks the hero of
 * its first slot and only then subscribes its recorder, so requests made while the page is built
 * are not counted. Open raises that slot's click and ticks until the popup carries the hero. The
 * tests then call the upgrade panel's button handlers directly and compare the player models, the
 * popup's nodes found by name, and the recorded popups, toasts and spends.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/ui/heroes/info/UI_LobbyHeroInfo_UpgradePanel.h"
#include "game/ui/heroes/info/UI_OutGameHeroInfoPopupController.h"
#include "game/ui/lobby/heroes/UI_LobbyHeroSlotController.h"
#include "game/ui/lobby/heroes/UI_LobbyPage_Hero.h"
#include "game/ui/toolkit/ChannelRequests.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/currency/CurrencyShortageNotifier.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

/// The popups and toasts asked for, and the currency spent.
class InfoRequests final : public ChannelRequests {
public:
    // Whatever change the event reports is noted, whatever its sign, so tests clear the list after
    // topping up a balance and before pressing a button. Index, signed change and reason are
    // joined by spaces, which lets one string comparison cover all three.
    void Spent(const int& index, const int64_t& delta, const int64_t&, const std::string&, const std::string& reason)
    {
        spends.push_back(std::to_string(index) + " " + std::to_string(delta) + " " + reason);
    }
    std::vector<std::string> spends;
};

/// The hero info popup as the hero page opens it, over the real popup manager, reward service and player models.
class HeroInfoPopupTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        heroes = data->UserHeroModel();
        page = Instantiate("lobby/Page_Hero")->GetComponent<UI_LobbyPage_Hero>();
        page->Setup();
        // Slots().front() on the next line needs at least one card, so the build that Setup
        // started is run to its end first.
        Finish(page->CurrentBuild());
        hero = page->Slots().front()->HeroIdx();
        // A tap on a locked hero is answered with a toast and no popup, so Open would wait in
        // vain. Unlocking is not buying: tests that need an owned hero call PurchaseHero
        // themselves.
        heroes->UnlockHero(hero);
        popupChannel->OnPopupOpen.Subscribe(requests.Get(), &InfoRequests::Popup);
        toastChannel->OnToastOpen.Subscribe(requests.Get(), &InfoRequests::Toast);
        currency->OnCurrencyChangedWithSource.Subscribe(requests.Get(), &InfoRequests::Spent);
    }
    Engine::Ref<UI_OutGameHeroInfoPopupController> Open()
    {
        page->Slots().front()->OnSlotClick.Raise(hero);
        Engine::Ref<UI_OutGameHeroInfoPopupController> popup;
        // The popup need not exist when Raise returns, so up to 100 ticks are allowed for it.
        // Comparing HeroIndex as well as the reference keeps the loop going while a popup is there
        // but does not carry this hero yet.
        for (int i = 0; i < 100 && !(popup && popup->HeroIndex() == hero); ++i) {
            Tick();
            popup = canvas->GetNode().GetComponentInChildren<UI_OutGameHeroInfoPopupController>();
        }
        EXPECT_TRUE(popup && popup->HeroIndex() == hero) << "the popup opened on the tapped hero";
        return popup;
    }
    // Looks at the whole chain of parents, so a part inside a switched-off group counts as hidden.
    // A name that is nowhere in the popup gives false as well.
    static bool Shown(const Engine::Ref<UI_OutGameHeroInfoPopupController>& popup, std::string_view name)
    {
        const auto node
            = popup->GetNode().FindInChildren([name](const Engine::Node& node) { return node.Name() == name; });
        return node && node->IsActiveInHierarchy();
    }
    // An unknown name gives an empty reference here. Text and the slider and image checks use the
    // result directly, so the names they pass must exist in the popup.
    template <typename T>
    static Engine::Ref<T> Find(const Engine::Ref<UI_OutGameHeroInfoPopupController>& popup, std::string_view name)
    {
        const auto node
            = popup->GetNode().FindInChildren([name](const Engine::Node& node) { return node.Name() == name; });
        return node ? node->template GetComponent<T>() : Engine::Ref<T>();
    }
    static std::string Text(const Engine::Ref<UI_OutGameHeroInfoPopupController>& popup, std::string_view name)
    {
        return Find<Engine::UI::Label>(popup, name)->Text();
    }
    Engine::Ref<UI_LobbyHeroInfo_UpgradePanel> Upgrade(const Engine::Ref<UI_OutGameHeroInfoPopupController>& popup)
    {
        return popup->GetComponentInChildren<UI_LobbyHeroInfo_UpgradePanel>();
    }
    /// What a shortage of this currency shows, as the toolkit's notifier asks for it.
    std::pair<size_t, size_t> ShortageOf(int index)
    {
        // The sizes are subtracted, so requests from earlier in the test do not matter. The
        // notifier works on the same two channels as the popup, which puts its requests into the
        // same lists. Only the numbers of popups and toasts are returned, not their kinds.
        const size_t popups = requests->popups.size(), toasts = requests->toasts.size();
        CurrencyShortageNotifier(popupChannel, toastChannel, tables->Manager()->GetSpecData<SpecData_CurrencyDef>())
            .Notify(index);
        return { requests->popups.size() - popups, requests->toasts.size() - toasts };
    }

    Engine::Owned<InfoRequests> requests = Engine::New<InfoRequests>();
    Engine::Ref<UserHeroModel> heroes;
    Engine::Ref<UI_LobbyPage_Hero> page;
    // Taken once from the first slot in SetUp and kept, so it goes on naming the same hero when
    // the grid is reordered.
    int hero = 0;
};

TEST_F(HeroInfoPopupTest, BuyingSpendsTheListedPriceGrantsTheHeroAndTurnsThePanelToLevelUp)
{
    const auto popup = Open();
    EXPECT_TRUE(Shown(popup, "heroPurchaseButton"));
    EXPECT_TRUE(Shown(popup, "heroPurchasePrice"));
    EXPECT_FALSE(Shown(popup, "heroLevelUpButton"));

    Give(Gem, 2000);
    requests->spends.clear();
    Upgrade(popup)->HandlePurchaseButton();
    EXPECT_TRUE(heroes->IsPurchasedHero(hero));
    EXPECT_EQ(currency->GetCurrencyAmount(Gem), 500) << "the hero table's price, 1500";
    ASSERT_FALSE(requests->spends.empty());
    // Only the first entry is compared, so changes reported after the payment do not affect this
    // check.
    EXPECT_EQ(requests->spends.front(), "90003 -1500 HeroPurchase_" + std::to_string(hero));
    EXPECT_EQ(
        requests->toasts.back(), std::make_pair(EToastType::Toast_Golden, std::string("toast_outgame_hero_purchase")));
    EXPECT_FALSE(Shown(popup, "heroPurchaseButton"));
    EXPECT_TRUE(Shown(popup, "heroLevelUpButton"));
    // The purchase starts a new build of the grid, and the slots can be read in their new order
    // only when it is finished.
    Finish(page->CurrentBuild());
    EXPECT_EQ(page->Slots().front()->HeroIdx(), hero) << "the page's grid moved the bought hero to the front";
}

TEST_F(HeroInfoPopupTest, AHeroThatCannotBePaidForStaysUnbought)
{
    const auto popup = Open();
    // One gem below the price of 1500, the highest balance that must still be refused.
    Give(Gem, 1499);
    // Has to come before the sizes are read on the next line: the notifier's own requests are
    // recorded too and would otherwise be counted as the button's.
    const auto expected = ShortageOf(Gem);
    const size_t popups = requests->popups.size(), toasts = requests->toasts.size();
    Upgrade(popup)->HandlePurchaseButton();
    EXPECT_FALSE(heroes->IsPurchasedHero(hero));
    EXPECT_EQ(currency->GetCurrencyAmount(Gem), 1499);
    EXPECT_EQ(std::make_pair(requests->popups.size() - popups, requests->toasts.size() - toasts), expected);
}

TEST_F(HeroInfoPopupTest, ALevelUpPaysTheCurrentLevelsRowAndReportsGoldFirst)
{
    // Bought through the model and not through the panel, so no gems are needed and the popup
    // opens in its level-up state at level 1.
    heroes->PurchaseHero(hero);
    const auto popup = Open();
    const auto panel = Upgrade(popup);
    EXPECT_FALSE(Shown(popup, "heroLevelUpDot"));

    const auto goldShort = ShortageOf(Gold);
    size_t popups = requests->popups.size(), toasts = requests->toasts.size();
    panel->HandleUpgradeButton();
    EXPECT_EQ(std::make_pair(requests->popups.size() - popups, requests->toasts.size() - toasts), goldShort)
        << "both short: only gold is reported";
    EXPECT_EQ(heroes->GetHeroLevel(hero), 1);

    // Gold exceeds the cost of 200 by 50, while the stones match the cost of 5 exactly, so an
    // equal balance has to count as affordable.
    Give(Gold, 250);
    Give(HeroStone, 5);
    EXPECT_TRUE(Shown(popup, "heroLevelUpDot")) << "affordable as soon as the balances allow";
    requests->spends.clear();
    panel->HandleUpgradeButton();
    EXPECT_EQ(heroes->GetHeroLevel(hero), 2);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 50) << "the level 1 row: 200 gold and 5 stones";
    EXPECT_EQ(currency->GetCurrencyAmount(HeroStone), 0);
    const std::string label = "LevelUpHero|" + std::to_string(hero) + "|1->2";
    // Comparing the whole list fixes the order, gold before stones, and also that there are
    // exactly two payments, both under the same label.
    EXPECT_EQ(requests->spends, (std::vector<std::string> { "90002 -200 " + label, "90006 -5 " + label }));
    EXPECT_EQ(
        requests->toasts.back(), std::make_pair(EToastType::Toast_Golden, std::string("toast_outgame_hero_upgrade")));
    EXPECT_EQ(Text(popup, "heroInfoLevel"), "Lv.2");
    // The stones are used up and the text already shows the need of the level 2 row, 10, without
    // the popup being opened again.
    EXPECT_EQ(Text(popup, "heroInfoStoneText"), "0/10");
}

TEST_F(HeroInfoPopupTest, AtTheTopLevelThereIsNothingToPayOrPress)
{
    heroes->PurchaseHero(hero);
    // Set before Open, so the popup has to take its top-level look from the model when it is first
    // shown.
    heroes->SetHeroLevel(hero, 30);
    const auto popup = Open();
    EXPECT_FALSE(Shown(popup, "heroLevelUpButton"));
    EXPECT_FALSE(Shown(popup, "heroCostGold"));
    EXPECT_FALSE(Shown(popup, "heroLevelUpDot"));
    EXPECT_EQ(Text(popup, "heroInfoStoneText"), "MAX");
    Give(Gold, 100000);
    // The handler is called although its button is hidden, so hiding the button is not enough: the
    // press itself must change neither the level nor the gold.
    Upgrade(popup)->HandleUpgradeButton();
    EXPECT_EQ(heroes->GetHeroLevel(hero), 30);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 100000);
}

TEST_F(HeroInfoPopupTest, TheOpenInfoFollowsTheStoneBalanceAndTheWornSkin)
{
    heroes->PurchaseHero(hero);
    const auto popup = Open();
    const int64_t need = Upgrade(popup)->GetNeedHeroStone();
    // With a need above 1, need / 2 is at least 1 and still below the need, which gives a partly
    // filled bar. For the level 1 need of 5 that is 2 stones, the text "2/5" and a bar at 0.4.
    ASSERT_GT(need, 1);
    EXPECT_EQ(Text(popup, "heroInfoStoneText"), "0/" + std::to_string(need));

    // Stones bought from the shortage popup over the info arrive while it stays open.
    Give(HeroStone, need / 2);
    EXPECT_EQ(Text(popup, "heroInfoStoneText"), std::to_string(need / 2) + "/" + std::to_string(need));
    EXPECT_FLOAT_EQ(Find<Engine::UI::Slider>(popup, "heroInfoStoneBar")->Value(), float(need / 2) / float(need));
    // Give sets the balance and does not add to it, as the text reads exactly 300 after the
    // earlier gift. The text shows the surplus uncut, while the bar stops at 1.
    Give(HeroStone, 300);
    EXPECT_EQ(Text(popup, "heroInfoStoneText"), "300/" + std::to_string(need));
    EXPECT_FLOAT_EQ(Find<Engine::UI::Slider>(popup, "heroInfoStoneBar")->Value(), 1.0f);

    const auto& skins = tables->Manager()->GetSpecData<SpecData_HeroSkin>()->GetByHeroIdx(hero);
    ASSERT_FALSE(skins.empty()) << "the first hero of the grid has a skin";
    const auto image = Find<Engine::UI::Image>(popup, "heroInfoImage");
    // Read before a skin is obtained, as the look that must stay after obtaining and come back
    // after unequipping.
    const std::string plain = image->SpriteKey();
    const auto skinModel = data->UserHeroSkinModel();
    skinModel->ObtainSkin(hero, skins.front()->HeroSkinIdx);
    EXPECT_EQ(image->SpriteKey(), plain) << "owning a skin does not dress the hero";
    ASSERT_TRUE(skinModel->TryEquip(skins.front()->HeroSkinIdx));
    EXPECT_EQ(image->SpriteKey(), skins.front()->SkinPreviewSpriteKey);
    EXPECT_NE(image->SpriteKey(), plain);
    skinModel->Unequip(hero);
    EXPECT_EQ(image->SpriteKey(), plain);
}

} // namespace
} // namespace Morvane::Template::Testing
