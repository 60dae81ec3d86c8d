#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/map/DoorHitEffectPlayer.h"
#include "game/battle/rules/map/MapShaker.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/components/CameraSizeSetter.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

/// Counts how often its node is switched on, as a restarted effect is.
class EnableCounter final : public Engine::Component {
public:
    void OnEnable() override { ++enabled; }
    void Shake(float strength) { shakes.push_back(strength); }
    int enabled = 0;
    std::vector<float> shakes;
};

/// The shipped templates and sprites, drawn in an offscreen 540 × 960 window that a test may resize.
struct ShippedArt {
    ShippedArt() { Engine::TemplateLibrary::SetRoot(Content() / "templates"); }
    static std::filesystem::path Content() { return MorvaneSourceDir() / "content"; }
    Engine::Window window { RenderTest::OffscreenWindow(540, 960) };
    Engine::Renderer renderer { window };
    Engine::SpriteAtlas atlas { Content() / "sprites", window.Scale() };
};

class MapDecorTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        hub = Testing::AddGameEventHub();
    }
    Engine::Ref<EventHub> hub;
};

TEST_F(MapDecorTest, TheGateFlashesOnlyWhenLivesAndShieldTogetherDrop)
{
    Engine::TemplateLibrary::Clear();
    ASSERT_TRUE(Engine::TemplateLibrary::Add("test/Gate", "test/Gate.xml", R"(<DoorHitEffectPlayer>
  <Node id="hitEffect" active="false"/>
</DoorHitEffectPlayer>)"));
    const auto gate = Engine::TemplateLibrary::Instantiate(
        "test/Gate", Engine::SceneManager::ActiveScene().CreateRoot("map").TryGet());
    ASSERT_TRUE(gate.unboundReferences.empty());
    const auto counter = gate.root->Child(0)->AddComponent<EnableCounter>();
    const auto lives = hub->GetEvent<EnemyEventChannel>();

    lives->UpdateLife(10, 2, 10); // the first report only primes
    EXPECT_EQ(counter->enabled, 0);
    lives->UpdateLife(10, 2, 10);
    EXPECT_EQ(counter->enabled, 0);
    lives->UpdateLife(10, 1, 10); // a shield point lost
    EXPECT_EQ(counter->enabled, 1);
    lives->UpdateLife(9, 1, 10);
    EXPECT_EQ(counter->enabled, 2);
    lives->UpdateLife(10, 1, 10);
    EXPECT_EQ(counter->enabled, 2);
}

TEST_F(MapDecorTest, AShakeBurstRunsItsCountThenSwitchesItselfOffAndDisablingStopsIt)
{
    const auto listener = Engine::SceneManager::ActiveScene().CreateRoot("listener")->AddComponent<EnableCounter>();
    hub->GetEvent<VibeEventChannel>()->OnImpactShakeScaled.Subscribe(listener.Get(), &EnableCounter::Shake);
    const auto shaker = Engine::SceneManager::ActiveScene().CreateRoot("shaker")->AddComponent<MapShaker>();
    shaker->SetEnabled(false);
    EXPECT_EQ(listener->shakes, std::vector<float> { 1.0f }); // enabling starts a burst; disabling stops it
    listener->shakes.clear();
    shaker->SetStrength(-2);
    shaker->SetEnabled(true);
    shaker->SetEnabled(false);
    EXPECT_EQ(listener->shakes, std::vector<float> { 0.0f });
    listener->shakes.clear();
    shaker->SetStrength(0.5f);

    shaker->SetEnabled(true);
    Ticks(60);
    EXPECT_EQ(listener->shakes, (std::vector<float> { 0.5f, 0.5f, 0.5f }));
    EXPECT_FALSE(shaker->IsEnabled());

    listener->shakes.clear();
    shaker->SetEnabled(true);
    Ticks(3);
    shaker->SetEnabled(false);
    Ticks(60);
    EXPECT_EQ(listener->shakes, std::vector<float> { 0.5f });
}

// The fitted view shows grass wherever the battlefield's art ends: above the art on a screen taller than 9:16 and
// beside it on a wider one, from 3:4 to 9:21, on the co-op field and on the duel's lanes. The duel's own camera also
// shows the lanes' art whole, frames and all, between the HUD's top bar (the wave panel and the profile card with its
// name, 196 px of the 1080 × 1920 canvas), the column of side buttons, buff badges and battle points on its left
// (136 px) and the board (705 px), with rows a finger's 96 px apart: the card's name lay over lane 0's frame, the
// buttons over its outer edge and the badges over the frames' feet.
TEST_F(MapDecorTest, TheGroundFillsTheFittedViewOfEveryScreenShape)
{
    ShippedArt shipped;
    Engine::Window& window = shipped.window;
    struct Case {
        const char* map;
        bool pvp;
    };
    constexpr float TopBar = 196, SideColumn = 136, Board = 705, Touch = 96; // canvas pixels
    constexpr float PortalHalfHeight = 0.19f, CellHalfHeight = 0.34f, RowPitch = 0.75f; // the lanes' art, in units
    const Engine::Rect lanes = Engine::Rect::FromEdges(-3.59f, -2.83f, 3.59f, 4.98f); // the four frames' outlines
    for (const Case& c : { Case { "battle/maps/Map_Default", false }, Case { "battle/maps/Map_PvP", true } }) {
        if (c.pvp)
            PvpMatchSession::SetActive(1);
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto map = Engine::TemplateLibrary::Instantiate(c.map, scene.CreateRoot("map").TryGet()).root;
        ASSERT_TRUE(map) << c.map;
        const auto ground = map->FindInChildren([](const Engine::Node& n) { return n.Name() == "ground"; });
        ASSERT_TRUE(ground) << c.map;
        const Engine::Rect grass = ground->GetComponentInChildren<Engine::SpriteRenderer>()->Bounds();
        for (const auto [width, height] : { std::pair { 540, 960 }, { 720, 960 }, { 540, 1170 }, { 540, 1260 } }) {
            // The camera fits the renderer's window.
            window.SetSize(width, height);
            Engine::Ref<Engine::Node> camera;
            if (c.pvp) {
                camera = Engine::TemplateLibrary::Instantiate("battle/DuelCamera", scene.CreateRoot("cameras").TryGet())
                             .root;
                ASSERT_TRUE(camera);
            } else {
                camera = scene.CreateRoot("camera");
                camera->AddComponent<CameraSizeSetter>();
            }
            Tick();
            const float size = camera->GetComponent<Engine::Camera>()->OrthographicSize();
            const float halfWidth = size * static_cast<float>(width) / static_cast<float>(height);
            const glm::vec3 at = camera->Position();
            EXPECT_TRUE(grass.Left() <= at.x - halfWidth && grass.Right() >= at.x + halfWidth
                && grass.Bottom() <= at.y - size && grass.Top() >= at.y + size)
                << c.map << " at " << width << " x " << height << ": the view reaches " << at.y + size << " up and "
                << halfWidth << " aside, the ground " << grass.Top() << " and " << grass.Right();
            if (c.pvp) {
                // screen pixels from the top edge, and canvas pixels to screen ones
                const auto fromTop = [&](float y) { return (at.y + size - y) / (2 * size) * static_cast<float>(height); };
                const float canvas = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
                const auto fromLeft = [&](float x) { return (x - (at.x - halfWidth)) / (2 * halfWidth) * static_cast<float>(width); };
                EXPECT_GE(fromTop(lanes.Top()), TopBar * canvas) << "the lanes' top at " << width << " x " << height;
                EXPECT_LE(fromTop(lanes.Bottom()), static_cast<float>(height) - Board * canvas)
                    << "the lanes' foot at " << width << " x " << height;
                EXPECT_GE(fromLeft(lanes.Left()), SideColumn * canvas) << "the lanes' left at " << width << " x " << height;
                EXPECT_LE(fromLeft(lanes.Right()), static_cast<float>(width)) << "the lanes' right at " << width << " x " << height;
                int portals = 0, cells = 0;
                std::vector<Engine::Ref<Engine::Node>> nodes { map };
                while (!nodes.empty()) {
                    const Engine::Ref<Engine::Node> node = nodes.back();
                    nodes.pop_back();
                    for (const auto& child : node->Children())
                        nodes.push_back(child);
                    const std::string name(node->Name());
                    if (name.starts_with("spawn")) {
                        ++portals;
                        EXPECT_GE(fromTop(node->Position().y + PortalHalfHeight), TopBar * canvas)
                            << name << " under the top bar at " << width << " x " << height;
                    } else if (name.starts_with("cell_")) {
                        ++cells;
                        EXPECT_LE(fromTop(node->Position().y - CellHalfHeight), static_cast<float>(height) - Board * canvas)
                            << name << " under the board at " << width << " x " << height;
                    }
                }
                EXPECT_EQ(portals, 4);
                EXPECT_EQ(cells, 32);
                EXPECT_GE(fromTop(0) - fromTop(RowPitch), Touch * canvas) << "rows at " << width << " x " << height;
            }
            camera->Parent() ? camera->Parent()->DestroyImmediate() : camera->DestroyImmediate();
        }
        map->Parent()->DestroyImmediate();
        PvpMatchSession::Clear();
    }
    Engine::Camera::SetScreen(std::nullopt);
}

// The mage tower's wall and floor reach across the fitted view of every screen shape: at 3:4 the view is a third wider
// than the reference, and the art, drawn to the reference width, left bare bars at both sides.
TEST_F(MapDecorTest, TheMageTowerReachesAcrossTheFittedViewOfEveryScreenShape)
{
    ShippedArt shipped;
    Engine::Window& window = shipped.window;
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto map
        = Engine::TemplateLibrary::Instantiate("battle/maps/Map_MageTower", scene.CreateRoot("map").TryGet()).root;
    ASSERT_TRUE(map);
    const auto wall = map->FindInChildren([](const Engine::Node& n) { return n.Name() == "wall"; });
    const auto art = map->FindInChildren([](const Engine::Node& n) { return n.Name() == "art"; });
    ASSERT_TRUE(wall && art);
    const Engine::Rect stone[] = { wall->GetComponentInChildren<Engine::SpriteRenderer>()->Bounds(),
        art->GetComponentInChildren<Engine::SpriteRenderer>()->Bounds() };
    const Engine::Ref<Engine::Node> camera = scene.CreateRoot("camera");
    camera->AddComponent<CameraSizeSetter>();
    for (const auto [width, height] : { std::pair { 540, 960 }, { 720, 960 }, { 540, 1260 } }) {
        window.SetSize(width, height);
        Tick();
        const float halfWidth = camera->GetComponent<Engine::Camera>()->OrthographicSize() * static_cast<float>(width)
            / static_cast<float>(height);
        const float x = camera->Position().x;
        for (const Engine::Rect& drawn : stone)
            EXPECT_TRUE(drawn.Left() <= x - halfWidth && drawn.Right() >= x + halfWidth)
                << width << " x " << height << ": the view reaches " << halfWidth << " aside, the art " << drawn.Left()
                << " to " << drawn.Right();
    }
    Engine::Camera::SetScreen(std::nullopt);
}

} // namespace
} // namespace Morvane::Template
