#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/core/components/CameraSizeSetter.h"
#include "game/ui/battle/pvp/PvPUserInfoSpawner.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace Morvane::Template {
namespace {

using Engine::Ref;

class DuelLaneCardTest : public Testing::UnitSceneFixture { };

// A duel lane's card stands just over its captain, clear of the top of what every captain skin draws (the hat, its
// star, the staff's gem): at 1.2 units over the captain's cell it covered the upper half of the default skin's hat.
// The card's height in the world follows from the duel's camera, which fits the 1080 × 1920 reference at its
// pixels a unit, as the canvas of the card does.
TEST_F(DuelLaneCardTest, ALanesCardStandsJustOverEveryCaptainSkinsArt)
{
    const auto scene = Engine::TemplateLibrary::Find("battle/scenes/Dungeon - PvP");
    const auto duelCamera = Engine::TemplateLibrary::Find("battle/DuelCamera");
    const auto cardTemplate = Engine::TemplateLibrary::Find("ui/battle/pvp/PvPUserInfo");
    ASSERT_TRUE(scene && duelCamera && cardTemplate);
    const Ref<PvPUserInfoSpawner> spawner = scene->GetComponentInChildren<PvPUserInfoSpawner>();
    const Ref<CameraSizeSetter> fit = duelCamera->GetComponentInChildren<CameraSizeSetter>();
    const Ref<Engine::UI::RectTransform> card = cardTemplate->GetComponent<Engine::UI::RectTransform>();
    ASSERT_TRUE(spawner && fit && card);
    const float perUnit = fit->pvpPixelsPerUnit;
    const glm::vec3 offset = spawner->Offset();
    const float cardBottom = offset.y - card->SizeDelta().y * card->Pivot().y / perUnit;
    const float cardHalfWidth = card->SizeDelta().x * 0.5f / perUnit;

    OpenWindow();
    camera->SetOrthographicSize(3);
    const float unit = camera->WorldToScreen({ 0, 1 }).y - camera->WorldToScreen({ 0, 0 }).y;
    const int column = static_cast<int>(camera->WorldToScreen({ offset.x, 0 }).x);
    const auto root = Engine::SceneManager::ActiveScene().CreateRoot("captain");
    float tallest = 0;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content / "templates/battle/units/captain")) {
        const std::string stem = entry.path().stem().string();
        if (!stem.starts_with("Captain - 10000 - "))
            continue;
        SCOPED_TRACE(stem);
        // The skin stands where the captain's skin root puts it, on the captain's point, which is its cell's.
        const Ref<Engine::Node> skin
            = Engine::TemplateLibrary::Instantiate("battle/units/captain/" + stem, root.Get()).root;
        ASSERT_TRUE(skin);
        float top = 0; // over the captain's point, in world units, through its first second of idling
        for (int frame = 0; frame < 12; ++frame) {
            Frame();
            renderer->Render();
            const int row = TopDrawnRow(window->ReadPixels(), column, static_cast<int>(cardHalfWidth * unit));
            ASSERT_GT(row, 0) << "the skin drew nothing";
            top = std::max(top, (static_cast<float>(row) - camera->WorldToScreen({ 0, 0 }).y) / unit);
            Play(0.1);
        }
        EXPECT_GE(cardBottom - top, 0.05f) << "the card's foot at " << cardBottom << ", the art's top at " << top;
        tallest = std::max(tallest, top);
        skin->DestroyImmediate();
        ++checked;
    }
    EXPECT_GE(checked, 9);
    // Over its own captain, not up the lane's road.
    EXPECT_LE(cardBottom - tallest, 0.3f) << "the card's foot at " << cardBottom << ", the tallest art at " << tallest;
}

} // namespace
} // namespace Morvane::Template
