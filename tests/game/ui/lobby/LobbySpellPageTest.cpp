/*
 * Tests the spell tab through its first slot, from the numbers it shows to its place on the page.
 * Some tests bind values straight into the slot to check its display alone; others change the
 * player's spells and currencies and expect the page to rebind the slot by itself. The layout
 * tests run a frame first and then compare screen rectangles, in which y grows upwards. The tap
 * test raises the slot's click event and reads the popups that the fixture recorded.
 */
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/lobby/LobbySpellPageFixture.h"
#include "game/ui/lobby/spells/UI_LobbySpellLineView.h"
#include "game/ui/lobby/spells/UI_LobbySpellSlotView.h"
#include "game/ui/toolkit/EPopupType.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

constexpr int FireCommon = 100001; // level 1 -> 2: 100 gold and 2 cards; 15 is the grade's top level

/// The lobby's spell tab, its first slot the common fire spell.
class LobbySpellPageTest : public LobbySpellPageFixture {
protected:
    void SetUp() override
    {
        LobbySpellPageFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // next line would use a page that may be null.
        if (HasFatalFailure())
            return;
        slot = page->Lines().front()->GetSlot(0);
    }
    std::string Cards() const { return Part<Engine::UI::Label>("spellSlotCards")->Text(); }
    // Reads the part's own active flag, not its parents', and counts a part that is not found as
    // not shown.
    bool Shown(std::string_view name) const
    {
        const auto node = Node(name);
        return node && node->IsActiveSelf();
    }
    Engine::Ref<Engine::Node> Node(std::string_view name) const
    {
        // The search stays below this slot, since the other slots of the page carry parts with the
        // same names.
        return slot->GetNode().FindInChildren([name](const Engine::Node& node) { return node.Name() == name; });
    }
    // The part must exist in the slot: unlike Shown, this does not check the node it finds.
    template <typename T> Engine::Ref<T> Part(std::string_view name) const { return Node(name)->GetComponent<T>(); }

    Engine::Ref<UI_LobbySpellSlotView> slot;
};

TEST_F(LobbySpellPageTest, ASlotShowsCardsAgainstTheNeedWithTheIndicatorAndTheDot)
{
    struct Case {
        int cards, need;
        bool isMax, enoughGold;
        std::string text;
        float bar;
        bool indicator, dot;
    };
    // Enough cards light the indicator, and the dot needs enough gold as well: 10 of 10 without
    // gold shows the indicator alone. At the top level both stay off and the bar is full. A need
    // of 0 below the top level also fills the bar, with no division by zero, but lights neither
    // mark.
    const std::vector<Case> cases {
        { 5, 10, false, true, "5/10", 0.5f, false, false },
        { 10, 10, false, false, "10/10", 1.0f, true, false },
        { 10, 10, false, true, "10/10", 1.0f, true, true },
        { 7, 0, true, true, "MAX (7)", 1.0f, false, false },
        { 3, 0, false, true, "3/0", 1.0f, false, false },
    };
    for (const Case& c : cases) {
        slot->Bind(4, c.cards, c.need, c.isMax, c.enoughGold);
        EXPECT_EQ(Part<Engine::UI::Label>("spellSlotLevel")->Text(), "Lv.4");
        EXPECT_EQ(Cards(), c.text);
        EXPECT_FLOAT_EQ(Part<Engine::UI::Slider>("spellSlotBar")->Value(), c.bar) << c.text;
        EXPECT_EQ(Shown("spellSlotLevelUp"), c.indicator) << c.text;
        EXPECT_EQ(Shown("spellSlotRedDot"), c.dot) << c.text;
    }
}

// The level reads below its tile, above the card count, so it covers neither the spell's icon nor the grade's marks.
TEST_F(LobbySpellPageTest, TheLevelSitsBetweenItsTileAndTheCardCount)
{
    Tick();
    const Engine::Rect tile = Part<Engine::UI::RectTransform>("spellSlotBg")->ScreenRect();
    const Engine::Rect icon = Part<Engine::UI::RectTransform>("spellSlotIcon")->ScreenRect();
    const Engine::Rect level = Part<Engine::UI::RectTransform>("spellSlotLevel")->ScreenRect();
    const Engine::Rect bar = Part<Engine::UI::RectTransform>("spellSlotBar")->ScreenRect();
    ASSERT_FALSE(tile.IsEmpty());
    ASSERT_FALSE(level.IsEmpty());
    // With y growing upwards, the level's top edge at or below the tile's bottom edge means that
    // it lies wholly under the tile.
    EXPECT_LE(level.Top(), tile.Bottom());
    EXPECT_LE(level.Top(), icon.Bottom());
    EXPECT_GE(level.Bottom(), bar.Top());
    EXPECT_GE(level.Left(), tile.Left());
    EXPECT_LE(level.Right(), tile.Right());
}

