// The renderer draws a sprite from the copy of its look that its list keeps: these pin that the copy follows every
// change, so that a frame draws exactly what sprites made in their final state draw.
#include "OffscreenWindow.h"
#include "engine/base/BaseFixture.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"

#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace Engine::Testing {
namespace {

/// What a frame made: its vertices byte for byte, and what tells its draw calls apart.
struct Made {
    std::vector<Vertex> vertices;
    // Defaulted equality compares the fields in turn, so textures are held by value: the pointer
    // and count of a command would compare addresses, not the textures listed. The pages are
    // compared by address, which fits two frames made by one renderer.
    struct Call {
        ShaderKind shader;
        const TextureArray* pages;
        std::vector<uint32_t> textures;
        bool clipped;
        std::array<int, 4> scissor; // read only when clipped

        uint32_t firstVertex, quadCount, mask;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    uint32_t drawables = 0;
};

// Compares the cheap totals first and the vertices last. A difference in drawables or calls is
// reported and the comparison goes on, while a difference in vertex count ends it, since the loop
// indexes both lists by the length of one.
void ExpectSame(const Made& got, const Made& wanted)
{
    EXPECT_EQ(got.drawables, wanted.drawables);
    EXPECT_TRUE(got.calls == wanted.calls);
    ASSERT_EQ(got.vertices.size(), wanted.vertices.size());
    for (size_t i = 0; i < got.vertices.size(); ++i) {
        // Bytes are compared, not floats, so the check is stricter than equality: 0 and -0 differ
        // here. The message prints positions alone, so two equal positions in it mean that another
        // part of the vertex differs.
        if (std::memcmp(&got.vertices[i], &wanted.vertices[i], sizeof(Vertex)) != 0) {
            ADD_FAILURE() << "vertex " << i << " differs: (" << got.vertices[i].x << ", " << got.vertices[i].y
                          << ") against (" << wanted.vertices[i].x << ", " << wanted.vertices[i].y << ")";
            // Stops at the first difference, as one wrong sprite would otherwise report each of
            // its vertices.
            return;
        }
    }
}

class DrawnCopies : public BaseFixture {
protected:
    // The window is made before the renderer, which is built on it. The node stands away from the
    // origin, so a placed sprite and an unplaced one of the same index get different vertices.
    void SetUp() override
    {
        BaseFixture::SetUp();
        window = std::make_unique<Window>(RenderTest::OffscreenWindow());
        renderer = std::make_unique<Renderer>(*window);
        node = SceneManager::ActiveScene().CreateRoot("placer");
        node->SetLocalPosition({ 300, 500, 0 });
    }
    // Takes things down in dependency order: the scenes with their nodes first, the window last,
    // after the renderer that was built on it. Sprites are locals of the tests and are gone by
    // then.
    void TearDown() override
    {
        UnloadScenes();
        BaseFixture::TearDown();
        renderer.reset();
        window.reset();
    }

    /// A sprite of its own place and colour, placed by the node when asked, attached only when asked.
    std::unique_ptr<Sprite> Square(int index, bool placed, const std::function<void(Sprite&)>& change = {})
    {
        // Made without a renderer, the sprite takes its whole look, the change included, before
        // Attach at the end. That makes a sprite built with a change the reference for one that is
        // changed after attaching.
        auto sprite = std::make_unique<Sprite>();
        sprite->SetFrame(renderer->WhiteFrame());
        sprite->SetSize(glm::vec2 { 100, 60 });
        // Twenty to a row: index 45 is column 5 of row 2, at (200, 60). Up to index 104 no two
        // sprites share a position, so a copy mixed up with another's shows in the vertices.
        sprite->SetPosition({ 40.0f * float(index % 20), 30.0f * float(index / 20) });
        sprite->SetColor(Color { 0.1f * float(index % 10), 0.5f, 1.0f - 0.05f * float(index % 20), 1 });
        if (placed)
            sprite->PlaceBy(node.Get());
        // An empty function is skipped, which also covers a null function pointer passed as the
        // change.
        if (change)
            change(*sprite);
        sprite->Attach(*renderer);
        return sprite;
    }

