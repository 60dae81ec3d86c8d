#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/units/enemies/damage/EnemyHpBarHandler.h"

#include <cctype>
#include <filesystem>
#include <string>

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::UnitSceneFixture;

class EnemyHpBarPlacementTest : public UnitSceneFixture { };

// Every enemy's health bar stands just over the top of its drawn art: one carried far higher hung in the grass over
// the duel's lanes, apart from the enemy it belongs to, and one lower than the top lay over a boss's body.
TEST_F(EnemyHpBarPlacementTest, EveryEnemysBarStandsJustOverItsArt)
{
    OpenWindow();
    camera->SetOrthographicSize(3);
    const auto root = Engine::SceneManager::ActiveScene().CreateRoot("enemies");
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content / "templates/battle/units/enemies")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".xml" || stem.empty() || !std::isdigit(static_cast<unsigned char>(stem[0])))
            continue;
        SCOPED_TRACE(stem);
        const Ref<Engine::Node> built
            = Engine::TemplateLibrary::Instantiate("battle/units/enemies/" + stem, root.Get()).root;
        ASSERT_TRUE(built);
        const Ref<EnemyHpBarHandler> bar = built->GetComponent<EnemyHpBarHandler>();
        ASSERT_TRUE(bar);
        if (const Ref<Engine::Node> shadow = built->Find("shadowNode"))
            shadow->SetActive(false);
        Frame();
        renderer->Render();
        const Engine::Image image = window->ReadPixels();
        const glm::vec2 feet = camera->WorldToScreen({ built->Position().x, built->Position().y });
        const glm::vec2 atBar
            = camera->WorldToScreen({ built->Position().x + bar->Offset().x, built->Position().y + bar->Offset().y });
        const int top = TopDrawnRow(image, static_cast<int>(feet.x), image.width / 4);
        ASSERT_GT(top, static_cast<int>(feet.y)) << "the art drawn over its feet";
        const float unit = camera->WorldToScreen({ 0, 1 }).y - camera->WorldToScreen({ 0, 0 }).y;
        const float above = (atBar.y - static_cast<float>(top)) / unit; // world units
        EXPECT_GT(above, 0.0f) << "the bar over the art's top";
        EXPECT_LT(above, 0.4f) << "the bar near the art's top";
        built->DestroyImmediate();
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

} // namespace
} // namespace Morvane::Template
