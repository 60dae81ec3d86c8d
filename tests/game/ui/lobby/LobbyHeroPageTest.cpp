/*
 * Builds the lobby's hero tab from its template and checks the order of the cards, what a card
 * shows for its hero's state, taps, worn skins and the room left for names. The fixture only
 * instantiates the page; a test prepares the models, calls Show, and calls Finish again after a
 * change that rebuilds the grid. A rebuild returns cards to a pool and can move a hero to another
 * slot, so cards are looked up by hero and their parts by node name. The second fixture opens a
 * LookStage on top of this to measure laid-out text.
 */
#include "SourceDir.h"
#include "engine/base/Color.h"
#include "engine/scene/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/core/util/ColorPalette.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/ui/lobby/heroes/UI_LobbyHeroSlotController.h"
#include "game/ui/lobby/heroes/UI_LobbyHeroSlotView.h"
#include "game/ui/lobby/heroes/UI_LobbyPage_Hero.h"
#include "game/ui/toolkit/ChannelRequests.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/LookStage.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

/// The lobby's hero tab from its real template over the design tables and a player's models.
class LobbyHeroPageTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        popupChannel->OnPopupOpen.Subscribe(requests.Get(), &ChannelRequests::Popup);
        toastChannel->OnToastOpen.Subscribe(requests.Get(), &ChannelRequests::Toast);
        heroes = data->UserHeroModel();
        page = Instantiate("lobby/Page_Hero")->GetComponent<UI_LobbyPage_Hero>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use page
        // without checking it again.
        ASSERT_TRUE(page);
    }
    // Switches the page on before Setup and then drives the build that Setup started to its end,
    // after which Slots can be read. It may be called again for a later showing, and a page marked
    // dirty while hidden is rebuilt by it.
    void Show()
    {
        page->GetNode().SetActive(true);
        page->Setup();
        Finish(page->CurrentBuild());
    }
    std::vector<int> Order() const
    {
        std::vector<int> order;
        for (const auto& slot : page->Slots())
            order.push_back(slot->HeroIdx());
        return order;
    }
    // Works out the expected order from the table alone, independent of the page. A row with a
    // ParentIdx other than 0 is a form of another hero and gets no card of its own.
    std::vector<int> BaseHeroesByIndex() const
    {
        std::vector<int> order;
        for (const auto& row : tables->Manager()->GetSpecData<SpecData_HeroDef>()->datas)
            if (row.ParentIdx == 0)
                order.push_back(row.HeroIdx);
        std::sort(order.begin(), order.end());
        return order;
    }
    // Gives an empty reference for a hero without a card. Call it again after a rebuild, since the
    // card found earlier may have gone back to the pool.
    Engine::Ref<UI_LobbyHeroSlotController> Card(int heroIdx) const
    {
        for (const auto& slot : page->Slots())
            if (slot->HeroIdx() == heroIdx)
                return slot;
        return {};
    }
    static Engine::Ref<Engine::Node> Part(const Engine::Ref<UI_LobbyHeroSlotController>& card, std::string_view name)
    {
        return card->GetNode().FindInChildren([name](const Engine::Node& node) { return node.Name() == name; });
    }
    // Reads the part's own switch and leaves its parents out, so the answer tells what the card
    // chose to show even if a group around the part is off. A missing part counts as not shown.
    static bool Shown(const Engine::Ref<UI_LobbyHeroSlotController>& card, std::string_view name)
    {
        const auto node = Part(card, name);
        return node && node->IsActiveSelf();
    }

    Engine::Owned<ChannelRequests> requests = Engine::New<ChannelRequests>();
    Engine::Ref<UserHeroModel> heroes;
    Engine::Ref<UI_LobbyPage_Hero> page;
};

TEST_F(LobbyHeroPageTest, TheGridHoldsEveryBaseHeroBoughtOnesFirstEachGroupByIndex)
{
    Show();
    const std::vector<int> all = BaseHeroesByIndex();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(Order(), all) << "nobody bought yet: every base hero by index, no form";

    // Bought in the reverse of their index order, so sorting by time of purchase would give
    // another result than sorting by index. With heroes a0 to a4 the grid must read a1, a3, a0,
    // a2, a4.
    const int later = all[3], earlier = all[1];
    heroes->PurchaseHero(later);
    heroes->PurchaseHero(earlier);
    Finish(page->CurrentBuild());
    std::vector<int> expected { earlier, later };
    for (const int hero : all)
        if (hero != later && hero != earlier)
            expected.push_back(hero);
    EXPECT_EQ(Order(), expected) << "a purchase while shown rebuilds at once";
    EXPECT_EQ(static_cast<int>(page->Slots().size()), pool->GetActiveCount("lobby/HeroSlot"))
        << "the cards of the earlier builds went back to the pool";
}

