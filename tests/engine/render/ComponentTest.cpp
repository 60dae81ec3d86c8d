/*
 * Puts drawing components into a scene and checks them by the pixels they leave in an off-screen
 * window, or by the state they report. The fixture owns the window and the renderer; a test builds
 * nodes, adds components, advances the virtual clock with Tick or Ticks, and calls At, which
 * renders a frame and reads one pixel back. Moving or switching a node shows in the next At
 * without a tick, while particles, trails and tweens are ticked forward first. Tests that use
 * sprite keys create a SpriteAtlas before anything looks a key up, and those that add templates
 * empty the shared TemplateLibrary at the end.
 */
#include "RenderFixture.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/BaseFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine::Testing {

/// The scene on the virtual clock, drawn by an off-screen renderer.
class DrawingComponents : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        window = std::make_unique<Window>(RenderTest::OffscreenWindow());
        renderer = std::make_unique<Renderer>(*window);
        // On black, a pixel of 0, 0, 0 means that nothing was drawn there.
        renderer->SetClearColor(Color::Black());
    }
    void TearDown() override
    {
        // Scenes go first, while the renderer their components draw with still exists; the
        // renderer goes before the window it was built on.
        UnloadScenes();
        BaseFixture::TearDown();
        renderer.reset();
        window.reset();
    }
    // Renders a fresh frame on each call, then returns red, green and blue at a canvas point.
    // Canvas y grows upwards and image rows are counted the other way, hence the flip: in an image
    // 1920 rows high, pixel y 0 is row 1919.
    std::array<int, 3> At(float x, float y)
    {
        renderer->Render();
        const Image image = window->ReadPixels();
        const glm::vec2 pixel = window->Layout().CanvasToPixel({ x, y });
        const uint8_t* p = image.At(int(pixel.x), image.height - 1 - int(pixel.y));
        return { p[0], p[1], p[2] };
    }
    // The size is in the node's own units: canvas units without a camera, world units with one.
    Ref<SpriteRenderer> WhiteSquare(Node& node, float size)
    {
        Ref<SpriteRenderer> sprite = node.AddComponent<SpriteRenderer>();
        sprite->SetFrame(renderer->WhiteFrame());
        sprite->GetSprite().SetSize(glm::vec2 { size, size });
        return sprite;
    }

    // Declared before the renderer, so that it is also destroyed after it.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(DrawingComponents, ASpriteRendererDrawsWhereItsNodeIsWhileEnabled)
{
    Ref<Node> parent = SceneManager::ActiveScene().CreateRoot("parent");
    Ref<Node> child = parent->CreateChild("child");
    Ref<SpriteRenderer> sprite = WhiteSquare(*child, 100);
    parent->SetLocalPosition({ 300, 400, 0 });
    child->SetLocalPosition({ 100, 0, 0 });
    EXPECT_RGB(At(400, 400), 255, 255, 255);

    // The parent's scale and turn reach it.
    parent->SetLocalScale({ 2, 2, 1 });
    // The child's offset (100, 0) doubles to (200, 0) and turns to (0, 200), which puts it at
    // (300, 600). The square is now 200 wide and covers y 500 to 700, so its old place at (400,
    // 400) is black.
    parent->SetLocalEulerAngles({ 0, 0, 90 });
    EXPECT_RGB(At(300, 600), 255, 255, 255);
    EXPECT_RGB(At(400, 400), 0, 0, 0);
    EXPECT_FLOAT_EQ(sprite->Bounds().width, 200);

    sprite->SetEnabled(false);
    EXPECT_RGB(At(300, 600), 0, 0, 0);
    sprite->SetEnabled(true);
    // The child is not switched off itself; an inactive parent is enough to hide it.
    parent->SetActive(false);
    EXPECT_RGB(At(300, 600), 0, 0, 0);
    parent->SetActive(true);
    EXPECT_RGB(At(300, 600), 255, 255, 255);
    parent->Destroy();
    // The tick lets the destruction take effect before the pixel is read.
    Tick();
    EXPECT_RGB(At(300, 600), 0, 0, 0);
}

