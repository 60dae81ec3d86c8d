/*
 * Plays purchases in an exchange shop from table rows to the player's balance, with the slot
 * builder, pool, popups and reward services joined together. Rows fills the shop table and makes
 * the context over it; Open then builds a screen, hands its sections to the builder and lets the
 * slots appear. From there a test clicks a slot, confirms or buys in the popup, and compares what
 * is held, what is counted for the season and which refusal was told. Rows has to come before
 * Open, because Open passes the context on. Random boxes and the gallery pages are tested over the
 * same services.
 */
#include "LookStage.h"
#include "PlayerDataFixture.h"
#include "SourceDir.h"
#include "engine/ui/KitGallery.h"
#include "game/idle/IdleExchangeContext.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/services/shop/RandomBoxService.h"
#include "game/tables/idle/SpecData_IdleExchangeShop.h"
#include "game/tables/reward/SpecData_ItemDef.h"
#include "game/ui/lobby/pvp/UI_PvPShopBoxInfoPopupView.h"
#include "game/ui/toolkit/currency/PurchaseButton.h"
#include "game/ui/toolkit/exchange/ExchangeShopCategoryConfig.h"
#include "game/ui/toolkit/exchange/ExchangeShopSlotBuilder.h"
#include "game/ui/toolkit/exchange/UI_ExchangeShopBoxInfoPopupController.h"
#include "game/ui/toolkit/exchange/UI_ExchangeShopPopupBase.h"
#include "game/ui/toolkit/exchange/UI_ExchangeShopSlot.h"
#include "game/ui/toolkit/exchange/UI_PvPStyleExchangeShopSlot.h"
#include "game/ui/toolkit/popup/UI_ConfirmPurchasePopupController.h"
#include "game/ui/toolkit/randombox/RandomBoxHandler.h"
#include "game/ui/toolkit/randombox/UI_RandomBoxContentsView.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

// The table rows in the tests write these two as plain RequiredItem numbers, so a change here
// needs the same change in the JSON.
constexpr int IdlePoint = 90037, Token = 90042;

/// The negative toasts asked for, by key.
class ToastLog final : public Engine::Object {
public:
    void Opened(const EToastType& type, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        // Other toast types are dropped, so comparing the whole list checks refusals alone.
        if (type == EToastType::Toast_Negative)
            keys.push_back(key);
    }
    /// The last refusal told; none when nothing was refused.
    std::string Last() const { return keys.empty() ? std::string() : keys.back(); }
    std::vector<std::string> keys;
};

/// An exchange popup of the smallest kind: its sections and its shop are handed in.
class ShopPopup final : public UI_ExchangeShopPopupBase {
public:
    ShopPopup(std::vector<Engine::Ref<ExchangeShopCategoryConfig>> categories, Engine::Ref<IExchangeShopContext> shop)
        : _shop(std::move(shop))
    {
        // Set in the body, since a constructor's initializer list cannot name a member of the base
        // class.
        _categories = std::move(categories);
    }
    // Tells how often the base class asked for a context, which has to happen once for each
    // opening.
    int created = 0;

protected:
    // Hands out the same shop at each call, so a second opening differs from the first in the
    // count alone.
    Engine::Ref<IExchangeShopContext> CreateContext() override
    {
        ++created;
        return _shop;
    }

private:
    Engine::Ref<IExchangeShopContext> _shop;
};

