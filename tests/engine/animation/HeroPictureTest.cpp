/*
 * Builds a hero from five sprite parts in an off-screen scene, poses it at chosen moments of its
 * clips and renders a picture of each pose. The parts are children of one root node that carries
 * the Animator, each named after its part and placed at the pivot read from its SVG file. The
 * checks are that the head has left its rest place during the attack and that the atlas has
 * recorded no errors.
 */
#include "SourceDir.h"
#include "engine/animation/Animator.h"
#include "engine/base/BaseFixture.h"
#include "engine/device/FileText.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

namespace Engine::Testing {

namespace {

const std::filesystem::path Sprites = MorvaneSourceDir() / "content/sprites";

/// A part's pivot in its character frame, from the file's `data-pivot`, as a place in the node's space (y up).
glm::vec3 PivotOf(const std::string& key)
{
    std::smatch match;
    const std::string svg = ReadFileText(Sprites / (key + ".svg")).value_or("");
    // SVG measures y downwards, so y changes sign: data-pivot="12 -30" gives (12, 30, 0). A file
    // that can't be read counts as empty text, finds no match and gives the origin.
    if (!std::regex_search(svg, match, std::regex(R"re(data-pivot="(-?[\d.]+) (-?[\d.]+)")re")))
        return glm::vec3(0);
    return { std::stof(match[1]), -std::stof(match[2]), 0 };
}

} // namespace

/// Draws a hero's parts moved by the character clips, off screen; with MORVANE_PICTURES set, keeps the frames.
TEST_F(BaseFixture, AHeroMovesByItsClips)
{
    Window window(RenderTest::OffscreenWindow(540, 960));
    Renderer renderer(window);
    renderer.SetClearColor(Color::FromHex(0x3b2d5e));
    SpriteAtlas atlas(Sprites, window.Scale());

    Ref<Scene> scene = SceneManager::CreateScene("Picture");
    Ref<Node> hero = scene->CreateRoot("hero");
    hero->SetLocalPosition({ 540, 700, 0 });
    hero->SetLocalScale({ 2.4f, 2.4f, 1 });
    int order = 0;
    for (const char* part : { "back", "feet", "body", "weapon", "head" }) {
        const std::string key = std::string("heroes/20600/") + part;
        Ref<Node> node = hero->CreateChild(part);
        node->SetLocalPosition(PivotOf(key));
        Ref<SpriteRenderer> sprite = node->AddComponent<SpriteRenderer>();
        sprite->SetSpriteKey(key);
        // The list runs from back to front: "back" gets order 0 and "head" gets 4.
        sprite->SetOrder(order++);
    }
    Ref<Animator> animator = hero->AddComponent<Animator>();
    animator->SetController(AnimatorController::Load("characters/character"));

    // Renders and reads the pixels back even when no folder is set, so the drawing path runs on
    // every machine.
    const auto keep = [&](const std::string& name) {
        renderer.Render();
        const Image image = window.ReadPixels();
        if (const char* folder = std::getenv("MORVANE_PICTURES"))
            SavePng(image, std::filesystem::path(folder) / ("hero_" + name + ".png"));
        return image;
    };
    // Taken before the first Play, while the head still sits at its pivot.
    const glm::vec3 restHead = hero->FindChild("head")->LocalPosition();
    animator->Play("Idle", 0.5f);
    keep("idle");
    animator->Play("Attack", 0.3f);
    keep("attack_lean_back");
    animator->Play("Attack", 0.5f);
    keep("attack_strike");
    // Compares with the pose of the Attack clip at 0.5, the last one played so far.
    EXPECT_NE(hero->FindChild("head")->LocalPosition(), restHead);
    animator->Play("Hit", 0.2f);
    keep("hit_squash");
    animator->Play("Die", 0.6f);
    keep("die");
    EXPECT_TRUE(atlas.Errors().empty());
    SceneManager::UnloadAll();
}

} // namespace Engine::Testing
