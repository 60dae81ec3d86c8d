/*
 * Exercises item slots, the purchase confirmation, and the reward and level-up toasts through the
 * fixture's popup and toast channels. Small Engine objects serve as callback targets: a request
 * goes out on a channel, the opened controller comes back as a Ref, and the test casts it to its
 * concrete type before filling it. The toast tests tick between the request and the cast, while
 * the popup test casts straight after its request. Balances and pool counts are then compared as
 * totals, so each test depends on the amounts it starts from.
 */
#include "PlayerDataFixture.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/util/ColorPalette.h"
#include "game/ui/toolkit/popup/UI_ConfirmPurchasePopupController.h"
#include "game/ui/toolkit/toast/UI_LevelUpToastController.h"
#include "game/ui/toolkit/toast/UI_RewardToastController.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

class Buyer final : public Engine::Object {
public:
    void Opened(Engine::Ref<PopupBase> popup) { this->popup = std::move(popup); }
    // Samples the popup's active flag inside the callback, because afterwards a test could no
    // longer tell whether the popup closed before or after it. Opened must have run first, since
    // popup is dereferenced here.
    void Confirmed()
    {
        ++confirmed;
        openWhenConfirmed = popup->GetNode().IsActiveSelf();
    }
    void Override() { ++overridden; }
    // Keeps the type alone; the callback meant for the opened popup is neither stored nor called
    // here.
    void Requested(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>&) { requested.push_back(type); }
    Engine::Ref<PopupBase> popup;
    int confirmed = 0, overridden = 0;
    // Starts true so that the check for a closed popup fails if Confirmed never runs.
    bool openWhenConfirmed = true;
    std::vector<EPopupType> requested;
};

class Toasts final : public Engine::Object {
public:
    // Replaces the toast held before, so one holder can serve two requests in turn, and an empty
    // Ref means nothing has been handed over yet.
    void Take(Engine::Ref<ToastBase> shown) { toast = std::move(shown); }
    Engine::Ref<ToastBase> toast;
};

using SlotsAndPurchaseTest = PlayerDataFixture;

TEST_F(SlotsAndPurchaseTest, ASlotShowsItsRewardAndAmountAndATapAsksForTheItemInformation)
{
    const auto buyer = Engine::New<Buyer>();
    popupChannel->OnPopupOpen.Subscribe(buyer.Get(), &Buyer::Requested);
    const auto root = Build(R"(<RewardSlot/>)");
    const auto slot = root->GetComponent<UI_ItemSlotController>();
    const auto amount = root->Find("amountText");
    const auto tap = root->Find("slotButton")->GetComponent<CustomButton>();

    tap->Click();
    EXPECT_TRUE(buyer->requested.empty()) << "index 0 opens nothing";
    slot->Setup(90003);
    EXPECT_EQ(root->Find("iconImage")->GetComponent<Engine::UI::Image>()->SpriteKey(), "icons/currencies/gem");
    EXPECT_EQ(slot->NameKey(), "currency_name_90003");
    // The value 1 has to come last: the label text "1" and the amount that outlives the second
    // Setup are both checked against the last value set here.
    for (const auto& [value, shown] :
        std::vector<std::pair<int64_t, bool>> { { 0, false }, { -3, false }, { 1, true } }) {
        slot->SetAmount(value);
        EXPECT_EQ(amount->IsActiveSelf(), shown) << value;
    }
    EXPECT_EQ(amount->GetComponent<Engine::UI::Label>()->Text(), "1");
    tap->Click();
    // Comparing the whole list also shows that the tap at index 0 left nothing behind and that
    // this tap asked once.
    EXPECT_EQ(buyer->requested, std::vector<EPopupType> { EPopupType::Popup_OutGameItemInfo });

    slot->SetClickOverride(Callback<void()>(buyer.Get(), &Buyer::Override));
    tap->Click();
    EXPECT_EQ(buyer->overridden, 1);
    EXPECT_EQ(buyer->requested.size(), 1u) << "the override runs alone";
    slot->Setup(90002); // clears the override
    tap->Click();
    EXPECT_EQ(buyer->overridden, 1);
    EXPECT_EQ(buyer->requested.size(), 2u);
    EXPECT_EQ(slot->GetAmount(), 1) << "Setup keeps the amount";
}

TEST_F(SlotsAndPurchaseTest, APurchaseConfirmationShowsTheProductAndItsPriceAndClosesBeforeItsCallback)
{
    // One gem short of the price of 500 used below, which is what makes the price take
    // NotEnoughColor.
    Give(Gem, 499);
    const auto buyer = Engine::New<Buyer>();
    popupChannel->RequestPopupOpen(
        EPopupType::Popup_ConfirmPurchase, Callback<void(Engine::Ref<PopupBase>)>(buyer.Get(), &Buyer::Opened));
    // The cast gives null both for an empty popup and for one of another type, so the assertion
    // after it stops the test before either is used.
    auto* confirm = dynamic_cast<UI_ConfirmPurchasePopupController*>(buyer->popup.TryGet());
    ASSERT_TRUE(confirm);
    confirm->Show({ 20100, 1, Gem, 500 }, Callback<void()>(buyer.Get(), &Buyer::Confirmed));
    const auto& node = confirm->GetNode();
    EXPECT_EQ(node.GetComponentInChildren<UI_ItemSlotController>()->GetIndex(), 20100);
    EXPECT_EQ(node.FindInChildren([](const Engine::Node& n) { return n.Name() == "itemNameText"; })
                  ->GetComponent<LocalizedText>()
                  ->GetKey(),
        "hero_name_20100")
        << "the product by its name, beside its icon";
    const auto price = node.GetComponentInChildren<UI_CurrencyText>();
    EXPECT_EQ(price->GetText()->Text(), "500");
    EXPECT_EQ(price->GetText()->GetColor(), ColorPalette::NotEnoughColor);

    // The click is expected to confirm even with 499 gems against 500: the shortage colours the
    // price but does not block the button.
    node.FindInChildren([](const Engine::Node& n) { return n.Name() == "confirmButton"; })
        ->GetComponent<CustomButton>()
        ->Click();
    EXPECT_EQ(buyer->confirmed, 1);
    EXPECT_FALSE(buyer->openWhenConfirmed) << "closed before the callback runs";
    EXPECT_FALSE(popupChannel->HasActivePopup());
}