/// The player's idle exchange shop in a screen of two sections, the first of default slots, the second of PvP-style
/// slots, filled by the slot builder over the real pool, popups, reward and random-box services.
class ExchangeShopTest : public PlayerDataFixture {
protected:
    // The base class goes first: the lines after it use the rewards, player data, tables and toast
    // channel that it provides.
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        boxes = Engine::New<RandomBoxService>(Engine::Ref<IRewardService>(rewards.Get()), data, tables->Manager());
        // Code that finds its services through the locator gets this instance, so it is registered
        // before a test builds slots or popups.
        GlobalServiceLocator::Instance().Register<IRandomBoxService>(boxes.Get());
        toastChannel->OnToastOpen.Subscribe(toasts.Get(), &ToastLog::Opened);
        // Purchases are counted per season in this model, so a season is running before the first
        // one is made.
        data->UserIdleSeasonModel()->StartSeason(1, Engine::DateTime::FromParts(2027, 1, 4));
    }
    void TearDown() override
    {
        // The builder was given the context and the pool, so it goes first, while both still
        // exist. The context was made from the tables, the player data and the rewards, and
        // therefore goes before the base class takes those down.
        builder.Reset();
        context.Reset();
        PlayerDataFixture::TearDown();
    }
    /// The shop's rows; each test names its own.
    void Rows(const char* json)
    {
        // The new rows take the place of the earlier ones. The context is replaced as well, so
        // after a second call the builder needs another BuildAsync with the new one, as the
        // pooling test does.
        ApplyTableJson(*tables->Manager()->GetSpecData<SpecData_IdleExchangeShop>(), json);
        context = Engine::New<IdleExchangeContext>(tables->Manager()->GetSpecData<SpecData_IdleExchangeShop>(),
            data->UserIdleSeasonModel(), Engine::Ref<IRewardService>(rewards.Get()));
    }
    /// Builds the screen and its slots.
    void Open(const std::string& screen = Screen)
    {
        root = Build(screen);
        std::vector<Engine::Ref<ExchangeShopCategoryConfig>> categories;
        // A section missing from the screen is skipped, which lets one helper serve both the
        // normal screen and the broken one. The order of these ids is the order in which the
        // builder receives the sections.
        for (const char* id : { "normalSection", "specialSection", "brokenSection" })
            if (const auto section = root->Find(id))
                categories.push_back(section->GetComponent<ExchangeShopCategoryConfig>());
        builder = Engine::New<ExchangeShopSlotBuilder>(categories, Engine::Ref<IPoolService>(pool.Get()));
        builder->BuildAsync(Engine::Ref<IExchangeShopContext>(context.Get(), context.Get()));
        Tick();
        // A failed ASSERT leaves this helper and not the test that called it, so the test's own
        // checks on the slots still run.
        ASSERT_FALSE(builder->IsBuilding());
    }
    // The row's category decides which type to ask for: in the default screen, Normal rows get
    // UI_ExchangeShopSlot and Special rows the PvP-style one.
    template <typename Slot> Engine::Ref<Slot> SlotOf(size_t index) const
    {
        return builder->SlotObjects().at(index)->template GetComponent<Slot>();
    }
    // Searches by name at any depth and finds nodes that are switched off too, which the checks
    // for hidden nodes rely on. Slots made from one template repeat their names, so the search
    // starts at one slot's node and not at the screen.
    static Engine::Ref<Engine::Node> Child(const Engine::Ref<Engine::Node>& node, const char* name)
    {
        return node->FindInChildren([name](const Engine::Node& n) { return n.Name() == name; }, true);
    }
    /// Confirms the purchase confirmation that is open.
    void Confirm()
    {
        // The click that asks for the confirmation is followed by a frame here, so that the popup
        // is there to be found. A test that changes the balance behind an open confirmation ticks
        // once itself before doing so.
        Tick();
        const auto confirm = popupManager->GetNode().GetComponentInChildren<UI_ConfirmPurchasePopupController>();
        ASSERT_TRUE(confirm);
        Child(Engine::Ref<Engine::Node>(&confirm->GetNode()), "confirmButton")->GetComponent<CustomButton>()->Click();
    }
    // Counted by the row's Idx, not by the item sold.
    int Bought(int idx) const { return data->UserIdleSeasonModel()->GetExchangeSeasonCount(idx); }
    int64_t Held(int index) const { return currency->GetCurrencyAmount(index); }

    // categoryIndex 1 takes the rows of category Normal and 2 those of Special. Each section is
    // its own slotParent, so the slots become its direct children.
    static constexpr const char* Screen = R"(
        <RectTransform sizeDelta="1000, 1000">
          <RectTransform id="normalSection" with="ExchangeShopCategoryConfig Row" categoryIndex="1" slotParent="#normalSection" slotPrefab="ui/toolkit/exchange/ExchangeShopSlot"/>
          <RectTransform id="specialSection" with="ExchangeShopCategoryConfig Row" categoryIndex="2" slotParent="#specialSection" slotPrefab="ui/toolkit/exchange/PvPStyleExchangeShopSlot"/>
        </RectTransform>)";

    Engine::Owned<RandomBoxService> boxes;
    Engine::Owned<ToastLog> toasts = Engine::New<ToastLog>();
    Engine::Owned<IdleExchangeContext> context;
    // Empty until Open or the gallery test makes one; the popup test leaves it empty, since the
    // popup has a builder of its own.
    Engine::Owned<ExchangeShopSlotBuilder> builder;
    Engine::Ref<Engine::Node> root;
};

