#include "../battle/HudFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/ui/lobby/main/UI_LobbyDifficultyController.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class LobbyDifficultyPillTest : public HudFixture { };

/// The lobby's difficulty pill wears the colour the select popup gives the chosen difficulty's slot: it stayed green
/// for Hard and Hell, where the popup's slots are blue and red.
TEST_F(LobbyDifficultyPillTest, ThePillWearsTheColourOfTheChosenSlot)
{
    const Engine::Ref<Engine::Node> lobby = Build("Scene - Lobby");
    const Engine::Ref<Engine::Node> popup = Build("popups/Popup_DifficultySelect");
    ASSERT_TRUE(lobby && popup);
    const auto pill = Find(*lobby, "difficultyPill")->GetComponent<UI_LobbyDifficultyController>();
    ASSERT_TRUE(pill);
    const auto spriteOf = [](const Engine::Node& root, std::string_view name) {
        const auto node = Find(root, name);
        const auto image = node ? node->GetComponent<Engine::UI::Image>() : Engine::Ref<Engine::UI::Image>();
        return image ? image->SpriteKey() : std::string("<none>");
    };
    const struct {
        EDifficultyLevel difficulty;
        const char* slot;
    } cases[] = { { EDifficultyLevel::Hard, "slotHard" }, { EDifficultyLevel::Hell, "slotHell" },
        { EDifficultyLevel::Normal, "slotNormal" }, { EDifficultyLevel::Tutorial, "slotNormal" } };
    for (const auto& test : cases) {
        pill->UpdateDifficulty(test.difficulty);
        const std::string slotTile = spriteOf(*Find(*popup, test.slot), "slotButton");
        EXPECT_EQ(spriteOf(*lobby, "difficultyTile"), slotTile) << test.slot;
    }
    EXPECT_NE(spriteOf(*Find(*popup, "slotHard"), "slotButton"), spriteOf(*Find(*popup, "slotHell"), "slotButton"));
}

} // namespace
} // namespace Morvane::Template::Testing