TEST_F(DrawingComponents, ACameraShowsTheWorldInItsUnitsAndMapsScreenPointsBothWays)
{
    // A 1 × 1 square at world (2, -3); the camera looks at (0, -1) and shows 19.2 units from bottom to top.
    Ref<Node> square = SceneManager::ActiveScene().CreateRoot("square");
    WhiteSquare(*square, 1);
    square->SetLocalPosition({ 2, -3, 0 });
    Ref<Node> eye = SceneManager::ActiveScene().CreateRoot("camera");
    eye->SetLocalPosition({ 0, -1, 0 });
    Ref<Camera> camera = eye->AddComponent<Camera>();
    ASSERT_EQ(Camera::Main(), camera.Get());
    // The width follows from the canvas shape: 19.2 × 1080 / 1920 = 10.8.
    EXPECT_FLOAT_EQ(camera->ViewSize().x, 10.8f);
    EXPECT_FLOAT_EQ(camera->ViewSize().y, 19.2f);
    // 100 canvas units a world unit: (2, -3) lands at (540 + 200, 960 - 200).
    const glm::vec2 canvas = camera->WorldToCanvas({ 2, -3 });
    EXPECT_FLOAT_EQ(canvas.x, 740);
    EXPECT_FLOAT_EQ(canvas.y, 760);
    EXPECT_RGB(At(740, 760), 255, 255, 255);
    EXPECT_RGB(At(540, 960), 0, 0, 0);
    // There and back passes through several float transforms, so the result is compared with a
    // tolerance.
    const glm::vec2 back = camera->ScreenToWorld(camera->WorldToScreen({ 2, -3 }));
    EXPECT_NEAR(back.x, 2, 1e-4);
    EXPECT_NEAR(back.y, -3, 1e-4);

    // Zooming out halves the scale; a size of zero is refused.
    camera->SetOrthographicSize(19.2f);
    camera->SetOrthographicSize(0);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 19.2f);
    // At 50 canvas units a world unit, the offset (2, -2) from the camera lands at (540 + 100, 960
    // - 100).
    EXPECT_RGB(At(640, 860), 255, 255, 255);
    Tweens::OrthographicSize(*camera, 9.6f, 1);
    // Enough ticks to carry the tween past its end, where the size must equal the target and not
    // merely come near it.
    Ticks(130);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 9.6f);

    // The view follows its node as it moves and turns.
    eye->SetLocalPosition({ 1, -1, 0 });
    // From (1, -1) the square is at offset (1, -2), so it lands at (540 + 100, 960 - 200).
    const glm::vec2 moved = camera->WorldToCanvas({ 2, -3 });
    EXPECT_FLOAT_EQ(moved.x, 640);
    EXPECT_FLOAT_EQ(moved.y, 760);
    eye->SetLocalEulerAngles({ 0, 0, 90 });
    // Turning the camera a quarter turn one way turns the view the other way: offset (1, -2)
    // becomes (-2, -1), which lands at (540 - 200, 960 - 100).
    const glm::vec2 turned = camera->WorldToCanvas({ 2, -3 });
    EXPECT_NEAR(turned.x, 340, 1e-3);
    EXPECT_NEAR(turned.y, 860, 1e-3);
    eye->SetLocalEulerAngles({ 0, 0, 0 });
    eye->SetLocalPosition({ 0, -1, 0 });
    EXPECT_FLOAT_EQ(camera->WorldToCanvas({ 2, -3 }).x, 740);

    // A second camera waits behind the first; without any, world layers draw in canvas units again.
    Ref<Camera> second = SceneManager::ActiveScene().CreateRoot("second")->AddComponent<Camera>();
    // Adding a camera does not take over from the one in use; switching that one off does.
    EXPECT_EQ(Camera::Main(), camera.Get());
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second.Get());
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(renderer->DefaultView(), Affine2 {});
}