TEST_F(SlotsAndPurchaseTest, TheRewardToastGrowsToThreeRowsAndGivesItsSlotsBack)
{
    toastManager->Initialize();
    const auto buyer = Engine::New<Toasts>();
    toastChannel->RequestToastOpen(
        EToastType::Toast_Reward, {}, Callback<void(Engine::Ref<ToastBase>)>(buyer.Get(), &Toasts::Take));
    Tick();
    auto* toast = dynamic_cast<UI_RewardToastController*>(buyer->toast.TryGet());
    ASSERT_TRUE(toast);
    const auto scroll = toast->GetNode().Find("banner/content/rewardScroll")->GetComponent<Engine::UI::RectTransform>();
    std::vector<RewardSlotInfo> rewards;
    // Indexes cycle through 90002, 90003 and 90004 while amounts run from 100 to 109, so an amount
    // identifies its entry: slot 4 must hold 104, which shows the order is kept.
    for (int i = 0; i < 10; ++i)
        rewards.push_back({ 90002 + i % 3, 100 + i, {}, {}, {}, {} });
    toast->SetRewardData(rewards);
    EXPECT_EQ(toast->ActiveSlots().size(), 10u);
    EXPECT_FLOAT_EQ(scroll->SizeDelta().y, 3 * 150 + 2 * 16) << "ten in four columns: three rows, the cap";
    EXPECT_EQ(toast->ActiveSlots()[4].Slot->GetAmount(), 104);
    toast->SetRewardData({ rewards[0] });
    // A single row has no gap to add, so the height falls from 482 (three rows of 150 and two gaps
    // of 16) to 150.
    EXPECT_FLOAT_EQ(scroll->SizeDelta().y, 150);
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/RewardSlot"), 1) << "a refill gives the old slots back";
    toastChannel->AllToastClose();
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/RewardSlot"), 0);
}

TEST_F(SlotsAndPurchaseTest, LevelRewardsAreGrantedOnceAlsoWhenTheLevelUpToastNeverShows)
{
    toastManager->Initialize();
    // The checks below compare whole balances, 24 and 2000, so both currencies have to stand at 0
    // before the grant.
    Give(Gem, 0);
    Give(Gold, 0);
    const auto shown = Engine::New<Toasts>();
    // A level taken while another toast is on screen: its toast waits in the queue, and a match starts.
    toastChannel->RequestToastOpen(EToastType::Toast_Default, "toast_boss_clear", {});
    toastChannel->RequestToastOpen(
        EToastType::Toast_LevelUp, {}, Callback<void(Engine::Ref<ToastBase>)>(shown.Get(), &Toasts::Take));
    // The two lists pair up by position: 24 goes to Gem and 2000 to Gold. The call is static and
    // takes no toast, which is why the grant cannot depend on one being shown.
    UI_LevelUpToastController::GrantLevelRewards(*rewards, { Gem, Gold }, { 24, 2000 });
    Tick();
    // Drops the queued level-up toast along with the one on screen. The four seconds of ticks that
    // follow would give it time to appear if it had stayed in the queue.
    toastChannel->AllToastClose();
    Ticks(60 * 4);
    EXPECT_FALSE(shown->toast) << "the level-up toast never showed";
    EXPECT_EQ(currency->GetCurrencyAmount(Gem), 24);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 2000);

    // Shown, it lists the rewards and grants nothing more when it hides.
    toastChannel->RequestToastOpen(
        EToastType::Toast_LevelUp, {}, Callback<void(Engine::Ref<ToastBase>)>(shown.Get(), &Toasts::Take));
    Tick();
    auto* levelUp = dynamic_cast<UI_LevelUpToastController*>(shown->toast.TryGet());
    ASSERT_TRUE(levelUp);
    // Takes the level reached; the level before it is worked out as one less, so 5 shows as 4 and
    // 5.
    levelUp->SetLevel(5);
    levelUp->SetRewardData({ Gem, Gold }, { 24, 2000 });
    const auto& node = levelUp->GetNode();
    EXPECT_EQ(node.Find("banner/content/beforeLevelText")->GetComponent<Engine::UI::Label>()->Text(), "4");
    EXPECT_EQ(node.Find("banner/content/afterLevelText")->GetComponent<Engine::UI::Label>()->Text(), "5");
    // Passing true matters: two rewards fill two of the four slots, and the hidden ones have to be
    // found as well for the count and the check on slots[2].
    const auto slots = node.GetComponentsInChildren<UI_ItemSlotController>(true);
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[1]->GetIndex(), Gold);
    EXPECT_EQ(slots[1]->GetAmount(), 2000);
    EXPECT_FALSE(slots[2]->GetNode().IsActiveSelf()) << "slots beyond the rewards hide";
    toastChannel->AllToastClose();
    // A second grant on showing or hiding would have made this 48.
    EXPECT_EQ(currency->GetCurrencyAmount(Gem), 24);
}

} // namespace Morvane::Template::Testing
