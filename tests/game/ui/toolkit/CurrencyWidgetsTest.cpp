/*
 * Tests the currency text, the purchase button and the first purchase gate against real player
 * data. Give sets a balance, and widgets built from inline markup must follow it without a frame
 * passing. Requests collects what a click asks of the popup and toast channels, together with the
 * button's own answer on whether the player can pay.
 */
#include "ChannelRequests.h"
#include "PlayerDataFixture.h"
#include "game/core/util/ColorPalette.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/ui/toolkit/currency/PurchaseButton.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

/// Records what the popup and toast channels are asked for, and the purchase buttons' answers.
class Requests final : public ChannelRequests {
public:
    void Purchaseable(const bool& enough) { answers.push_back(enough); }
    // Never cleared between cases, so tests read only the last answer.
    std::vector<bool> answers;
};

class CurrencyWidgetsTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        popupChannel->OnPopupOpen.Subscribe(requests.Get(), &Requests::Popup);
        toastChannel->OnToastOpen.Subscribe(requests.Get(), &Requests::Toast);
    }
    Engine::Owned<Requests> requests = Engine::New<Requests>();
};

TEST_F(CurrencyWidgetsTest, ACurrencyTextFollowsItsOwnCurrencyOnly)
{
    Give(Gold, 120);
    const auto pill = Build(R"(<CurrencyText type="Gold"/>)")->GetComponent<UI_CurrencyText>();
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->GetText()->Text(), "120");
    EXPECT_EQ(pill->GetIcon()->SpriteKey(), "icons/currencies/gold");
    Give(Gem, 7);
    EXPECT_EQ(pill->GetText()->Text(), "120") << "a gem change is not gold's";
    Give(Gold, 130);
    EXPECT_EQ(pill->GetText()->Text(), "130");
    EXPECT_EQ(pill->GetCurrencyAmount(), 130);

    struct Case {
        ECurrencyType type;
        bool onlyCost, formatted;
        int64_t balance, value;
        std::string text;
        bool short_;
    };
    // With onlyCost the text is the cost alone, otherwise the balance over the value, as in 20/30.
    // A balance equal to the cost is enough: 499 of 500 is short and 500 is not. Tickets with a
    // value of 0 show 3/5, where the 5 does not come from the case, and 0/5 keeps its white
    // because no cost was set.
    const std::vector<Case> cases {
        { ECurrencyType::Gold, true, false, 499, 500, "500", true },
        { ECurrencyType::Gold, true, false, 500, 500, "500", false },
        { ECurrencyType::Gold, false, true, 20, 30, "20/30", true },
        { ECurrencyType::PvPTicket, false, false, 3, 0, "3/5", false },
        { ECurrencyType::PvPTicket, false, false, 0, 0, "0/5", false },
        { ECurrencyType::PvPTicket, true, false, 0, 1, "1", true },
    };
    for (const Case& c : cases) {
        Give(c.type == ECurrencyType::Gold ? Gold : PvPTicket, c.balance);
        const auto text = Build(std::string("<CurrencyText type=\"") + std::string(Engine::EnumText(c.type))
            + "\" isFormatted=\"" + (c.formatted ? "true" : "false") + "\"/>")
                              ->GetComponent<UI_CurrencyText>();
        text->SetOnlyCost(c.onlyCost);
        text->SetFormattedValue(c.value);
        EXPECT_EQ(text->GetText()->Text(), c.text);
        EXPECT_EQ(text->GetText()->GetColor(), c.short_ ? ColorPalette::NotEnoughColor : Engine::Color::White())
            << c.text;
    }
}