TEST_F(LobbyHeroPageTest, APurchaseWhileHiddenWaitsForTheNextShowing)
{
    Show();
    const std::vector<int> before = Order();
    page->GetNode().SetActive(false);
    // The last hero of the grid is bought, so its move to the front at the next showing cannot be
    // mistaken for an unchanged order. Until then the page only notes that it is dirty.
    heroes->PurchaseHero(before.back());
    EXPECT_TRUE(page->IsSlotDirty());
    EXPECT_EQ(Order(), before);
    Show();
    EXPECT_FALSE(page->IsSlotDirty());
    EXPECT_EQ(Order().front(), before.back());
}

TEST_F(LobbyHeroPageTest, AnUnboughtCardShowsItsPriceAndDotsOnlyWhenAffordable)
{
    Show();
    const int hero = Order().front();
    heroes->UnlockHero(hero);
    const auto card = Card(hero);
    ASSERT_TRUE(card);
    EXPECT_TRUE(Shown(card, "heroSlotPurchase"));
    EXPECT_FALSE(Shown(card, "heroSlotBottom"));
    EXPECT_FALSE(Shown(card, "heroSlotLevel"));
    EXPECT_FALSE(Shown(card, "heroSlotLock")) << "unlocked";
    const auto price = Part(card, "heroSlotPrice")->GetComponent<UI_CurrencyText>();
    EXPECT_EQ(price->GetText()->Text(), "1500") << "the hero table's price";
    EXPECT_FALSE(Shown(card, "heroSlotRedDot"));
    // Exactly the price is enough. The card was built before the gems came, so the dot has to
    // follow the balance without a rebuild.
    Give(Gem, 1500);
    EXPECT_TRUE(Shown(card, "heroSlotRedDot")) << "the price is affordable";

    heroes->PurchaseHero(hero);
    Finish(page->CurrentBuild());
    // Looked up anew, because the purchase rebuilt the grid and the earlier reference may no
    // longer belong to this hero.
    const auto bought = Card(hero);
    EXPECT_FALSE(Shown(bought, "heroSlotPurchase"));
    EXPECT_TRUE(Shown(bought, "heroSlotLevel"));
    EXPECT_EQ(Part(bought, "heroSlotLevel")->GetComponent<Engine::UI::Label>()->Text(), "Lv.1");
}

TEST_F(LobbyHeroPageTest, ABoughtHeroWithStonesButNoGoldShowsTheMarkerWithoutTheDot)
{
    // Taken from the table because the page has no slots before Show. The hero is bought first, so
    // the card is built in its bought state.
    const int hero = BaseHeroesByIndex().front();
    heroes->UnlockHero(hero);
    heroes->PurchaseHero(hero);
    Show();
    const auto card = Card(hero);
    // The level 1 cost is 5 stones and 200 gold. The marker asks for the stones alone, the red dot
    // for both.
    Give(HeroStone, 5);
    EXPECT_TRUE(Shown(card, "heroSlotLevelUp"));
    EXPECT_FALSE(Shown(card, "heroSlotRedDot"));
    Give(Gold, 200);
    EXPECT_TRUE(Shown(card, "heroSlotRedDot")) << "gold and stones for level 2";
    // The level is set directly, so nothing is paid and the 5 stones remain. Against the 10 that
    // level 2 needs, the strip reads "5/10" and the dot goes out.
    heroes->SetHeroLevel(hero, 2);
    EXPECT_FALSE(Shown(card, "heroSlotRedDot")) << "a level change redraws level, cost and dot";
    EXPECT_EQ(Part(card, "heroSlotCostText")->GetComponent<Engine::UI::Label>()->Text(), "5/10");
}

