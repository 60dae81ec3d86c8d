/*
 * Runs the conditional offer popup over the package table, the purchase layer and the popup
 * channel. A test opens the popup, names a product with SetPackage and advances frames: the
 * package view loads first, and about a second after opening the dimmer and frame appear. Until
 * then a transparent panel takes the taps. Buying the offered product or a close request hides the
 * popup and removes its view, and the same popup object is reused for the next opening. Two
 * further tests check the struck-through price and the picture of every conditional offer.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/packages/ConditionalPackageManager.h"
#include "game/store/PurchaseManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/shop/SpecData_Package.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/ui/shop/UI_ConditionalPackagePopupController.h"
#include "game/ui/shop/UI_SpecialPackageSlotBase.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

// Product indexes from the shipped table: SetPackage takes them, and Views and ProductIdx are
// expected to give them back.
constexpr int NewHeroOffer = 800016, HeroLevelOffer = 800017, GoldOffer = 800018;

// Holds the popup last delivered by the channel. It isn't emptied between openings, so after a
// second request it still refers to the earlier popup until the callback runs.
class Opened final : public Engine::Object {
public:
    void Popup(Engine::Ref<PopupBase> opened) { popup = std::move(opened); }
    Engine::Ref<PopupBase> popup;
};

/// The offer popup from its real template, over the package table, the purchase layer and the popup manager.
class ConditionalPackagePopupTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        // The clock is pinned before the purchase layer starts, and the tests stamp their purchase
        // records with the same moment.
        hub->GetEvent<TimeEventChannel>()->SetClock(now);
        const auto boot = Engine::SceneManager::ActiveScene().CreateRoot("purchases");
        purchases = boot->AddComponent<PurchaseManager>();
        Finish(purchases->Initialize(data));
        // Registered only once its initialisation has finished, so whoever looks the service up
        // finds it ready.
        GlobalServiceLocator::Instance().Register<IPurchaseService>(static_cast<IPurchaseService*>(purchases.Get()));
    }
    // Requests the popup and runs a single frame, within which the callback has to arrive. A popup
    // returned here has no package yet; the test sets one.
    Engine::Ref<UI_ConditionalPackagePopupController> Open()
    {
        popupChannel->RequestPopupOpen(
            EPopupType::Popup_ConditionalPackage, Callback<void(Engine::Ref<PopupBase>)>(opened.Get(), &Opened::Popup));
        Tick();
        return Engine::RefCast<UI_ConditionalPackagePopupController>(opened->popup);
    }
    static bool Shown(const Engine::Ref<UI_ConditionalPackagePopupController>& popup, std::string_view name)
    {
        const auto node = popup->GetNode().FindInChildren([name](const Engine::Node& n) { return n.Name() == name; });
        // Reads the node's own flag and not that of its parents, and a name that isn't found
        // counts as hidden.
        return node && node->IsActiveSelf();
    }
    /// Product indexes of the package views under the popup's content.
    static std::vector<int> Views(const Engine::Ref<UI_ConditionalPackagePopupController>& popup)
    {
        std::vector<int> products;
        // Passing true takes in inactive slots too, since a view is already loaded while the frame
        // is hidden. Slots destroyed but not yet removed are skipped. A slot without product data
        // is listed as 0, so it fails a comparison instead of going unnoticed.
        for (const auto& slot : popup->GetNode().GetComponentsInChildren<UI_SpecialPackageSlotBase>(true))
            if (!slot->IsDestroyed() && !slot->GetNode().IsDestroyed())
                products.push_back(slot->ProductData() ? slot->ProductData()->ProductIdx : 0);
        return products;
    }
    void RunSeconds(double seconds)
    {
        // Counts 60 frames to the second and drops the fraction: 0.5 gives 30 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame)
            Tick();
    }

    const Engine::DateTime now = Engine::DateTime::FromParts(2027, 1, 6, 12);
    Engine::Owned<Opened> opened = Engine::New<Opened>();
    Engine::Ref<PurchaseManager> purchases;
};

TEST_F(ConditionalPackagePopupTest, TheOfferRevealsAfterItsDelayWithTheNewestPackageOnly)
{
    const auto popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(Shown(popup, "dimmer"));
    EXPECT_FALSE(Shown(popup, "frame"));

    // Both calls come in the same frame, so the first load is still under way when the second
    // replaces it.
    popup->SetPackage(NewHeroOffer);
    popup->SetPackage(GoldOffer);
    RunSeconds(0.5);
    EXPECT_EQ(Views(popup), std::vector<int> { GoldOffer }) << "the first load is dropped";
    EXPECT_FALSE(Shown(popup, "frame")) << "still hidden before its second";
    // 30 frames and 36 more make 66, or 1.1 seconds, just past the one second delay.
    RunSeconds(0.6);
    EXPECT_TRUE(Shown(popup, "dimmer"));
    EXPECT_TRUE(Shown(popup, "frame"));

    // The popup is already open, so a tenth of a second is enough for the old view to go and the
    // new one to load.
    popup->SetPackage(HeroLevelOffer);
    RunSeconds(0.1);
    EXPECT_EQ(Views(popup), std::vector<int> { HeroLevelOffer }) << "a new offer replaces the view";
}

TEST_F(ConditionalPackagePopupTest, BuyingTheOfferClosesItAndAnotherPurchaseLeavesItOpen)
{
    const auto popup = Open();
    popup->SetPackage(NewHeroOffer);
    RunSeconds(0.2);
    // The popup compares the purchased product with its own, so a record for the gold offer leaves
    // it open.
    data->UserIapPurchaseModel()->AddPurchaseRecord(GoldOffer, now);
    EXPECT_TRUE(popupChannel->IsPopupActive(EPopupType::Popup_ConditionalPackage));
    data->UserIapPurchaseModel()->AddPurchaseRecord(NewHeroOffer, now);
    Tick();
    EXPECT_FALSE(popupChannel->IsPopupActive(EPopupType::Popup_ConditionalPackage));
    EXPECT_TRUE(Views(popup).empty()) << "a hide removes the view";

    const auto again = Open();
    // The pooled object comes back with its state from the earlier showing, which is why the
    // hidden parts and the waiting panel are checked again.
    ASSERT_EQ(again, popup) << "reused from the pool";
    EXPECT_FALSE(Shown(again, "dimmer")) << "and hidden again";
    EXPECT_FALSE(Shown(again, "frame"));
    EXPECT_TRUE(Shown(again, "transparentPanel"));
}

/// While the offer waits to show, its clear panel holds a tap; once shown, its dim does; once closed, the tap reaches
/// the screen under it.
TEST_F(ConditionalPackagePopupTest, TheOffersPanelThenItsDimHoldATapUntilItCloses)
{
    Engine::TemplateError error;
    ASSERT_TRUE(Engine::TemplateLibrary::Add("test/Lobby", "test/Lobby.xml",
        R"(<RectTransform fill="true"><Button id="duel" sizeDelta="240, 160" anchoredPosition="0, -700"/></RectTransform>)",
        &error))
        << error.Text();
    // The lobby's screen lies on a canvas of its own, under the popups'.
    const auto screen = Engine::UI::Canvas::CreateOverlay("screen", -1);
    const auto lobby = Engine::TemplateLibrary::Instantiate("test/Lobby", &screen->GetNode()).root;
    ASSERT_TRUE(lobby);
    const auto duel = lobby->Find("duel");
    const auto popup = Open();
    ASSERT_TRUE(popup);
    popup->SetPackage(GoldOffer);
    RunSeconds(0.5);
    // A tap on a covered node isn't delivered, and its reason names the node on top; comparing
    // that text shows which of the two panels is holding the tap.
    const Engine::UI::TapResult waiting = Engine::UI::EventSystem::Tap(*duel);
    EXPECT_FALSE(waiting.tapped);
    EXPECT_EQ(waiting.reason, "covered by transparentPanel (in Popup_ConditionalPackage)");
    RunSeconds(0.6);
    ASSERT_TRUE(Shown(popup, "frame"));
    // The panels change over: the clear one goes when the dimmer comes, so that just one of them
    // holds the tap at a time.
    EXPECT_FALSE(Shown(popup, "transparentPanel"));
    const Engine::UI::TapResult shown = Engine::UI::EventSystem::Tap(*duel);
    EXPECT_FALSE(shown.tapped);
    EXPECT_EQ(shown.reason, "covered by dimmer (in Popup_ConditionalPackage)");

    popupChannel->RequestPopupClose(EPopupType::Popup_ConditionalPackage);
    Tick();
    const Engine::UI::TapResult closed = Engine::UI::EventSystem::Tap(*duel);
    EXPECT_TRUE(closed.tapped) << closed.reason;
}

TEST_F(ConditionalPackagePopupTest, AnUnknownProductOrAHideWhileLoadingPlacesNothing)
{
    auto popup = Open();
    // No package has the index 123, so the popup closes by itself within the next frame instead of
    // waiting empty.
    popup->SetPackage(123);
    Tick();
    EXPECT_FALSE(popupChannel->IsPopupActive(EPopupType::Popup_ConditionalPackage)) << "no row: it closes";

    popup = Open();
    popup->SetPackage(NewHeroOffer);
    // The close comes in the same frame as SetPackage, before the view has loaded. The 12 frames
    // that follow give a late load time to arrive, and it must not place anything.
    popupChannel->RequestPopupClose(EPopupType::Popup_ConditionalPackage);
    RunSeconds(0.2);
    EXPECT_TRUE(Views(popup).empty());
}

TEST_F(ConditionalPackagePopupTest, AHeroBoughtAfterTheTutorialOpensItsOfferInThePopup)
{
    const auto packages
        = Engine::SceneManager::ActiveScene().CreateRoot("packages")->AddComponent<ConditionalPackageManager>();
    // The order counts: the manager is ready before the player data changes, and the tutorial is
    // cleared before the hero is bought, since the offer is for a purchase after the tutorial.
    Finish(packages->Initialize(data));
    data->UserTutorialModel()->SetTutorialClear();
    data->UserHeroModel()->PurchaseHero(20200);
    RunSeconds(1.2);
    // The manager opened this popup itself, so the test's own callback heard nothing and the popup
    // is taken from the registry of active ones.
    ASSERT_EQ(ActivePopupRegistry::Active().size(), 1u);
    const auto popup = Engine::RefCast<UI_ConditionalPackagePopupController>(ActivePopupRegistry::Active().front());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ProductIdx(), NewHeroOffer);
    EXPECT_EQ(Views(popup), std::vector<int> { NewHeroOffer });
    EXPECT_TRUE(Shown(popup, "frame"));
}

/// An offer's price before its discount is struck through, the line across the price alone: it read as a second
/// price, "$9.98" below the offer's "$4.99".
TEST_F(ConditionalPackagePopupTest, ThePriceBeforeTheDiscountIsStruckThrough)
{
    const auto popup = Open();
    ASSERT_TRUE(popup);
    popup->SetPackage(NewHeroOffer);
    RunSeconds(1.2);
    // Brings the layout up to date first; the rectangles and the text extent read below depend on
    // it.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const auto find = [&](std::string_view name) {
        return popup->GetNode().FindInChildren([name](const Engine::Node& n) { return n.Name() == name; });
    };
    const auto price = find("packageOriginPrice");
    const auto strike = find("packageOriginStrike");
    ASSERT_TRUE(price && strike);
    ASSERT_TRUE(price->IsActiveInHierarchy() && strike->IsActiveInHierarchy());
    const auto label = price->GetComponent<Engine::UI::Label>();
    EXPECT_FALSE(label->Text().empty());
    const Engine::Rect box = price->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    const Engine::Rect line = strike->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    // Screen size per unit of the label's own space, needed because the text layout is in label
    // units and the rectangles are in screen units. With a box 200 wide on screen and 100 in its
    // own space the scale is 2; text at X 10 with width 60 then runs from box.x + 20 to box.x +
    // 140.
    const float scale = box.width / price->GetComponent<Engine::UI::RectTransform>()->GetRect().width;
    const auto layout = label->LayoutInfo();
    const float textLeft = box.x + layout->X * scale, textRight = textLeft + layout->Width * scale;
    // The ends are compared with the text and not with the label's box, which may be wider; each
    // may be off by 6 label units.
    EXPECT_NEAR(line.Left(), textLeft, 6 * scale) << label->Text();
    EXPECT_NEAR(line.Right(), textRight, 6 * scale) << label->Text();
    EXPECT_NEAR(line.y + line.height / 2, box.y + box.height / 2, 2 * scale);
}

/// Every offer's picture is of something it sells: the stand-upgrade chain showed the special-ability chain's points.
TEST_F(ConditionalPackagePopupTest, EachOfferShowsAPictureOfWhatItSells)
{
    const auto packages = tables->Manager()->GetSpecData<SpecData_Package>();
    const auto products = tables->Manager()->GetSpecData<SpecData_ProductIAP>();
    ASSERT_TRUE(packages && products);
    int offers = 0;
    for (const PackageData& package : packages->datas) {
        if (package.PackageType != EProductPackageType::Condition)
            continue;
        const auto product = products->GetByProductIdx(package.ProductIdx);
        ASSERT_TRUE(product) << package.ProductIdx;
        const auto slot = Engine::TemplateLibrary::Instantiate(package.PackagePrefabKey, &canvas->GetNode()).root;
        ASSERT_TRUE(slot) << package.PackagePrefabKey;
        const auto art = slot->FindInChildren([](const Engine::Node& n) { return n.Name() == "packageArt"; });
        // A template without the art node gives an empty reference, so the assertion below can
        // name the template instead of the test failing on a missing node.
        const auto image = art ? art->GetComponent<Engine::UI::Image>() : Engine::Ref<Engine::UI::Image>();
        ASSERT_TRUE(image) << package.PackagePrefabKey;
        // Collects the icon of each reward the product gives; the picture passes if it matches any
        // one of them.
        std::vector<std::string> sold;
        for (const int reward : product->RewardIndex)
            sold.push_back(rewards->GetRewardIconKey(reward));
        EXPECT_NE(std::ranges::find(sold, image->SpriteKey()), sold.end())
            << package.ProductIdx << " (" << package.PackagePrefabKey << ") shows " << image->SpriteKey();
        // Removed before the next offer, so the canvas holds one view at a time.
        slot->Destroy();
        ++offers;
    }
    // A loop that found no conditional offers would pass without checking a picture, so a minimum
    // number of checked offers is required.
    EXPECT_GE(offers, 13);
}

} // namespace
} // namespace Morvane::Template::Testing
