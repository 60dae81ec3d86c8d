/*
 * Checks the popup that shows the other player's spells: its grid of three by six slots and the
 * wording of its title. Each test builds the popup from its template, lets one frame pass, and
 * then names the player to show with SetPartnerPlayerIndex. No match runs behind it, so the grid
 * is seen in its empty state.
 */
#include "HudFixture.h"
#include "engine/ui/Graphic.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/ui/battle/popups/UI_InGamePartnerSpellPopupController.h"
#include "game/ui/battle/popups/UI_InGamePartnerSpellPopupView.h"
#include "game/ui/battle/popups/UI_InGamePartnerSpellSlotView.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class PartnerSpellPopupTest : public Testing::HudFixture { };

TEST_F(PartnerSpellPopupTest, EverySpellOfTheBoardShowsOnItsGradesFrameLockedWhileThePartnerHasNone)
{
    UseUserData();
    const auto root = Build("popups/Popup_InGameInfo_PartnerSpell");
    Tick();
    const auto popup = root->GetComponent<UI_InGamePartnerSpellPopupController>();
    const auto view = root->GetComponent<UI_InGamePartnerSpellPopupView>();
    popup->SetPartnerPlayerIndex(1);
    const char* frames[] = { "frames/grades/common", "frames/grades/uncommon", "frames/grades/rare",
        "frames/grades/epic", "frames/grades/legendary", "frames/grades/mythic" };
    // The second index picks the grade, so frames must keep the slots' order: GetSlot(e, 2) wears
    // the rare frame for each e.
    for (int e = 0; e < 3; ++e)
        for (int g = 0; g < 6; ++g) {
            const auto slot = view->GetSlot(e, g);
            ASSERT_TRUE(slot) << e << "," << g;
            // No game runs: the partner holds nothing.
            EXPECT_TRUE(Shown(slot->GetNode(), "partnerSlotLock"));
            EXPECT_FALSE(Shown(slot->GetNode(), "partnerSlotCount"));
            EXPECT_TRUE(Shown(slot->GetNode(), "partnerSlotIcon"));
            EXPECT_EQ(slot->GetNode().GetComponent<Engine::UI::Image>()->SpriteKey(), frames[g]);
        }
    // One past each end: the indices run 0 to 2 and 0 to 5, and beyond them GetSlot gives an empty
    // reference.
    EXPECT_FALSE(view->GetSlot(3, 0));
    EXPECT_FALSE(view->GetSlot(0, 6));
    EXPECT_EQ(UI_InGamePartnerSpellPopupController::QuerySpellCount(2, 100001), 0);
}

TEST_F(PartnerSpellPopupTest, TheTitleNamesAPartnerInCoOpAndARivalInADuel)
{
    UseUserData();
    const auto root = Build("popups/Popup_InGameInfo_PartnerSpell");
    Tick();
    const auto popup = root->GetComponent<UI_InGamePartnerSpellPopupController>();
    const auto title = Find(*root, "title")->GetComponent<Engine::UI::Label>();
    popup->SetPartnerPlayerIndex(1);
    EXPECT_EQ(title->ShownText(), "Partner's spells");
    // The title is read with no frame between, so it must be right once SetPartnerPlayerIndex
    // returns.
    ViewPositionHelper::InitializePvp(0, std::nullopt);
    popup->SetPartnerPlayerIndex(2);
    EXPECT_EQ(title->ShownText(), "Rival's spells");
    // The kind of match is held outside the popup, so it is put back by hand.
    ViewPositionHelper::Reset();
    popup->SetPartnerPlayerIndex(1);
    EXPECT_EQ(title->ShownText(), "Partner's spells");
}

} // namespace
} // namespace Morvane::Template