TEST_F(LobbyHeroPageTest, TheCostStripShowsMaxProgressAndShortage)
{
    Show();
    const auto card = page->Slots().front();
    // The view is fed directly, which allows combinations that need no matching player data, such
    // as a need of 0.
    const auto view = card->View();
    const auto text = Part(card, "heroSlotCostText")->GetComponent<Engine::UI::Label>();
    const auto bar = Part(card, "heroSlotCostBar")->GetComponent<Engine::UI::Slider>();
    const Engine::Color white { 1, 1, 1, 1 };
    struct Case {
        int64_t owned, need;
        bool isMax;
        std::string text;
        Engine::Color color;
        float bar;
    };
    // The maximum wins over the numbers, so 50 of 10 still reads "MAX" with a full bar. Below the
    // need the text takes the shortage colour and the bar the fraction, 3 / 10 = 0.3. A surplus
    // keeps its number, but the bar stops at 1. A need of 0 gives an empty bar and no shortage,
    // since 4 is not below 0.
    const std::vector<Case> cases {
        { 50, 10, true, "MAX", white, 1.0f },
        { 3, 10, false, "3/10", ColorPalette::NotEnoughColor, 0.3f },
        { 12, 10, false, "12/10", white, 1.0f },
        { 4, 0, false, "4/0", white, 0.0f },
    };
    for (const Case& c : cases) {
        view->UpdateCost(c.owned, c.need, c.isMax);
        EXPECT_EQ(text->Text(), c.text);
        EXPECT_EQ(text->GetColor(), c.color) << c.text;
        EXPECT_FLOAT_EQ(bar->Value(), c.bar) << c.text;
    }
}

TEST_F(LobbyHeroPageTest, CardsAppearInADiagonalWave)
{
    Show();
    // The delay is 0.05 times row plus column, with four cards in a row. Card 3 is in row 0,
    // column 3 and waits 0.15; card 4 starts row 1 and is back at 0.05; card 5 waits 0.1 like card
    // 2.
    const std::vector<float> delays { 0, 0.05f, 0.1f, 0.15f, 0.05f, 0.1f };
    for (size_t i = 0; i < delays.size(); ++i)
        EXPECT_FLOAT_EQ(page->Slots()[i]->GetComponent<TweenPlayer>()->Delay(), delays[i]) << "card " << i;
}

TEST_F(LobbyHeroPageTest, ATapOpensTheInfoOfAnUnlockedHeroAndRefusesALockedOne)
{
    Show();
    const int locked = Order()[0], open = Order()[1];
    heroes->UnlockHero(open);
    ASSERT_TRUE(Shown(Card(locked), "heroSlotLock"));
    // Both taps go through the same event, the locked hero first. One toast and one popup in total
    // then show that the locked tap opened nothing and the other raised no toast.
    Card(locked)->OnSlotClick.Raise(locked);
    Card(open)->OnSlotClick.Raise(open);
    ASSERT_EQ(requests->toasts.size(), 1u);
    EXPECT_EQ(requests->toasts[0], std::make_pair(EToastType::Toast_Negative, std::string("toast_unlock_hero")));
    EXPECT_EQ(requests->popups, std::vector<EPopupType> { EPopupType::Popup_OutGameHeroInfo });
}

TEST_F(LobbyHeroPageTest, ACardShowsTheSkinItsHeroWears)
{
    const auto& skinRows = tables->Manager()->GetSpecData<SpecData_HeroSkin>()->datas;
    ASSERT_FALSE(skinRows.empty());
    const HeroSkinData* skin = &skinRows[0];
    const int hero = skin->HeroIdx;
    const auto skins = data->UserHeroSkinModel();
    // Obtained and put on before the page is shown, so the first build must read the worn skin
    // from the model. The changes further down come while the page is visible and must reach the
    // card without another Show.
    skins->ObtainSkin(hero, skin->HeroSkinIdx);
    ASSERT_TRUE(skins->TryEquip(skin->HeroSkinIdx));
    Show();
    // A lambda, so that each check looks up the card and its image again instead of holding on to
    // one from before a skin change.
    const auto portrait = [&] { return Part(Card(hero), "heroSlotPortrait")->GetComponent<Engine::UI::Image>(); };
    const auto dimmed = [&] { return Part(Card(hero), "heroSlotDimmedPortrait")->GetComponent<Engine::UI::Image>(); };
    EXPECT_EQ(portrait()->SpriteKey(), skin->SkinPreviewSpriteKey) << "a saved account's worn skin";
    EXPECT_EQ(dimmed()->SpriteKey(), skin->SkinPreviewSpriteKey);

    skins->Unequip(hero);
    const std::string plain = tables->Manager()->GetSpecData<SpecData_HeroDef>()->GetHeroData(hero)->IconSpriteKey;
    EXPECT_EQ(portrait()->SpriteKey(), plain) << "taken off while the page is shown";
    ASSERT_TRUE(skins->TryEquip(skin->HeroSkinIdx));
    EXPECT_EQ(portrait()->SpriteKey(), skin->SkinPreviewSpriteKey);
}

