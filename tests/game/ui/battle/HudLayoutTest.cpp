#include "HudFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace Morvane::Template::Testing {
namespace {

class HudLayoutTest : public HudFixture { };

/// The buff badges and the heroes nearest to being summoned stand over the board's ends: on a 3:4 window they kept
/// to the screen's edges, where the board, kept at the reference width in the middle, leaves the ground bare.
TEST_F(HudLayoutTest, TheBadgesAndTheHeroPreviewStandOverTheBoard)
{
    const Engine::Ref<Engine::Node> hud = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(hud);
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const Engine::Rect board = ScreenRectOf(*hud, "spellBoard");
        const Engine::Rect badges = ScreenRectOf(*hud, "globalBuffHeader");
        const Engine::Rect preview = ScreenRectOf(*hud, "heroPreview");
        // within a cell's width of the board's ends, as on a phone's window
        const float cell = board.width / 6;
        EXPECT_GE(badges.Left(), board.Left() - cell / 2) << window;
        EXPECT_LE(badges.Left(), board.Left() + cell / 2) << window;
        EXPECT_LE(preview.Right(), board.Right() + cell / 2) << window;
        EXPECT_GE(preview.Right(), board.Right() - cell / 2) << window;
    }
}

} // namespace
} // namespace Morvane::Template::Testing
