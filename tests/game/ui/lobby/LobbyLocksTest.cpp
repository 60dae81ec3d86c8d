#include "../battle/HudFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>

namespace Morvane::Template::Testing {
namespace {

class LobbyLocksTest : public HudFixture { };

/// A new account's shop, heroes and spells tabs and its duel and friend battle buttons are locked. Each keeps its own name in sight beside
/// what opens it: a lock that drew over the names left every locked tab reading "Battle ×1" beside the tab named Battle and two
/// buttons reading a level with nothing to say what they open. Nothing the lock draws lies over the name, on a
/// phone's window and a 3:4 one, in English and Korean.
TEST_F(LobbyLocksTest, ALockedTabOrButtonKeepsItsNameInSight)
{
    // The lobby is a scene: its canvases are roots, placed on the screen, as the game loads it.
    const Engine::Ref<Engine::Node> lobby = BuildAsRoot("Scene - Lobby");
    const Engine::Ref<Engine::Node> page = Build("lobby/Page_Main");
    ASSERT_TRUE(lobby && page);
    for (const ELocalization language : { ELocalization::En, ELocalization::Kr }) {
        setting->SetLanguage(language);
        for (const auto [width, height] : { std::pair { 540, 960 }, { 720, 960 } }) {
            ShowIn(width, height);
            const std::string where = WindowIn(width, height, language);
            for (const auto& [root, owner, name, lock, condition] :
                { std::tuple { lobby, "shopTab", "tabName", "shopTabLock", "shopTabLockText" },
                    { lobby, "heroTab", "tabName", "heroTabLock", "heroTabLockText" },
                    { lobby, "spellTab", "tabName", "spellTabLock", "spellTabLockText" },
                    { page, "pvpButton", "pvpLabel", "pvpLock", "pvpLockText" },
                    { page, "friendButton", "friendLabel", "friendLock", "friendLockText" } }) {
                const auto button = Find(*root, owner);
                ASSERT_TRUE(button) << owner;
                const auto label = Find(*button, name)->GetComponent<Engine::UI::Label>();
                const auto panel = Find(*button, lock);
                ASSERT_TRUE(label && panel) << owner;
                ASSERT_TRUE(panel->IsActiveInHierarchy()) << owner << " is not locked, " << where;
                EXPECT_FALSE(label->ShownText().empty()) << owner << ", " << where;
                ASSERT_TRUE(Find(*panel, condition)) << owner;
                const Engine::Rect named = ScreenRectOf(*button, name);
                for (const auto& graphic : panel->GetComponentsInChildren<Engine::UI::Graphic>())
                    if (graphic->GetColor().a > 0)
                        EXPECT_FALSE(Overlap(
                            named, graphic->GetNode().GetComponent<Engine::UI::RectTransform>()->ScreenRect()))
                            << graphic->GetNode().Name() << " over the name of " << owner << ", " << where;
            }
        }
    }
}

} // namespace
} // namespace Morvane::Template::Testing