// Rows 1 and 3 are Normal, row 2 is Special and row 4 belongs to no section. The slots come out
// section by section, as 1, 3, 2, and not in the order of the table.
TEST_F(ExchangeShopTest, EachProductGoesToItsCategorysSectionAndAReopeningReusesThePooledSlots)
{
    Rows(R"([
        {"Idx": 1, "ExchangeCategory": "Normal", "ItemIdx": 90002, "ItemValue": 500, "RequiredItem": 90037, "RequiredAmount": 10, "SeasonLimit": 3},
        {"Idx": 2, "ExchangeCategory": "Special", "ItemIdx": 90003, "ItemValue": 5, "RequiredItem": 90037, "RequiredAmount": 20},
        {"Idx": 3, "ExchangeCategory": "Normal", "ItemIdx": 90006, "ItemValue": 7, "RequiredItem": 90037, "RequiredAmount": 30},
        {"Idx": 4, "ExchangeCategory": "None", "ItemIdx": 90006, "ItemValue": 7, "RequiredItem": 90037, "RequiredAmount": 30}])");
    Open();
    ASSERT_EQ(builder->SlotObjects().size(), 3u) << "the product of no section is left out";
    const auto normal = root->Find("normalSection");
    EXPECT_EQ(builder->SlotObjects()[0]->Parent(), normal);
    EXPECT_EQ(builder->SlotObjects()[1]->Parent(), normal);
    EXPECT_EQ(builder->SlotObjects()[1]->SiblingIndex(), 1u) << "slots follow the products' order";
    EXPECT_EQ(builder->SlotObjects()[2]->Parent(), root->Find("specialSection"));
    const auto first = builder->SlotObjects()[0];
    // The first number is what is left, the second the limit: nothing bought of 3 reads 3/3, and
    // one bought of 2 would read 1/2.
    EXPECT_EQ(Child(first, "exchangeCount")->GetComponent<Engine::UI::Label>()->Text(), "3/3");
    EXPECT_FALSE(Child(builder->SlotObjects()[1], "exchangeCount")->IsActiveSelf()) << "no limit, no count";

    // Releasing empties the builder without ending it; the same one builds again below, with the
    // same sections.
    builder->Release();
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/exchange/ExchangeShopSlot"), 0);
    Rows(
        R"([{"Idx": 1, "ExchangeCategory": "Normal", "ItemIdx": 90002, "ItemValue": 500, "RequiredItem": 90037, "RequiredAmount": 10}])");
    builder->BuildAsync(Engine::Ref<IExchangeShopContext>(context.Get(), context.Get()));
    Tick();
    ASSERT_EQ(builder->SlotObjects().size(), 1u);
    // The same node as before shows that the pool handed it out again. Its new row has no limit,
    // while the earlier one had 3.
    EXPECT_EQ(builder->SlotObjects()[0], first) << "taken back from the pool and set up anew";
    EXPECT_FALSE(root->Find("specialSection")->IsActiveSelf()) << "a section without products is hidden";
}