// Each element's row lies on its own shelf; the three shelves stack below the title without overlapping and share the
// page down to its foot, so no part of the page stays empty, and every slot of a row stands inside its shelf.
TEST_F(LobbySpellPageTest, TheElementShelvesShareThePageDownToItsFoot)
{
    Tick();
    const auto rectOf = [&](std::string_view name) {
        const auto node = page->GetNode().FindInChildren([name](const Engine::Node& n) { return n.Name() == name; });
        return node ? node->GetComponent<Engine::UI::RectTransform>()->ScreenRect() : Engine::Rect {};
    };
    const Engine::Rect whole = page->GetNode().GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    const Engine::Rect title = rectOf("spellPageTitle");
    const Engine::Rect shelves[] = { rectOf("fireShelf"), rectOf("waterShelf"), rectOf("lightningShelf") };
    ASSERT_FALSE(whole.IsEmpty());
    // Holds the lower edge of whatever stands above, first the title and then the previous shelf.
    // Each shelf must start no higher than that, with half a pixel allowed for rounding.
    float above = title.Bottom();
    for (const Engine::Rect& shelf : shelves) {
        ASSERT_FALSE(shelf.IsEmpty());
        EXPECT_LE(shelf.Top(), above + 0.5f);
        above = shelf.Bottom();
    }
    EXPECT_GE(shelves[2].Bottom(), whole.Bottom());
    // Together with the line before, this lets the last shelf stop at most 4% of the page's height
    // above its foot: on a page 1000 high, up to 40.
    EXPECT_LE(shelves[2].Bottom() - whole.Bottom(), whole.height * 0.04f) << "the last shelf ends at the page's foot";
    ASSERT_EQ(page->Lines().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        for (int grade = 0; grade < 6; ++grade) {
            // Line i is compared with shelf i, so the page's lines must keep the order fire,
            // water, lightning.
            const Engine::Rect slot
                = page->Lines()[i]->GetSlot(grade)->GetNode().GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            EXPECT_GE(slot.Left(), shelves[i].Left()) << i << " " << grade;
            EXPECT_LE(slot.Right(), shelves[i].Right()) << i << " " << grade;
            EXPECT_GE(slot.Bottom(), shelves[i].Bottom()) << i << " " << grade;
            EXPECT_LE(slot.Top(), shelves[i].Top()) << i << " " << grade;
        }
}

TEST_F(LobbySpellPageTest, TheGridFollowsTheSpellsAndGoldButNoOtherCurrency)
{
    EXPECT_EQ(slot->SpellIndex(), FireCommon) << "row fire, column common";
    EXPECT_EQ(Cards(), "0/2");
    // Only the model changes here; the new text shows that the page listens to it and binds the
    // slot again.
    spells->SetCardCount(FireCommon, 2);
    EXPECT_EQ(Cards(), "2/2");
    EXPECT_TRUE(Shown("spellSlotLevelUp"));
    EXPECT_FALSE(Shown("spellSlotRedDot"));
    Give(Gold, 100);
    EXPECT_TRUE(Shown("spellSlotRedDot")) << "gold for the level 1 row";
    // Puts a false 0/0 in the slot while the model still holds 2 cards. If the gem change below
    // caused a rebind, the text would return to 2/2.
    slot->Bind(1, 0, 0, false, false);
    Give(Gem, 5);
    EXPECT_EQ(Cards(), "0/0") << "a gem change binds nothing";
    spells->SetCardCount(FireCommon, 7);
    // Level 15 is the top, so the text turns to MAX with the 7 cards left, and the dot goes out
    // although the 100 gold is still there.
    spells->SetSpellLevel(FireCommon, 15);
    EXPECT_EQ(Cards(), "MAX (7)");
    EXPECT_FALSE(Shown("spellSlotRedDot"));
}

TEST_F(LobbySpellPageTest, ATapAsksForTheSpellsInfoAndAnEmptySlotForNothing)
{
    slot->OnClicked.Raise(slot->SpellIndex());
    // Index 0 stands for an empty slot. The whole list is compared below, so a popup for this
    // second click would fail the test.
    slot->OnClicked.Raise(0);
    EXPECT_EQ(requests->popups, std::vector<EPopupType> { EPopupType::Popup_OutGameSpellInfo });
}

} // namespace
} // namespace Morvane::Template::Testing