    // Prepares a frame and copies out what came of it, so that a result can be kept and compared
    // after later frames have been prepared.
    Made Frame() const
    {
        renderer->Prepare();
        Made made;
        made.vertices.assign(renderer->LastVertices().begin(), renderer->LastVertices().end());
        for (const DrawCommand& command : renderer->LastCommands()) {
            // The values are matched to the fields of Call by position, so the two orders must
            // change together. An unclipped call gets a zero scissor, so whatever its command
            // holds there cannot make two equal calls differ.
            made.calls.push_back({ command.shader, command.pages,
                { command.textures, command.textures + command.textureCount }, command.clipped,
                command.clipped ? std::array { command.scissor[0], command.scissor[1], command.scissor[2],
                    command.scissor[3] }
                                : std::array { 0, 0, 0, 0 },
                command.firstVertex, command.quadCount, command.mask });
        }
        made.drawables = renderer->LastFrame().drawables;
        return made;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Ref<Node> node;
};

// Each case runs twice: once changing a sprite that a frame has already drawn, once giving the
// same change before attaching. Both must make the same frame. The same function serves both runs,
// so a new setter needs just one new entry in the table.
TEST_F(DrawnCopies, ASpriteChangedWhileAttachedDrawsAsOneMadeSo)
{
    PropertyBlock effects;
    effects.SetFloat(ShaderProperties::HitEffectBlend(), 0.6f);
    effects.SetColor(ShaderProperties::HitEffectColor(), Color { 1, 0.2f, 0.1f, 1 });
    effects.SetFloat(ShaderProperties::OverlayGlow(), 2);
    // Still null when the table is built. The case that uses it captures the variable by reference
    // and reads it when it runs, after the node has been made below.
    Node* placer = nullptr;
    struct Case {
        const char* name;
        std::function<void(Sprite&)> change;
    };
    const Case cases[] = {
        { "another frame", [&](Sprite& s) { s.SetFrame(renderer->DotFrame()); } },
        { "a transform", [](Sprite& s) { s.SetTransform({ 0.8f, 0.3f, -0.3f, 0.8f, 15, -20 }); } },
        { "a position", [](Sprite& s) { s.SetPosition({ 33, 44 }); } },
        { "a size", [](Sprite& s) { s.SetSize(glm::vec2 { 150, 90 }); } },
        { "the frame's size", [](Sprite& s) { s.SetSize(std::nullopt); } },
        { "a pivot", [](Sprite& s) { s.SetPivot(glm::vec2 { 0, 1 }); } },
        { "a colour", [](Sprite& s) { s.SetColor({ 0.2f, 0.9f, 0.4f, 0.5f }); } },
        { "adding", [](Sprite& s) { s.SetAdditive(true); } },
        { "nine slices",
            [](Sprite& s) {
                s.SetDrawMode(SpriteDrawMode::Sliced);
                s.SetBorders(SliceBorders { 10, 12, 14, 16 });
            } },
        { "a uv rectangle", [](Sprite& s) { s.SetUvRect(Rect { 0.25f, 0.25f, 0.5f, 0.5f }); } },
        { "a linear fill",
            [](Sprite& s) {
                s.SetDrawMode(SpriteDrawMode::Filled);
                s.SetFill(FillMethod::Horizontal, FillOrigin::Right, 0.4f);
            } },
        { "a radial fill",
            [](Sprite& s) {
                s.SetDrawMode(SpriteDrawMode::Filled);
                s.SetFill(FillMethod::Radial360, FillOrigin::Top, 0.7f, false);
            } },
        { "a fill amount",
            [](Sprite& s) {
                // The fill amount is set alone after the mode, so method and origin keep the
                // values they had.
                s.SetDrawMode(SpriteDrawMode::Filled);
                s.SetFillAmount(0.3f);
            } },
        { "a property block", [&](Sprite& s) { s.SetPropertyBlock(effects); } },
        { "a flash", [](Sprite& s) { s.SetFlashBlend(0.5f); } },
        { "a colour while flashing",
            [](Sprite& s) {
                s.SetFlashBlend(0.5f);
                s.SetColor({ 0.2f, 0.9f, 0.4f, 0.5f });
            } },
        { "a flash over, then a colour",
            [](Sprite& s) {
                // The flash starts and ends before the colour is set, so the colour must reach the
                // copy by the path of a plain sprite again.
                s.SetFlashBlend(0.5f);
                s.SetFlashBlend(0);
                s.SetColor({ 0.2f, 0.9f, 0.4f, 0.5f });
            } },
        { "an outline", [](Sprite& s) { s.SetOutline(SpriteOutline { Color { 0, 0, 0, 0.8f }, 6 }); } },
        { "hidden", [](Sprite& s) { s.SetVisible(false); } },
        { "a clip", [](Sprite& s) { s.SetClip(Rect { 0, 0, 350, 520 }); } },
        { "no placing node", [](Sprite& s) { s.PlaceBy(nullptr); } },
        { "another placing node", [&](Sprite& s) { s.PlaceBy(placer); } },
        { "a layer", [](Sprite& s) { s.SetLayer(2); } },
        { "an order", [](Sprite& s) { s.SetOrder(-1); } },
    };
    Ref<Node> other = SceneManager::ActiveScene().CreateRoot("other");
    other->SetLocalPosition({ 700, 900, 0 });
    // A mirrored and uneven scale, so that changing the placing node alters the shape of the quad
    // as well as its place.
    other->SetLocalScale({ -1, 2, 1 });
    placer = other.Get();
    // Gives layer 2 a view of its own, so moving a sprite to that layer involves more than its
    // place in the draw order.
    renderer->SetLayerView(2, Affine2::Translation({ 5, 7 }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Made changed, made;
        {
            // The changed sprite sits between two others, so a change that spills into a
            // neighbour's copy or shifts the draw order is caught too. The block ends their lives
            // before the reference sprites are attached.
            auto before = Square(0, true), sprite = Square(1, true), after = Square(2, false);
            // The result is dropped on purpose: this frame has the sprite drawn once in its old
            // state, so that the change meets an existing copy.
            Frame();
            c.change(*sprite);
            changed = Frame();
        }
        {
            auto before = Square(0, true), sprite = Square(1, true, c.change), after = Square(2, false);
            made = Frame();
        }
        ExpectSame(changed, made);
    }
}

TEST_F(DrawnCopies, AFlashSteppedFrameByFrameDrawsAsTheLookGivenAtOnce)
{
    // A hit flash sets a block, steps its blend every frame, meets a glow and colour changes, and ends; each frame
    // draws as a sprite given that look at once. The steps take the sprite from plain to flashing and back, and
    // change the effects both while it stays plain and while it stays flashing.
    const Color red { 1, 0.1f, 0.2f, 1 }, recoloured { 0.3f, 0.8f, 0.1f, 0.6f }, again { 0.9f, 0.4f, 0.7f, 1 };
    // A value left out stays unset in the block, which is not the same input as a value of 0.
    const auto block = [](std::optional<Color> color, std::optional<float> blend, std::optional<float> glow = {}) {
        PropertyBlock made;
        if (color)
            made.SetColor(ShaderProperties::HitEffectColor(), *color);
        if (blend)
            made.SetFloat(ShaderProperties::HitEffectBlend(), *blend);
        if (glow)
            made.SetFloat(ShaderProperties::OverlayGlow(), *glow);
        return made;
    };
    struct Step {
        const char* name;
        std::function<void(Sprite&)> step;
        std::optional<Color> color; // the look at once: this colour, if any, then this block
        // The whole block expected after this step, not just what the step changed. Steps build on
        // one another, so inserting or moving one means checking the looks of those after it.
        PropertyBlock look;
    };
    // The table also pins the limits of the blend: 7 draws as 1, and -1 draws as no flash. A blend
    // of 0 keeps the glow set before it, and with no other effect left it draws as an empty block.
    const Step steps[] = {
        { "the colour, no blend yet", [&](Sprite& s) { s.SetPropertyBlock(block(red, 0)); }, {}, block(red, 0) },
        { "up a little", [](Sprite& s) { s.SetFlashBlend(0.25f); }, {}, block(red, 0.25f) },
        { "up more", [](Sprite& s) { s.SetFlashBlend(0.75f); }, {}, block(red, 0.75f) },
        { "a colour while flashing", [&](Sprite& s) { s.SetColor(recoloured); }, recoloured, block(red, 0.75f) },
        { "the top", [](Sprite& s) { s.SetFlashBlend(1); }, recoloured, block(red, 1) },
        { "past the top", [](Sprite& s) { s.SetFlashBlend(7); }, recoloured, block(red, 1) },
        { "down", [](Sprite& s) { s.SetFlashBlend(0.5f); }, recoloured, block(red, 0.5f) },
        { "a glow", [&](Sprite& s) { s.SetPropertyBlock(block(red, 0.5f, 2)); }, recoloured, block(red, 0.5f, 2) },
        { "off, the glow left", [](Sprite& s) { s.SetFlashBlend(0); }, recoloured, block(red, 0, 2) },
        { "no effects", [](Sprite& s) { s.SetPropertyBlock(PropertyBlock {}); }, recoloured, PropertyBlock {} },
        { "a colour while plain", [&](Sprite& s) { s.SetColor(again); }, again, PropertyBlock {} },
        { "a flash after it", [](Sprite& s) { s.SetFlashBlend(0.4f); }, again, block({}, 0.4f) },
        { "over", [](Sprite& s) { s.SetFlashBlend(0); }, again, PropertyBlock {} },
        { "over again", [](Sprite& s) { s.SetFlashBlend(-1); }, again, PropertyBlock {} },
    };
    std::vector<Made> stepped;
    {
        // One sprite lives through all the steps, so each frame depends on the steps before it.
        // The results are kept and compared only after these three are destroyed, since the
        // references use the same renderer.
        auto before = Square(0, true), sprite = Square(1, true), after = Square(2, false);
        Frame();
        for (const Step& step : steps) {
            step.step(*sprite);
            stepped.push_back(Frame());
        }
    }
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.name);
        // The reference sprite gets the colour and block before it is attached, with no
        // SetFlashBlend call. It is declared between the other two to keep the attach order of the
        // stepped run.
        auto before = Square(0, true), sprite = Square(1, true, [&](Sprite& s) {
            if (step.color)
                s.SetColor(*step.color);
            s.SetPropertyBlock(step.look);
        });
        auto after = Square(2, false);
        ExpectSame(stepped[i], Frame());
    }
}

TEST_F(DrawnCopies, DrawingFollowsThePlacingNodeAndTheShownAgain)
{
    auto sprite = Square(0, true);
    const Made first = Frame();
    // The node moves just before the sprite is hidden, and a frame passes while it is hidden. Once
    // shown again, the sprite must stand at the new place, not where it was last drawn.
    node->SetLocalPosition({ 320, 470, 0 });
    sprite->SetVisible(false);
    EXPECT_EQ(Frame().drawables, 0u);
    sprite->SetVisible(true);
    const Made moved = Frame();
    ASSERT_EQ(moved.vertices.size(), first.vertices.size());
    for (size_t i = 0; i < moved.vertices.size(); ++i) {
        // The node went from (300, 500) to (320, 470), so each vertex must shift by (20, -30). The
        // subtraction can round, hence the float comparison instead of exact equality.
        EXPECT_FLOAT_EQ(moved.vertices[i].x - first.vertices[i].x, 20);
        EXPECT_FLOAT_EQ(moved.vertices[i].y - first.vertices[i].y, -30);
    }
    // Detaching takes the sprite out of the frame but keeps its look and placing node: attached
    // again with nothing set anew, it must draw byte for byte as before.
    sprite->Detach();
    EXPECT_EQ(Frame().drawables, 0u);
    sprite->Attach(*renderer);
    ExpectSame(Frame(), moved);
}

TEST_F(DrawnCopies, CopiesFollowTheirSpritesWhenTheListClosesTheHolesOfDestroyedOnes)
{
    // A hundred sprites, three in four destroyed, then more attached: the list closes its holes and moves the copies
    // of those left, some of which change afterwards.
    Made changed, made;
    const auto recolour = [](Sprite& s) { s.SetColor({ 1, 1, 0, 0.75f }); };
    {
        std::vector<std::unique_ptr<Sprite>> sprites;
        for (int i = 0; i < 100; ++i)
            sprites.push_back(Square(i, i % 3 == 0));
        Frame();
        for (int i = 0; i < 100; ++i) {
            // Keeps the 25 sprites whose index is a multiple of 4. The others leave empty pointers
            // in the vector, so indices still match sprites.
            if (i % 4 != 0)
                sprites[size_t(i)].reset();
        }
        // A frame between the destroying and the attaching, so the list meets the holes before new
        // sprites arrive.
        Frame();
        for (int i = 100; i < 105; ++i)
            sprites.push_back(Square(i, i % 3 == 0));
        // Steps of 8 touch survivors only, as each multiple of 8 is one of 4, and reset pointers
        // are not dereferenced. Every second survivor changes, so a change written to a
        // neighbour's copy shows.
        for (int i = 0; i < 100; i += 8)
            recolour(*sprites[size_t(i)]);
        changed = Frame();
    }
    {
        std::vector<std::unique_ptr<Sprite>> sprites;
        for (int i = 0; i < 105; ++i) {
            // Makes just the survivors and the late five, in index order, which is also the order
            // they were attached in above. Index 104 is a multiple of 8 too, but was attached
            // after the recolouring loop's range, hence the test for below 100.
            if (i >= 100 || i % 4 == 0)
                sprites.push_back(Square(i, i % 3 == 0, i < 100 && i % 8 == 0 ? recolour : nullptr));
        }
        made = Frame();
    }
    // 25 survivors and 5 late ones. The fixed number keeps the comparison from passing on two
    // frames that lack the same sprites.
    EXPECT_EQ(changed.drawables, 30u);
    ExpectSame(changed, made);
}

} // namespace
} // namespace Engine::Testing