/// The hero cards with the shipped names in English and Korean.
class LobbyHeroCardLookTest : public LobbyHeroPageTest {
protected:
    void SetUp() override
    {
        LobbyHeroPageTest::SetUp();
        stage.Open(MorvaneSourceDir() / "content");
    }
    void TearDown() override
    {
        // The services are cleared and the scenes unloaded before the stage closes, so no card is
        // left that could still use what the stage opened. The base fixture goes last.
        GlobalServiceLocator::Instance().Clear();
        Engine::Testing::UnloadScenes();
        stage.Close();
        LobbyHeroPageTest::TearDown();
    }
    /// Where the label's text, as laid out in its box, lies on the screen.
    static Engine::Rect TextOnScreen(const Engine::Node& node)
    {
        // Layout units are scaled by the ratio of screen width to rect width, and Y is turned
        // round: the layout counts down from the top of the box, the screen counts up. For a box
        // at x 100 with its top at 240 and a scale of 2, a text at X 5, Y 3, 30 wide and 10 high
        // lies at x 110, from 214 up to 234.
        const auto transform = node.GetComponent<Engine::UI::RectTransform>();
        const auto layout = node.GetComponent<Engine::UI::Label>()->LayoutInfo();
        const Engine::Rect box = transform->ScreenRect();
        const float scale = box.width / transform->GetRect().width;
        return { box.x + layout->X * scale, box.Top() - (layout->Y + layout->Height) * scale, layout->Width * scale,
            layout->Height * scale };
    }

    LookStage stage;
};

/// A name on two lines stays between the portrait and the strip at the card's foot: the second line of "Dusty Whiskers"
/// ran into the price of a hero not yet bought.
TEST_F(LobbyHeroCardLookTest, ANameStaysClearOfThePriceAndOfTheCostStrip)
{
    Show();
    for (const int hero : Order())
        heroes->UnlockHero(hero);
    // One bought hero among unbought ones puts both kinds of strip on the page, the price and the
    // level-up cost.
    heroes->PurchaseHero(Order().back());
    Finish(page->CurrentBuild());
    int twoLines = 0;
    for (const ELocalization language : { ELocalization::En, ELocalization::Kr }) {
        stage.setting->SetLanguage(language);
        Ticks(60); // the cards pop in
        // The boxes and text layouts read below must belong to the language just set and to cards
        // at their final size, so the canvases are brought up to date after the ticks.
        Engine::UI::Canvas::ForceUpdateCanvases();
        for (const auto& card : page->Slots()) {
            const auto name = Part(card, "heroSlotName");
            const auto label = name->GetComponent<Engine::UI::Label>();
            // Adds 1 for a name of more than one line. The check after the loops needs at least
            // one such name, or the spacing would have been tried on single lines only.
            twoLines += label->LayoutInfo()->LineCount > 1;
            EXPECT_TRUE(label->LayoutInfo()->Fits) << label->ShownText();
            // The strip at the foot depends on whether the hero is bought, and the name is
            // measured against the one that is showing.
            const char* strip = Shown(card, "heroSlotPurchase") ? "heroSlotPurchase" : "heroSlotBottom";
            ASSERT_TRUE(Shown(card, strip)) << label->ShownText();
            const Engine::Rect foot = Part(card, strip)->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const Engine::Rect portrait
                = Part(card, "heroSlotBack")->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const Engine::Rect text = TextOnScreen(*name);
            // Half a pixel is the layout's rounding.
            EXPECT_LE(foot.Top(), text.Bottom() + 0.5f) << label->ShownText() << " runs into " << strip;
            EXPECT_GE(portrait.Bottom(), text.Top() - 0.5f) << label->ShownText() << " runs into the portrait";
        }
    }
    EXPECT_GT(twoLines, 0) << "no name took two lines: the case is not tried";
}

} // namespace
} // namespace Morvane::Template::Testing
