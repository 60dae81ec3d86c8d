/*
 * Opens the spell info popup by a click on the lobby's spell page, presses its upgrade button and
 * compares the models, the labels and the recorded requests. One test pays for a level-up and
 * follows what it changes; the other takes three upgrades that must be refused and checks that
 * level, cards and gold stay as they were. The popup is reached through frames of the real popup
 * manager, so the tests tick until it is there and again after closing it.
 */
#include "engine/ui/Label.h"
#include "game/ui/heroes/spells/UI_OutGameSpellInfoPopupController.h"
#include "game/ui/lobby/LobbySpellPageFixture.h"
#include "game/ui/lobby/spells/UI_LobbySpellLineView.h"
#include "game/ui/lobby/spells/UI_LobbySpellSlotView.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

constexpr int FireCommon = 100001; // level 1 -> 2: 100 gold, 2 cards and 1 awakening point; 15 is the top level
constexpr int AwakeningPoint = 90008;

/// The spell info popup as a tap on the lobby's spell page opens it, over the real popup manager, reward service and
/// player models.
class SpellInfoPopupTest : public LobbySpellPageFixture {
protected:
    /// Taps the page's first slot, the common fire spell, on its button.
    Engine::Ref<UI_OutGameSpellInfoPopupController> Open()
    {
        const auto slot = page->Lines().front()->GetSlot(0);
        const auto button = slot->GetComponentInChildren<CustomButton>();
        // EXPECT and not ASSERT, because gtest's ASSERT returns without a value and this function
        // has one to return; the check below then keeps an empty button from being used.
        EXPECT_TRUE(button) << "the slot takes taps";
        if (button)
            button->OnClick.Raise();
        Engine::Ref<UI_OutGameSpellInfoPopupController> popup;
        // Waits for the spell as well as the popup, for a popup can be found before it holds the
        // tapped spell. It gives up after 100 frames.
        for (int i = 0; i < 100 && !(popup && popup->SpellIndex() == FireCommon); ++i) {
            Tick();
            popup = canvas->GetNode().GetComponentInChildren<UI_OutGameSpellInfoPopupController>();
        }
        EXPECT_TRUE(popup && popup->SpellIndex() == FireCommon) << "the popup opened on the tapped spell";
        return popup;
    }
    static Engine::Ref<Engine::Node> Find(
        const Engine::Ref<UI_OutGameSpellInfoPopupController>& popup, std::string_view name)
    {
        return popup->GetNode().FindInChildren([name](const Engine::Node& node) { return node.Name() == name; });
    }
    // A node that is not found counts as not shown, the same as one that is switched off.
    static bool Shown(const Engine::Ref<UI_OutGameSpellInfoPopupController>& popup, std::string_view name)
    {
        const auto node = Find(popup, name);
        return node && node->IsActiveInHierarchy();
    }
    // The name must belong to a node with a label, as neither is checked here.
    static std::string Text(const Engine::Ref<UI_OutGameSpellInfoPopupController>& popup, std::string_view name)
    {
        return Find(popup, name)->GetComponent<Engine::UI::Label>()->ShownText();
    }
};