// Two openings are needed, because a slot kept back by the first would show in the second as an
// active count of 2.
TEST_F(ExchangeShopTest, AnExchangePopupBuildsAtEveryOpeningAndGivesItsSlotsBackWhenHidden)
{
    Rows(R"([
        {"Idx": 1, "ExchangeCategory": "Normal", "ItemIdx": 90002, "ItemValue": 500, "RequiredItem": 90037, "RequiredAmount": 10},
        {"Idx": 2, "ExchangeCategory": "Special", "ItemIdx": 90003, "ItemValue": 5, "RequiredItem": 90037, "RequiredAmount": 20}])");
    // The screen is built without Open, which would fill the sections through the fixture's
    // builder before the popup gets to them.
    root = Build(Screen);
    const auto popup = root->AddComponent<ShopPopup>(
        std::vector<Engine::Ref<ExchangeShopCategoryConfig>> {
            root->Find("normalSection")->GetComponent<ExchangeShopCategoryConfig>(),
            root->Find("specialSection")->GetComponent<ExchangeShopCategoryConfig>() },
        Engine::Ref<IExchangeShopContext>(context.Get(), context.Get()));
    for (int opening = 1; opening <= 2; ++opening) {
        popup->Setup();
        popup->OnShow();
        Tick();
        EXPECT_EQ(popup->created, opening);
        EXPECT_EQ(popup->SlotBuilder()->SlotObjects().size(), 2u);
        EXPECT_EQ(pool->GetActiveCount("ui/toolkit/exchange/PvPStyleExchangeShopSlot"), 1);
        // The popup keeps its builder when hidden and empties it, so SlotBuilder can still be
        // asked afterwards.
        popup->OnHide();
        EXPECT_TRUE(popup->SlotBuilder()->SlotObjects().empty());
        EXPECT_EQ(pool->GetActiveCount("ui/toolkit/exchange/ExchangeShopSlot"), 0);
    }
}

