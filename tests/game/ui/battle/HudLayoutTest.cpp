#include "HudFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace Morvane::Template::Testing {
namespace {

class HudLayoutTest : public HudFixture { };

/// The buff badges stand over the board's left end: on a 3:4 window they kept to the screen's edge, where the board,
/// kept at the reference width in the middle, leaves the ground bare. The heroes nearest to being summoned stand over
/// its right end on a phone's window; a 3:4 one, whose lanes reach down to the board, stacks them in a column right of
/// the board's reference width, where the row covered the last lanes' lowest cells.
TEST_F(HudLayoutTest, TheBadgesAndTheHeroPreviewStandBesideTheBoard)
{
    const Engine::Ref<Engine::Node> hud = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(hud);
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const Engine::Rect board = ScreenRectOf(*hud, "spellBoard");
        const Engine::Rect panel = ScreenRectOf(*hud, "boardPanel");
        const Engine::Rect badges = ScreenRectOf(*hud, "globalBuffHeader");
        const Engine::Rect preview = ScreenRectOf(*hud, "heroPreview");
        // within a cell's width of the board's ends, as on a phone's window
        const float cell = board.width / 6;
        EXPECT_GE(badges.Left(), board.Left() - cell / 2) << window;
        EXPECT_LE(badges.Left(), board.Left() + cell / 2) << window;
        EXPECT_GE(preview.Bottom(), panel.Top()) << window;
        if (width * 4 < height * 3) {
            EXPECT_LE(preview.Right(), board.Right() + cell / 2) << window;
            EXPECT_GE(preview.Right(), board.Right() - cell / 2) << window;
            EXPECT_GT(preview.width, preview.height) << window;
        } else {
            EXPECT_GE(preview.Left(), board.Right()) << window;
            EXPECT_LE(preview.Right(), float(width)) << window;
            EXPECT_GT(preview.height, preview.width * 3) << window;
        }
    }
}

} // namespace
} // namespace Morvane::Template::Testing
