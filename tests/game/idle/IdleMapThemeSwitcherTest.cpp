/*
 * Loads the Map_Idle template and checks that applying a tower's element shows that element's art
 * and hides the others.
 */
#include "game/idle/IdleMapThemeSwitcher.h"

#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class IdleMapThemeSwitcherTest : public Engine::Testing::SceneFixture { };

TEST_F(IdleMapThemeSwitcherTest, TheIdleMapShowsTheSceneryOfTheTowersElementOnly)
{
    // Reads the templates from the source tree, so renaming an art node in the map breaks this
    // test.
    Engine::TemplateLibrary::SetRoot(MorvaneSourceDir() / "content" / "templates");
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto map = Engine::TemplateLibrary::Instantiate("Map_Idle", scene.CreateRoot("instance").TryGet());
    ASSERT_TRUE(map.errors.empty());
    const auto themes = map.root->GetComponent<IdleMapThemeSwitcher>();
    ASSERT_TRUE(themes);
    // Looks at the node's own switch, regardless of whether its parents are active.
    const auto shown = [&](const char* root) { return map.root->Find(root)->IsActiveSelf(); };

    themes->Apply(ESpellElement::Water);
    EXPECT_TRUE(shown("art/water"));
    EXPECT_FALSE(shown("art/fire"));
    EXPECT_FALSE(shown("art/lightning"));
    // Changing themes also has to switch the previous one off.
    themes->Apply(ESpellElement::Lightning);
    EXPECT_TRUE(shown("art/lightning"));
    EXPECT_FALSE(shown("art/water"));

    // A tower of no element has no theme: the map stays as it was.
    EXPECT_FALSE(themes->HasTheme(ESpellElement::None));
    // Applying it anyway must be harmless: lightning stays on from the step before.
    themes->Apply(ESpellElement::None);
    EXPECT_TRUE(shown("art/lightning"));
    EXPECT_FALSE(shown("art/fire"));
}

} // namespace
} // namespace Morvane::Template