// The section's template is a reward slot, which exists and can be built but has no exchange slot
// on it.
TEST_F(ExchangeShopTest, ASlotTemplateWithoutASlotIsLoggedAndGivenBack)
{
    Rows(
        R"([{"Idx": 1, "ExchangeCategory": "Normal", "ItemIdx": 90002, "ItemValue": 5, "RequiredItem": 90037, "RequiredAmount": 1}])");
    // Emptied right before the build, so the single error counted below comes from it.
    errors.clear();
    Open(
        R"(<RectTransform><RectTransform id="brokenSection" with="ExchangeShopCategoryConfig" categoryIndex="1" slotParent="#brokenSection" slotPrefab="ui/toolkit/RewardSlot"/></RectTransform>)");
    EXPECT_TRUE(builder->SlotObjects().empty());
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/RewardSlot"), 0);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name both the missing interface and the template, which leads a reader of
    // the log to the wrong prefab. Searching for the part allows for text around it.
    EXPECT_NE(errors[0].find("IExchangeShopSlot 구현이 없습니다 - ui/toolkit/RewardSlot"), std::string::npos);
}

// The balance is tested twice, at the click and again at the confirmation, and each refusal has to
// leave balance, count and goods as they were.
TEST_F(ExchangeShopTest, TheDefaultSlotChecksAgainOnConfirmThenSpendsCountsAndGrants)
{
    Rows(
        R"([{"Idx": 1, "ExchangeCategory": "Normal", "ItemIdx": 90002, "ItemValue": 500, "RequiredItem": 90037, "RequiredAmount": 10, "SeasonLimit": 2}])");
    Open();
    const auto slot = SlotOf<UI_ExchangeShopSlot>(0);
    const auto buy = Child(builder->SlotObjects()[0], "exchangeBuyButton")->GetComponent<CustomButton>();
    // Nothing is held yet, so the refusal comes from the click itself, before a confirmation
    // opens.
    buy->Click();
    EXPECT_EQ(toasts->keys, std::vector<std::string> { "toast_not_enough_currency" });

    // Give sets the balance and does not add to it. 25 - 10 leaves 15, and the 100 given further
    // down ends at 90 whatever was there before.
    Give(IdlePoint, 25);
    buy->Click();
    Confirm();
    EXPECT_EQ(Held(IdlePoint), 15);
    EXPECT_EQ(Held(Gold), 500);
    EXPECT_EQ(Bought(1), 1);

    // The balance falls behind the confirmation: nothing is spent, counted or granted.
    buy->Click();
    // The confirmation opened with 15 held, enough for the price of 10. The balance then drops to
    // 5, so the second test has to catch it.
    Tick();
    Give(IdlePoint, 5);
    Confirm();
    EXPECT_EQ(toasts->Last(), "toast_not_enough_currency");
    EXPECT_EQ(Held(Gold), 500);
    EXPECT_EQ(Bought(1), 1);

    Give(IdlePoint, 100);
    buy->Click();
    Confirm();
    EXPECT_EQ(Bought(1), 2);
    // The second purchase uses up the limit of 2: the lock appears and the count reads 0/2.
    EXPECT_TRUE(Child(builder->SlotObjects()[0], "exchangeLock")->IsActiveSelf());
    EXPECT_EQ(Child(builder->SlotObjects()[0], "exchangeCount")->GetComponent<Engine::UI::Label>()->Text(), "0/2");
    // 90 points would pay for another, so the limit has to be what refuses here.
    buy->Click();
    EXPECT_EQ(toasts->Last(), "toast_purchase_limit_exceeded");
    EXPECT_EQ(Held(IdlePoint), 90);
}

// The other slot type has its own nodes and its own sold-out cover, but has to keep the same rule:
// no goods without payment at the moment of confirming.
TEST_F(ExchangeShopTest, ThePvPStyleSlotTestsTheBalanceAgainBehindTheConfirmation)
{
    Rows(
        R"([{"Idx": 5, "ExchangeCategory": "Special", "ItemIdx": 90003, "ItemValue": 30, "RequiredItem": 90042, "RequiredAmount": 40, "SeasonLimit": 1}])");
    Open();
    const auto object = builder->SlotObjects()[0];
    const auto buy = Child(object, "pvpExchangeBuyButton")->GetComponent<Engine::UI::Button>();
    EXPECT_EQ(Child(object, "pvpExchangeLimit")->GetComponent<Engine::UI::Label>()->Text(), "1/1");
    EXPECT_EQ(Child(object, "pvpExchangeAmount")->GetComponent<Engine::UI::Label>()->Text(), "30");

    // Exactly the price, so the click passes; the 39 that follow are one short.
    Give(Token, 40);
    buy->Click();
    Tick();
    Give(Token, 39); // spent elsewhere while the confirmation was open
    Confirm();
    EXPECT_EQ(toasts->Last(), "toast_not_enough_currency");
    EXPECT_EQ(Held(Gem), 0) << "nothing granted for free";
    EXPECT_EQ(Bought(5), 0);

    // 45 - 40 leaves 5. With a limit of 1 this purchase also sells the product out.
    Give(Token, 45);
    buy->Click();
    Confirm();
    EXPECT_EQ(Held(Gem), 30);
    EXPECT_EQ(Held(Token), 5);
    EXPECT_EQ(Bought(5), 1);
    EXPECT_TRUE(Child(object, "pvpExchangeSoldOut")->IsActiveSelf());
    EXPECT_FALSE(buy->GetNode().IsActiveSelf()) << "the sold-out cover takes the price's place";
}

// The row has no limit, so owning the skin is the one thing that can sell it out here.
TEST_F(ExchangeShopTest, AHeroSkinThePlayerOwnsSellsOutTheProduct)
{
    const int skin = 610001; // a skin of hero 20100
    // The joined string is a temporary that lives until the call to Rows has returned, so its
    // c_str stays valid for as long as it is read.
    Rows((R"([{"Idx": 1, "ExchangeCategory": "Normal", "ItemIdx": )" + std::to_string(skin)
        + R"(, "ItemValue": 1, "RequiredItem": 90037, "RequiredAmount": 1}])")
            .c_str());
    // If the table no longer knew this item as a hero skin, the checks below would mean nothing,
    // so the test stops here.
    ASSERT_EQ(rewards->GetRewardType(skin), ERewardType::HeroSkin);
    Open();
    EXPECT_FALSE(SlotOf<UI_ExchangeShopSlot>(0)->IsSoldOut());
    // The slot is neither rebuilt nor refreshed after this, so IsSoldOut has to look at the
    // player's skins when it is asked.
    data->UserHeroSkinModel()->ObtainSkin(20100, skin);
    EXPECT_TRUE(SlotOf<UI_ExchangeShopSlot>(0)->IsSoldOut()) << "unlimited, yet owned";
}

// A box has no confirmation step: the buy button in its popup spends, draws, grants and counts.
TEST_F(ExchangeShopTest, ABoxIsBoughtInItsPopupWhichDrawsGrantsAndCountsAtOnce)
{
    Rows(
        R"([{"Idx": 4, "ExchangeCategory": "Special", "ItemIdx": 92001, "ItemValue": 1, "RequiredItem": 90042, "RequiredAmount": 30, "SeasonLimit": 2}])");
    Open();
    const auto object = builder->SlotObjects()[0];
    const auto buyNode = Child(object, "pvpExchangeBuyButton");
    // The purchase component is off, yet the plain button on the same node still takes clicks and
    // opens the box's popup.
    EXPECT_FALSE(buyNode->GetComponent<PurchaseButton>()->IsEnabled()) << "a box is not bought from the slot";
    EXPECT_FALSE(Child(object, "pvpExchangeAmount")->IsActiveSelf());
    buyNode->GetComponent<Engine::UI::Button>()->Click();
    Tick();
    const auto popup = popupManager->GetNode().GetComponentInChildren<UI_ExchangeShopBoxInfoPopupController>();
    ASSERT_TRUE(popup);
    const auto view = popup->GetNode().GetComponentInChildren<UI_PvPShopBoxInfoPopupView>();
    const Engine::Ref<Engine::Node> popupNode(&popup->GetNode());
    // Contents are numbered from 0, so 18 is the nineteenth and last. Equal chances give 100 / 19
    // = 5.2632 percent for each.
    EXPECT_TRUE(Child(popupNode, "boxContent18")->IsActiveSelf());
    EXPECT_FALSE(Child(popupNode, "boxContent19")->IsActiveSelf()) << "nineteen heroes";
    EXPECT_EQ(Child(popupNode, "boxChanceText0")->GetComponent<Engine::UI::Label>()->Text(), "5.2632%");

    const auto popupBuy = Child(popupNode, "boxBuyButton")->GetComponent<Engine::UI::Button>();
    Give(Token, 45);
    popupBuy->Click();
    Ticks(3);
    EXPECT_EQ(Held(Token), 15);
    EXPECT_EQ(Bought(4), 1);
    EXPECT_EQ(Child(object, "pvpExchangeLimit")->GetComponent<Engine::UI::Label>()->Text(), "1/2")
        << "the slot refreshed through the builder";
    // 15 tokens are left against a price of 30. One purchase remains under the limit of 2, so the
    // refusal is about the balance.
    popupBuy->Click();
    EXPECT_EQ(toasts->Last(), "toast_not_enough_currency");
    EXPECT_EQ(Bought(4), 1);
}

// The box holds one item, 41001, and one hidden entry written as 0. Once the item is owned nothing
// can be drawn, since the hidden entry does not count as something still to win.
TEST_F(ExchangeShopTest, ABoxWhoseContentsAreAllOwnedSpendsNothingAndOwnedContentsReadZero)
{
    ApplyTableJson(*tables->Manager()->GetSpecData<SpecData_ItemDef>(),
        R"([{"ItemIdx": 92011, "ValueIdx": [41001, 0], "IconSpriteKey": "icons/items/box_common"}])");
    Rows(
        R"([{"Idx": 7, "ExchangeCategory": "Special", "ItemIdx": 92011, "ItemValue": 1, "RequiredItem": 90042, "RequiredAmount": 10}])");
    Open();
    // Owned before the popup opens, so the chances it shows first are worked out with the item
    // already held.
    data->UserProfileModel()->AddCount(41001, 1);
    Child(builder->SlotObjects()[0], "pvpExchangeBuyButton")->GetComponent<Engine::UI::Button>()->Click();
    Tick();
    const auto popup = popupManager->GetNode().GetComponentInChildren<UI_ExchangeShopBoxInfoPopupController>();
    ASSERT_TRUE(popup);
    const Engine::Ref<Engine::Node> popupNode(&popup->GetNode());
    EXPECT_EQ(Child(popupNode, "boxChanceText0")->GetComponent<Engine::UI::Label>()->Text(), "0%");
    EXPECT_FALSE(Child(popupNode, "boxChancePanel1")->IsActiveSelf()) << "a hidden entry shows no chance";
    EXPECT_EQ(Child(Child(popupNode, "boxContent1"), "iconImage")->GetComponent<Engine::UI::Image>()->SpriteKey(),
        UI_ExchangeShopBoxInfoPopupController::UNKNOWN_ICON_KEY);
    // 50 would cover the price of 10, so the refusal can only come from the contents. It has to
    // come before anything is spent.
    Give(Token, 50);
    Child(popupNode, "boxBuyButton")->GetComponent<Engine::UI::Button>()->Click();
    EXPECT_EQ(toasts->Last(), "toast_pvp_shop_box_all_max");
    EXPECT_EQ(Held(Token), 50);
    EXPECT_EQ(Bought(7), 0);
}

TEST_F(ExchangeShopTest, ContentsShowQuestionMarksForHiddenEntriesAndHandlersReportCandidateChanges)
{
    ApplyTableJson(*tables->Manager()->GetSpecData<SpecData_ItemDef>(), R"([
        {"ItemIdx": 92011, "ValueIdx": [20100, 0, 20200], "IconSpriteKey": "icons/items/box_common"},
        {"ItemIdx": 92012, "ValueIdx": [20100, 20200, 20300, 20400, 20500, 20600], "IconSpriteKey": "icons/items/box_common"},
        {"ItemIdx": 92013, "ValueIdx": [0, 0], "IconSpriteKey": "icons/items/box_common"}])");
    const auto row = Build(R"(
        <RectTransform with="UI_RandomBoxContentsView RandomBoxHandler" contentsRoot="#row" contentSlots="#a, #b, #c, #d" openButton="" popupType="Popup_ExchangeShopBoxInfo">
          <RectTransform id="row"><RewardSlot id="a"/><RewardSlot id="b"/><RewardSlot id="c"/><RewardSlot id="d"/></RectTransform>
        </RectTransform>)");
    const auto view = row->GetComponent<UI_RandomBoxContentsView>();
    // Reads the sprite key that a slot shows, which tells a question mark from a real item.
    const auto icon = [&](const char* id) {
        return Child(Child(row, id), "iconImage")->GetComponent<Engine::UI::Image>()->SpriteKey();
    };
    // The values go to the slots by position: 20100 to a, the 0 to b as a question mark, 20200 to
    // c. The list ends there, so d gets a question mark too.
    view->Apply(92011);
    EXPECT_TRUE(Child(row, "row")->IsActiveSelf());
    EXPECT_EQ(Child(row, "a")->GetComponent<UI_ItemSlotController>()->GetIndex(), 20100);
    EXPECT_EQ(icon("b"), UI_RandomBoxContentsView::UNKNOWN_ICON_KEY);
    EXPECT_EQ(Child(row, "c")->GetComponent<UI_ItemSlotController>()->GetIndex(), 20200);
    EXPECT_EQ(icon("d"), UI_RandomBoxContentsView::UNKNOWN_ICON_KEY) << "a slot without a value";
    errors.clear();
    // Too many values are reported once and then cut: the first four fill the slots, so d shows
    // the fourth, 20400, and the last two are left out.
    view->Apply(92012);
    EXPECT_EQ(errors.size(), 1u) << "six values, four slots";
    EXPECT_EQ(Child(row, "d")->GetComponent<UI_ItemSlotController>()->GetIndex(), 20400);
    view->Apply(92013);
    EXPECT_FALSE(Child(row, "row")->IsActiveSelf()) << "all values 0: no box";

    struct Counter : Engine::Object {
        void Changed() { ++count; }
        int count = 0;
    };
    const auto counter = Engine::New<Counter>();
    const auto handler = row->GetComponent<RandomBoxHandler>();
    handler->OnCandidateChanged.Subscribe(counter.Get(), &Counter::Changed);
    // Set up with something that is not a box, the handler has no candidates and stays silent when
    // the profile changes.
    handler->Setup(90002);
    data->UserProfileModel()->AddCount(1, 1);
    EXPECT_EQ(counter->count, 0) << "a plain item";
    handler->Setup(92011);
    // Id 1 is not among the box's values, so a change in the profile is reported whether or not it
    // touches the box. Being set up twice must not report it twice.
    data->UserProfileModel()->AddCount(1, 1);
    EXPECT_EQ(counter->count, 1);
}