TEST_F(DrawingComponents, ASpriteKeyComesFromTheAtlasAndComponentsAreMadeByName)
{
    SpriteAtlas atlas(RenderTest::SourceDir() / "content" / "sprites", window->Scale());
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("gem");
    node->SetLocalPosition({ 540, 960, 0 });
    Ref<Component> made = node->AddComponent(ComponentRegistry::Create("SpriteRenderer"));
    // The registry returns a plain Component. If it had made another class, the cast would give
    // null and the check below would stop the test.
    auto sprite = Ref<SpriteRenderer>(made.TryGet(), dynamic_cast<SpriteRenderer*>(made.TryGet()));
    ASSERT_TRUE(sprite);
    sprite->SetSpriteKey("common/crystal");
    ASSERT_TRUE(sprite->Frame());
    // A missing sprite also yields a frame, so having one is not proof enough that the file was
    // loaded.
    EXPECT_FALSE(sprite->Frame()->isFallback);
    const auto face = At(540, 960);
    EXPECT_GT(face[0], 100); // violet
    EXPECT_GT(face[2], 150);
    for (const char* name : { "ParticleEmitter", "TrailRenderer", "LineRenderer" })
        EXPECT_TRUE(ComponentRegistry::Has(name)) << name;
}

TEST_F(DrawingComponents, TheCatalogueLoadsSpritesThroughTheAtlas)
{
    SpriteAtlas atlas(RenderTest::SourceDir() / "content" / "sprites", window->Scale());
    Owned<AssetCatalogue> catalogue = New<AssetCatalogue>(RenderTest::SourceDir() / "content");
    // Teaches the catalogue the Sprite kind, which the lookups below rely on.
    SpriteAtlas::AddSpriteKind(*catalogue);
    EXPECT_GT(catalogue->LocationsOf("Sprite").size(), 100u);
    Task<std::shared_ptr<const SpriteFrame>> load = catalogue->LoadAsync<SpriteFrame>("ui/panels/violet");
    const std::shared_ptr<const SpriteFrame> frame = Finish(load);
    ASSERT_TRUE(frame);
    // The same object, not an equal one: the catalogue and the atlas must share one loaded frame.
    EXPECT_EQ(frame, atlas.Find("ui/panels/violet"));
    EXPECT_FALSE(frame->borders.IsZero());
}

TEST_F(DrawingComponents, TemplatesSetTheDrawingFields)
{
    SpriteAtlas atlas(RenderTest::SourceDir() / "content" / "sprites", window->Scale());
    TemplateError error;
    ASSERT_TRUE(TemplateLibrary::Add("test/Hit", "test/Hit.xml", R"(<Node id="hit" position="540, 960">
  <SpriteRenderer spriteKey="common/crystal" order="2" color="#ff0000"/>
  <ParticleEmitter family="ring" tint="#ffb02e" scale="1.4" order="3" playOnEnable="false"/>
</Node>)",
        &error))
        << error.Text();
    Ref<Node> parent = SceneManager::ActiveScene().CreateRoot("parent");
    const TemplateInstance instance = TemplateLibrary::Instantiate("test/Hit", parent.TryGet());
    ASSERT_TRUE(instance.errors.empty()) << instance.errors.front().Text();
    Ref<SpriteRenderer> sprite = instance.root->GetComponentInChildren<SpriteRenderer>();
    Ref<ParticleEmitter> emitter = instance.root->GetComponentInChildren<ParticleEmitter>();
    ASSERT_TRUE(sprite && emitter);
    EXPECT_EQ(sprite->GetSprite().Order(), 2);
    EXPECT_EQ(sprite->GetColor(), Color::FromHex(0xff0000));
    EXPECT_EQ(emitter->System().Family().name, "ring");
    // With playOnEnable false the emitter stays idle, so no particle can cover the pixel read
    // below.
    EXPECT_FALSE(emitter->IsEmitting());
    const auto face = At(540, 960);
    EXPECT_GT(face[0], 100);
    // The tint multiplies the violet sprite by pure red, which removes its green and blue.
    EXPECT_LT(face[1], 20); // tinted red
    // The library is shared by the whole program, so what a test adds would otherwise still be
    // there for the next one.
    TemplateLibrary::Clear();
}