/// The top bar's energy shows the amount over its maximum, which is no price: below the maximum it keeps its white,
/// where it read in the colour of a cost the player cannot pay after every battle.
TEST_F(CurrencyWidgetsTest, TheTopBarsEnergyBelowItsMaximumIsNoShortage)
{
    constexpr int Energy = 90001;
    Give(Energy, 20);
    const auto instance = Engine::TemplateLibrary::Instantiate("lobby/LobbyHud", &canvas->GetNode());
    ASSERT_TRUE(instance.root);
    // Searched by name in the lobby's own template, so renaming that node makes the assert below
    // fail.
    const Engine::Ref<Engine::Node> node
        = instance.root->FindInChildren([](const Engine::Node& each) { return each.Name() == "hudEnergy"; });
    const auto energy = node ? node->GetComponent<UI_CurrencyText>() : Engine::Ref<UI_CurrencyText>();
    ASSERT_TRUE(energy);
    // The same 20 over 30 is coloured as short for the Gold text in the test above. Here the
    // settings in the template have to keep it white.
    energy->SetFormattedValue(30);
    EXPECT_EQ(energy->GetText()->Text(), "20/30");
    EXPECT_EQ(energy->GetText()->GetColor(), Engine::Color::White());
}

TEST_F(CurrencyWidgetsTest, APurchaseButtonReportsTheBalanceAndSendsAShortPlayerToTheRightShop)
{
    const auto root = Build(R"(<Button with="PurchaseButton"><CurrencyText id="currencyText"/></Button>)");
    const auto purchase = root->GetComponent<PurchaseButton>();
    const auto button = root->GetComponent<Engine::UI::Button>();
    purchase->OnPurchaseable.Subscribe(requests.Get(), &Requests::Purchaseable);

    struct Case {
        int index;
        int64_t balance;
        bool enough;
        std::optional<EPopupType> popup;
        bool toast;
    };
    // The cost is 100 each time, so only Gold, with exactly 100, can pay. A short player is sent
    // to the gem shop for gems and to a shop section for hero stones, while tickets open no popup
    // and bring a toast instead. Gold must stay last, because the purchase after the loop uses the
    // cost that this case leaves on the button.
    const std::vector<Case> cases {
        { Gem, 10, false, EPopupType::Popup_GemShop, false },
        { HeroStone, 0, false, EPopupType::Popup_ShopSection, false },
        { PvPTicket, 0, false, std::nullopt, true },
        { Gold, 100, true, std::nullopt, false },
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the first entry read below belongs to this click.
        requests->popups.clear();
        requests->toasts.clear();
        Give(c.index, c.balance);
        purchase->SetCost(c.index, 100);
        button->Click();
        EXPECT_EQ(requests->answers.back(), c.enough);
        EXPECT_EQ(requests->popups.empty() ? std::nullopt : std::optional(requests->popups[0]), c.popup);
        EXPECT_EQ(!requests->toasts.empty(), c.toast);
        if (c.toast)
            EXPECT_EQ(requests->toasts[0].second, "toast_not_enough_currency");
    }
    // The button still holds the last case's cost of 100 Gold, so paying takes the balance from
    // 100 to 0.
    purchase->Purchase("Test", __FILE__);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 0);

    // The balance is 0 by now, so the next click can succeed only because the button is free.
    purchase->SetFree();
    requests->popups.clear();
    button->Click();
    EXPECT_TRUE(requests->answers.back());
    EXPECT_TRUE(requests->popups.empty());
}

TEST_F(CurrencyWidgetsTest, TheFirstPurchaseGateHidesForGoodOnceAFirstPurchasePackageIsBought)
{
    const auto gate = Build(R"(<RectTransform with="FirstPurchaseGate"/>)");
    EXPECT_TRUE(gate->IsActiveSelf());
    data->UserIapPurchaseModel()->AddPurchaseRecord(800020, Engine::DateTime::FromParts(2027, 3, 10));
    EXPECT_TRUE(gate->IsActiveSelf()) << "another package leaves it";
    // The gate must react to the new record itself, as no frame passes before the check.
    data->UserIapPurchaseModel()->AddPurchaseRecord(800010, Engine::DateTime::FromParts(2027, 3, 10));
    EXPECT_FALSE(gate->IsActiveSelf());
}

} // namespace Morvane::Template::Testing