// Page 8 shows the shop and page 9 a box popup. Both run over the same rows and player state, and
// an error logged on either fails the test.
TEST_F(ExchangeShopTest, TheGalleryPagesShowAnIdleExchangeShopAndABoxInTheGamesTexts)
{
    LookStage stage;
    stage.Open(MorvaneSourceDir() / "content");
    Rows(R"([
        {"Idx": 1, "ExchangeCategory": "Normal", "Season": 1, "ItemIdx": 90002, "ItemValue": 2000, "RequiredItem": 90037, "RequiredAmount": 200, "SeasonLimit": 5},
        {"Idx": 2, "ExchangeCategory": "Normal", "Season": 1, "ItemIdx": 90006, "ItemValue": 50, "RequiredItem": 90037, "RequiredAmount": 150, "SeasonLimit": 10},
        {"Idx": 3, "ExchangeCategory": "Normal", "Season": 1, "ItemIdx": 90005, "ItemValue": 2, "RequiredItem": 90037, "RequiredAmount": 300},
        {"Idx": 4, "ExchangeCategory": "Special", "Season": 1, "ItemIdx": 92001, "ItemValue": 1, "RequiredItem": 90042, "RequiredAmount": 30, "SeasonLimit": 2},
        {"Idx": 5, "ExchangeCategory": "Special", "Season": 1, "ItemIdx": 92003, "ItemValue": 1, "RequiredItem": 90042, "RequiredAmount": 20, "SeasonLimit": 3},
        {"Idx": 6, "ExchangeCategory": "Special", "Season": 1, "ItemIdx": 20300, "ItemValue": 1, "RequiredItem": 90042, "RequiredAmount": 80, "SeasonLimit": 1}])");
    Give(IdlePoint, 320);
    // One purchase of row 2 leaves 9 of 10, while one of row 6 meets its limit of 1, so the page
    // shows a sold-out product as well.
    data->UserIdleSeasonModel()->AddExchangeSeasonCount(2);
    data->UserIdleSeasonModel()->AddExchangeSeasonCount(6);
    for (const int page : { 8, 9 }) {
        const auto gallery = Engine::UI::BuildKitGallery(canvas->GetNode(), page);
        ASSERT_TRUE(gallery);
        for (const auto& problem : Engine::TemplateLibrary::Check("kit/Gallery" + std::to_string(page)))
            ADD_FAILURE() << problem.Text();
        if (page == 8) {
            std::vector<Engine::Ref<ExchangeShopCategoryConfig>> categories;
            for (const char* id : { "galleryExchangeNormal", "galleryExchangeSpecial" }) {
                const auto section = gallery->Find("galleryExchangeShop/" + std::string(id));
                // The page's sample products give way to the shop's own.
                for (size_t i = 0; i < section->ChildCount(); ++i)
                    section->Child(i)->SetActive(false);
                categories.push_back(section->GetComponent<ExchangeShopCategoryConfig>());
            }
            builder = Engine::New<ExchangeShopSlotBuilder>(categories, Engine::Ref<IPoolService>(pool.Get()));
            builder->BuildAsync(Engine::Ref<IExchangeShopContext>(context.Get(), context.Get()));
            // Three rows are Normal and three Special, so each row gets a slot.
            EXPECT_EQ(builder->Slots().size(), 6u);
        } else {
            const auto box = gallery->GetComponentInChildren<UI_ExchangeShopBoxInfoPopupController>();
            ASSERT_TRUE(box);
            box->Setup();
            std::vector<const IExchangeShopData*> products;
            context->GetProducts(products);
            // With the products in row order, index 4 is the row with Idx 5, the box 92003.
            box->SetProduct(products[4], Engine::Ref<IExchangeShopContext>(context.Get(), context.Get()), {});
        }
        Ticks(30);
        // Each page has a variable of its own. std::getenv gives null when it is not set, and that
        // null is passed on to Check as it is.
        const std::string variable = "MORVANE_TOOLKIT_GALLERY" + std::to_string(page);
        stage.Check(gallery, variable, std::getenv(variable.c_str()));
        // The builder goes before the gallery, because its slots stand in the gallery's sections.
        // On page 9 it is already empty and nothing happens.
        builder.Reset();
        gallery->Destroy();
        Tick();
    }
    // The message is put together only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    stage.Close();
}

} // namespace
} // namespace Morvane::Template::Testing