TEST_F(DrawingComponents, ATemplatesSpritesAreRasterisedBeforeItsFirstInstance)
{
    SpriteAtlas atlas(RenderTest::SourceDir() / "content" / "sprites", window->Scale());
    TemplateError error;
    ASSERT_TRUE(TemplateLibrary::Add("test/Unit", "test/Unit.xml", R"(<Node id="unit">
  <SpriteRenderer spriteKey="common/crystal"/>
  <Node id="hidden" active="false">
    <SpriteRenderer spriteKey="common/shadow"/>
    <SpriteRenderer spriteKey="common/crystal"/>
  </Node>
  <SpriteRenderer/>
</Node>)",
        &error))
        << error.Text();
    const std::shared_ptr<const Template> unit = TemplateLibrary::Find("test/Unit");
    ASSERT_TRUE(unit);
    std::vector<std::string> keys;
    // Walks the prototype without creating an instance. It includes inactive nodes, keeps repeated
    // keys and skips a renderer that has no key.
    SpriteRenderer::CollectKeys(unit->Prototype(), keys);
    // Sorted so that the check does not depend on the order of the walk.
    std::ranges::sort(keys);
    EXPECT_EQ(keys, (std::vector<std::string> { "common/crystal", "common/crystal", "common/shadow" }));

    // Each key once, and only those not loaded yet.
    EXPECT_EQ(atlas.Preload(keys), 2u);
    EXPECT_EQ(atlas.Preload(keys), 0u);
    const auto crystal = atlas.Find("common/crystal");
    EXPECT_FALSE(crystal->isFallback);
    Ref<Node> parent = SceneManager::ActiveScene().CreateRoot("parent");
    const TemplateInstance instance = unit->Instantiate(parent.TryGet());
    ASSERT_TRUE(instance.root);
    const Ref<SpriteRenderer> shown = instance.root->GetComponentInChildren<SpriteRenderer>();
    ASSERT_TRUE(shown);
    // The instance uses the preloaded frame itself and does not load another.
    EXPECT_EQ(shown->Frame(), crystal);
    // A key without a file loads as the stand-in, its error told once.
    const std::vector<std::string> missing { "common/no such sprite" };
    EXPECT_EQ(atlas.Preload(missing), 1u);
    EXPECT_TRUE(atlas.Find("common/no such sprite")->isFallback);
    // Find came after Preload for the same key, yet the error is recorded once.
    EXPECT_EQ(atlas.Errors().size(), 1u);
    TemplateLibrary::Clear();
}

// Counts stop events, so that a missing or repeated one shows up in the number.
class StopListener : public Component {
public:
    int stops = 0;
    void HandleStopped() { ++stops; }
};

TEST_F(DrawingComponents, AParticleEmitterRestartsWhenSwitchedOnAgainAndReportsItsStop)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("burst");
    Ref<Node> inner = node->CreateChild("inner");
    Ref<ParticleEmitter> emitter = node->AddComponent<ParticleEmitter>();
    Ref<ParticleEmitter> child = inner->AddComponent<ParticleEmitter>();
    Ref<StopListener> listener = node->AddComponent<StopListener>();
    // Subscribed to the outer emitter alone; the inner one's stop is not counted.
    emitter->OnStopped.Subscribe(listener.TryGet(), &StopListener::HandleStopped);
    Tick();
    EXPECT_GT(emitter->ParticleCount(), 0u);
    // Long enough for the default effect to emit, fade out and report its stop.
    Ticks(90);
    EXPECT_FALSE(emitter->IsAlive());
    EXPECT_EQ(listener->stops, 1);

    node->SetActive(false);
    // Off and on again with no tick in between must still restart both emitters.
    node->SetActive(true);
    Tick();
    EXPECT_GT(emitter->ParticleCount(), 0u);
    EXPECT_GT(child->ParticleCount(), 0u);

    // Stop and clear reaches the children too.
    emitter->Stop(ParticleStop::EmittingAndClear);
    EXPECT_EQ(emitter->ParticleCount(), 0u);
    EXPECT_EQ(child->ParticleCount(), 0u);
    Tick();
    // Particles vanish at once on a clearing stop, but the event is checked only after a tick.
    EXPECT_EQ(listener->stops, 2);
    emitter->Play();
    Tick();
    EXPECT_GT(child->ParticleCount(), 0u);
}

