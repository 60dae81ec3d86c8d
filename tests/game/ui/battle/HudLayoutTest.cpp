#include "HudFixture.h"
#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutorialCollection.h"
#include "game/tutorial/TutorialStepData.h"
#include "game/tutorial/TutorialTrigger.h"
#include "game/ui/battle/UI_MenuBoardController.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace Morvane::Template::Testing {
namespace {

class HudLayoutTest : public HudFixture {
protected:
    /// Builds the battle HUD as the root and sets up its board's menus, every one closed.
    void BuildHudWithMenus()
    {
        hud = BuildAsRoot("ui/battle/BattleHud");
        ASSERT_TRUE(hud);
        menus = Find(*hud, "menuBoard")->GetComponent<UI_MenuBoardController>();
        menus->Initialize().Forget();
        Tick();
    }

    Engine::Ref<Engine::Node> hud;
    Engine::Ref<UI_MenuBoardController> menus;
};

/// The buff badges stand over the board's left end: on a 3:4 window they kept to the screen's edge, where the board,
/// kept at the reference width in the middle, leaves the ground bare. The heroes nearest to being summoned stand in a
/// row over its right end on a phone's window; a 3:4 window stacks them in a column on the board, in the grass right
/// of the road's outer edge (460 units right of the middle), where the row lay over the road's lower right corner,
/// and the screen's edge stood far from the board and the player's cells. The column stands clear of the hero menu
/// when it is open: over it, the menu hid the left of each hero and its percentage.
TEST_F(HudLayoutTest, TheBadgesAndTheHeroPreviewStandBesideTheBoard)
{
    ASSERT_NO_FATAL_FAILURE(BuildHudWithMenus());
    menus->SelectMenu(1); // the heroes
    Ticks(30);
    ASSERT_TRUE(Shown(*hud, "heroPanel"));
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const float canvas = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
        const Engine::Rect board = ScreenRectOf(*hud, "spellBoard");
        const Engine::Rect panel = ScreenRectOf(*hud, "boardPanel");
        const Engine::Rect badges = ScreenRectOf(*hud, "globalBuffHeader");
        const Engine::Rect preview = ScreenRectOf(*hud, "heroPreview");
        // within a cell's width of the board's ends
        const float cell = board.width / 6;
        EXPECT_GE(badges.Left(), board.Left() - cell / 2) << window;
        EXPECT_LE(badges.Left(), board.Left() + cell / 2) << window;
        EXPECT_GE(preview.Bottom(), panel.Top()) << window;
        if (width * 4 < height * 3) {
            EXPECT_NEAR(preview.Bottom(), badges.Bottom(), 1.0f) << window;
            EXPECT_LE(preview.Right(), board.Right() + cell / 2) << window;
            EXPECT_GE(preview.Right(), board.Right() - cell / 2) << window;
            EXPECT_GT(preview.width, preview.height) << window;
        } else {
            const float middle = static_cast<float>(width) / 2;
            EXPECT_GE(preview.Left(), middle + 460 * canvas) << window;
            EXPECT_LE(preview.Left(), middle + 560 * canvas) << window;
            EXPECT_LE(preview.Right(), static_cast<float>(width)) << window;
            EXPECT_GT(preview.height, 3 * preview.width) << window;
            EXPECT_FALSE(Overlap(preview, ScreenRectOf(*hud, "menuContainer"))) << "the open hero menu, " << window;
        }
    }
}

/// A menu of the board opens over the strips that stand on the board: the buff badges, and on a phone's window the
/// heroes nearest to being summoned, whose "GO!" the hero menu hid. Each rides on the open menu's top edge and comes
/// back down when it closes; the heroes' column of a 3:4 window stands beside the menu and stays.
TEST_F(HudLayoutTest, AnOpenMenuLiftsTheStripsOverTheBoardOntoItsTopEdge)
{
    ASSERT_NO_FATAL_FAILURE(BuildHudWithMenus());
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const Engine::Rect restingPreview = ScreenRectOf(*hud, "heroPreview");
        const Engine::Rect restingBadges = ScreenRectOf(*hud, "globalBuffHeader");
        for (const int menu : { 0, 1, 2, 3 }) {
            menus->SelectMenu(menu);
            Ticks(30);
            const std::string where = window + ", menu " + std::to_string(menu);
            const Engine::Rect container = ScreenRectOf(*hud, "menuContainer");
            ASSERT_GT(container.Top(), restingPreview.Bottom()) << "the menu opens over the strips' row, " << where;
            for (const char* strip : { "heroPreview", "globalBuffHeader" }) {
                if (!Shown(*hud, strip))
                    continue; // the upgrade menu shows the summon chances in the badges' place
                const Engine::Rect shown = ScreenRectOf(*hud, strip);
                EXPECT_FALSE(Overlap(shown, container)) << strip << ", " << where;
                const bool beside = shown.Right() <= container.Left() || shown.Left() >= container.Right();
                if (!beside)
                    EXPECT_NEAR(shown.Bottom(), container.Top(), 1.0f) << strip << " on the menu's edge, " << where;
            }
            menus->SelectMenu(menu);
            Ticks(30);
            ASSERT_EQ(menus->ActiveMenuIndex(), -1);
            EXPECT_NEAR(ScreenRectOf(*hud, "heroPreview").Bottom(), restingPreview.Bottom(), 0.5f) << where;
            EXPECT_NEAR(ScreenRectOf(*hud, "globalBuffHeader").Bottom(), restingBadges.Bottom(), 0.5f) << where;
        }
    }
}

/// A tutorial step's lit hole frames its button and a margin round it: over the summon button and the hero tab a
/// margin of 20 pixels reached half up the coins, magic stones and spell count above them, which it cut in two.
TEST_F(HudLayoutTest, ATutorialHoleOverTheBoardsButtonsKeepsOffTheCurrenciesAboveThem)
{
    hud = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(hud);
    const auto steps = TutorialCollection::Load(MorvaneSourceDir() / "content").Steps();
    int framed = 0;
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        for (const auto& step : steps) {
            const auto target = step->UseFocus ? hud->FindInChildren([&](const Engine::Node& n) {
                const auto trigger = n.GetComponent<TutorialTrigger>();
                return trigger && trigger->TriggerKey() == step->FocusTargetKey;
            })
                                               : Engine::Ref<Engine::Node>();
            if (!target)
                continue;
            ++framed;
            const Engine::Rect button = target->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const float padding = step->FocusPadding;
            const Engine::Rect hole { button.x - padding, button.y - padding, button.width + 2 * padding,
                button.height + 2 * padding };
            for (const char* currency : { "coinText", "magicStoneText", "spellCountText" })
                EXPECT_FALSE(Overlap(hole, ScreenRectOf(*hud, currency)))
                    << step->StepName << " over " << target->Name() << " and " << currency << ", " << window;
        }
    }
    EXPECT_GE(framed, 3 * 3); // at least the two summons and the hero tab in each window
}

} // namespace
} // namespace Morvane::Template::Testing