TEST_F(SpellInfoPopupTest, ALevelUpSpendsTheRowsGoldAndCardsAndGrantsItsAwakeningPoints)
{
    // Cards and gold both lie above the price, so that what is left proves the exact cost: 3 - 2 =
    // 1 card and 150 - 100 = 50 gold.
    spells->SetCardCount(FireCommon, 3);
    Give(Gold, 150);
    const auto popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Text(popup, "spellInfoLevel"), "Lv.1");
    EXPECT_EQ(Text(popup, "spellInfoCooldown"), "1.0s");
    // Cards owned over cards needed for the next level.
    EXPECT_EQ(Text(popup, "spellInfoCards"), "3/2");
    EXPECT_TRUE(Shown(popup, "spellInfoCost"));
    EXPECT_TRUE(Shown(popup, "spellInfoAwakening"));
    EXPECT_FALSE(Shown(popup, "spellInfoMax"));

    popup->HandleUpgradeButton();
    EXPECT_EQ(spells->GetSpellLevel(FireCommon), 2);
    EXPECT_EQ(spells->GetCardCount(FireCommon), 1);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 50);
    EXPECT_EQ(currency->GetCurrencyAmount(AwakeningPoint), 1);
    EXPECT_EQ(Text(popup, "spellInfoLevel"), "Lv.2") << "the popup follows the level";
    EXPECT_EQ(Text(popup, "spellInfoCards"), "1/4") << "and shows the row of level 2";
    // Read straight after the upgrade without a frame, so the burst has to be switched on by the
    // upgrade itself.
    for (const auto& [effect, shown] : { std::pair { "spellInfoFireEffect", true }, { "spellInfoWaterEffect", false },
             { "spellInfoLightningEffect", false } })
        EXPECT_EQ(Shown(popup, effect), shown) << effect << ": the level-up bursts in the fire spell's colour";
}

TEST_F(SpellInfoPopupTest, ALevelUpThatCannotBePaidChangesNothing)
{
    // At most one of popup and toast is set; an empty one means that no such request may be made.
    struct Case {
        const char* what;
        int level, cards;
        int64_t gold;
        std::optional<EPopupType> popup;
        std::optional<std::string> toast;
    };
    // One thing is wrong in each row: 1 card of the 2 needed with gold to spare, 99 gold of 100
    // with just enough cards, or the top level with plenty of both. Short cards bring a toast,
    // short gold the shop.
    const std::vector<Case> cases {
        { "cards short", 1, 1, 1000, std::nullopt, "toast_not_enough_currency" },
        { "gold short", 1, 2, 99, EPopupType::Popup_ShopSection, std::nullopt },
        { "top level", 15, 99, 100000, std::nullopt, "toast_awakening_upgrade_max" },
    };
    for (const Case& c : cases) {
        spells->SetSpellLevel(FireCommon, c.level);
        spells->SetCardCount(FireCommon, c.cards);
        // Give sets the amount and does not add to it: the gold goes from 1000 to 99 here, and the
        // check below expects exactly 99.
        Give(Gold, c.gold);
        const auto popup = Open();
        ASSERT_TRUE(popup);
        // Cleared once the popup is open, so that requests made by the opening are not taken for
        // answers to the upgrade button.
        requests->popups.clear();
        requests->toasts.clear();
        popup->HandleUpgradeButton();
        EXPECT_EQ(spells->GetSpellLevel(FireCommon), c.level) << c.what;
        EXPECT_EQ(spells->GetCardCount(FireCommon), c.cards) << c.what;
        EXPECT_EQ(currency->GetCurrencyAmount(Gold), c.gold) << c.what;
        EXPECT_EQ(requests->popups, c.popup ? std::vector<EPopupType> { *c.popup } : std::vector<EPopupType> {})
            << c.what;
        if (c.toast)
            EXPECT_EQ(requests->toasts,
                (std::vector<std::pair<EToastType, std::string>> { { EToastType::Toast_Negative, *c.toast } }))
                << c.what;
        else
            EXPECT_TRUE(requests->toasts.empty()) << c.what;
        // At the top level there is no next row to pay for, so "MAX" takes the place of the count,
        // and the cost and the points are hidden.
        if (c.level == 15) {
            EXPECT_EQ(Text(popup, "spellInfoCards"), "MAX");
            EXPECT_TRUE(Shown(popup, "spellInfoMax"));
            EXPECT_FALSE(Shown(popup, "spellInfoCost"));
            EXPECT_FALSE(Shown(popup, "spellInfoAwakening"));
        }
        popup->Close();
        // Gives the popup time to go. Open looks for a popup on the same spell, so one still
        // closing could pass for the next.
        for (int i = 0; i < 30; ++i)
            Tick();
    }
}

} // namespace
} // namespace Morvane::Template::Testing