TEST_F(DrawingComponents, ATrailFollowsItsNodeAndALineJoinsTwoPoints)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("shot");
    Ref<TrailRenderer> trail = node->AddComponent<TrailRenderer>();
    // A long trail time keeps the early points alive through all 21 ticks, and equal widths and
    // colours make the middle as solid as the ends.
    trail->GetTrail().SetTime(2);
    trail->GetTrail().SetWidth(30, 30);
    trail->GetTrail().SetColors(Color::White(), Color::White());
    for (int i = 0; i <= 20; ++i) {
        node->SetLocalPosition({ 200 + float(i) * 30, 300, 0 });
        Tick();
    }
    // The node passed here at the eleventh step: 200 + 10 × 30 = 500.
    EXPECT_RGB(At(500, 300), 255, 255, 255);
    trail->Clear();
    // After a clear, the jump must not draw a band from the old place to the new one.
    node->SetLocalPosition({ 900, 900, 0 });
    Tick();
    EXPECT_RGB(At(500, 300), 0, 0, 0);

    Ref<LineRenderer> line = SceneManager::ActiveScene().CreateRoot("drag")->AddComponent<LineRenderer>();
    line->SetPositions({ 100, 1500 }, { 900, 1500 });
    // The middle of the line, read without a tick: setting the ends is enough to draw it.
    EXPECT_RGB(At(500, 1500), 255, 255, 255);
}

/// Clears or switches off a trail in its late update, which comes after the trail's own.
class LateTrailChanger final : public Component {
public:
    Ref<TrailRenderer> trail;
    bool clear = false;
    bool switchOff = false;

protected:
    // Both flags are read on every frame, so a test sets one before the tick it should affect and
    // resets it to stop.
    void OnLateUpdate() override
    {
        if (clear)
            trail->Clear();
        if (switchOff)
            trail->SetEnabled(false);
    }
};

TEST_F(DrawingComponents, ATrailChangedByALaterLateUpdateHasRecordedItsPointFirst)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("shot");
    Ref<TrailRenderer> trail = node->AddComponent<TrailRenderer>();
    // Added after the trail, so that its late update runs second on the same node.
    Ref<LateTrailChanger> changer = node->AddComponent<LateTrailChanger>();
    changer->trail = trail;
    // Moves the node, runs one frame and returns the number of points the trail then holds.
    const auto step = [&](float x) {
        node->SetLocalPosition({ x, 300, 0 });
        Tick();
        return trail->GetTrail().PointCount();
    };
    for (int i = 0; i < 4; ++i)
        step(200 + float(i) * 30);
    // Four steps came before, one point each, so this one makes five.
    EXPECT_EQ(step(320), 5u);
    changer->clear = true;
    // Clearing before the trail's own update would leave this frame's point, giving 1 instead of
    // 0.
    EXPECT_EQ(step(350), 0u) << "cleared after the frame's point";
    changer->clear = false;
    EXPECT_EQ(step(380), 1u);
    changer->switchOff = true;
    // One point from the step before and one from this frame; switching off first would leave 1.
    // It also shows that a disabled trail keeps its points.
    EXPECT_EQ(step(410), 2u) << "switched off after the frame's point";
}

} // namespace Engine::Testing
