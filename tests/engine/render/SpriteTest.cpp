#include "engine/render/Sprite.h"

#include "RenderFixture.h"
#include "engine/render/DimMask.h"
#include "engine/render/DrawList.h"
#include "engine/render/Line.h"
#include "engine/render/Trail.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace {

using namespace Engine;
using RenderTest::RenderFixture;

class SpriteRendering : public RenderFixture {
protected:
    /// A square of solid colour, 200 units wide unless told otherwise, centred at a point.
    std::unique_ptr<Sprite> Square(glm::vec2 center, const Color& color, float size = 200)
    {
        auto sprite = std::make_unique<Sprite>(*renderer);
        sprite->SetFrame(renderer->WhiteFrame());
        sprite->SetSize(glm::vec2 { size, size });
        sprite->SetPosition(center);
        sprite->SetColor(color);
        return sprite;
    }
};

TEST_F(SpriteRendering, SortsByLayerThenOrderThenAttachOrder)
{
    struct Case {
        const char* name;
        int redLayer, redOrder, blueLayer, blueOrder;
        bool redFirst; // attached first
        bool redOnTop;
    };
    const Case cases[] = {
        { "higher layer wins over order", 1, -5, 0, 9, true, true },
        { "higher order wins within a layer", 0, 3, 0, 2, true, true },
        { "lower order loses", 0, 1, 0, 2, false, false },
        { "equal keys keep attach order", 0, 0, 0, 0, true, false },
        { "equal keys keep attach order, swapped", 0, 0, 0, 0, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Sprite> red, blue;
        if (c.redFirst) {
            red = Square({ 540, 960 }, Color { 1, 0, 0, 1 });
            blue = Square({ 540, 960 }, Color { 0, 0, 1, 1 });
        } else {
            blue = Square({ 540, 960 }, Color { 0, 0, 1, 1 });
            red = Square({ 540, 960 }, Color { 1, 0, 0, 1 });
        }
        red->SetLayer(c.redLayer);
        red->SetOrder(c.redOrder);
        blue->SetLayer(c.blueLayer);
        blue->SetOrder(c.blueOrder);
        Frame();
        if (c.redOnTop)
            EXPECT_RGB(At(540, 960), 255, 0, 0);
        else
            EXPECT_RGB(At(540, 960), 0, 0, 255);
    }
}

TEST_F(SpriteRendering, ReordersWhenAnOrderChangesAndForgetsDestroyedSprites)
{
    auto red = Square({ 540, 960 }, Color { 1, 0, 0, 1 });
    auto blue = Square({ 540, 960 }, Color { 0, 0, 1, 1 });
    Frame();
    EXPECT_RGB(At(540, 960), 0, 0, 255);
    red->SetOrder(1);
    Frame();
    EXPECT_RGB(At(540, 960), 255, 0, 0);
    red.reset();
    Frame();
    EXPECT_RGB(At(540, 960), 0, 0, 255);
    blue->SetVisible(false);
    Frame();
    EXPECT_RGB(At(540, 960), 0, 0, 0);
    EXPECT_EQ(renderer->LastFrame().drawables, 0u);
}

TEST_F(SpriteRendering, SortingGroupsKeepTheirMembersTogether)
{
    // Two characters of parts: the one in front wins with all its parts, whatever the parts' own orders.
    SortingGroup back, front;
    back.SetOrder(0);
    front.SetOrder(1);
    auto backTop = Square({ 540, 960 }, Color { 1, 0, 0, 1 });
    backTop->SetSortingGroup(back);
    backTop->SetOrder(100);
    auto frontLow = Square({ 540, 960 }, Color { 0, 0, 1, 1 }, 100);
    frontLow->SetSortingGroup(front);
    frontLow->SetOrder(-100);
    auto frontHigh = Square({ 540, 960 }, Color { 0, 1, 0, 1 }, 50);
    frontHigh->SetSortingGroup(front);
    Frame();
    EXPECT_RGB(At(540, 960), 0, 255, 0); // the front group's higher part
    EXPECT_RGB(At(540 + 40, 960), 0, 0, 255); // the front group's lower part, over the back group
    EXPECT_RGB(At(540 + 80, 960), 255, 0, 0);

    back.SetOrder(2);
    Frame();
    EXPECT_RGB(At(540, 960), 255, 0, 0);
    backTop->ClearSortingGroup(); // order 100 on its own still wins over a group at 1
    back.SetOrder(-5);
    Frame();
    EXPECT_RGB(At(540, 960), 255, 0, 0);
}

TEST_F(SpriteRendering, ARepeatingUvRectTilesTheTexture)
{
    const uint8_t pixels[8] = { 255, 0, 0, 255, 0, 0, 255, 255 }; // red | blue
    auto frame = SpriteFrame::WholeTexture(
        Texture::FromPixels(2, 1, pixels, false, TextureFilter::Nearest, TextureWrap::Repeat, "tiles"));
    Sprite sprite(*renderer);
    sprite.SetFrame(frame);
    sprite.SetSize(glm::vec2 { 800, 100 });
    sprite.SetPosition({ 540, 960 });
    sprite.SetUvRect(Rect { 0, 0, 2, 1 });
    Frame();
    const float quarters[4] = { 140 + 100, 140 + 300, 140 + 500, 140 + 700 };
    EXPECT_RGB(At(quarters[0], 960), 255, 0, 0);
    EXPECT_RGB(At(quarters[1], 960), 0, 0, 255);
    EXPECT_RGB(At(quarters[2], 960), 255, 0, 0);
    EXPECT_RGB(At(quarters[3], 960), 0, 0, 255);
}

TEST_F(SpriteRendering, TintsBlendsAndFlashes)
{
    auto half = Square({ 300, 960 }, Color { 1, 1, 1, 0.5f });
    auto flashed = Square({ 780, 960 }, Color { 0, 0, 1, 1 });
    PropertyBlock block;
    block.SetColor(ShaderProperties::HitEffectColor(), Color { 1, 0, 0, 1 });
    block.SetFloat(ShaderProperties::HitEffectBlend(), 1);
    flashed->SetPropertyBlock(block);
    Frame();
    EXPECT_RGB(At(300, 960), 128, 128, 128);
    EXPECT_RGB(At(780, 960), 255, 0, 0);

    block.SetFloat(ShaderProperties::HitEffectBlend(), 0.5f);
    flashed->SetPropertyBlock(block);
    Frame();
    EXPECT_RGB(At(780, 960), 128, 0, 128);

    // The blend set alone keeps the block's colour and reads back with it; it is clamped as the block's is.
    for (const auto& [blend, red, blue] : { std::tuple { 1.0f, 255, 0 }, { 0.0f, 0, 255 }, { 7.0f, 255, 0 } }) {
        SCOPED_TRACE(blend);
        flashed->SetFlashBlend(blend);
        Frame();
        EXPECT_RGB(At(780, 960), red, 0, blue);
        PropertyBlock stepped;
        flashed->GetPropertyBlock(stepped);
        EXPECT_FLOAT_EQ(stepped.GetFloat(ShaderProperties::HitEffectBlend()), blend);
        EXPECT_EQ(stepped.GetColor(ShaderProperties::HitEffectColor()), (Color { 1, 0, 0, 1 }));
    }
    flashed->SetFlashBlend(0);
    EXPECT_TRUE(flashed->Effects().IsNone());

    // The glow lightens; another sprite's look is untouched by this one's block. A whole block set after a stepped
    // blend replaces it, blend and all.
    flashed->SetFlashBlend(0.5f);
    PropertyBlock glow;
    glow.SetFloat(ShaderProperties::OverlayGlow(), 2);
    flashed->SetPropertyBlock(glow);
    Frame();
    EXPECT_RGB(At(780, 960), 77, 77, 255);
    EXPECT_RGB(At(300, 960), 128, 128, 128);
    PropertyBlock readBack;
    flashed->GetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(readBack.GetFloat(ShaderProperties::OverlayGlow()), 2);
    EXPECT_FALSE(readBack.Find(ShaderProperties::HitEffectBlend()));
}

TEST_F(SpriteRendering, NineSliceKeepsBordersAndStretchesTheMiddle)
{
    // A 3 × 3 texture: a red ring around a green centre, borders of one texel (10 units).
    std::vector<uint8_t> pixels(9 * 4, 255);
    for (int i = 0; i < 9; ++i) {
        pixels[i * 4 + 0] = i == 4 ? 0 : 255;
        pixels[i * 4 + 1] = i == 4 ? 255 : 0;
        pixels[i * 4 + 2] = 0;
    }
    auto frame
        = SpriteFrame::WholeTexture(Texture::FromPixels(3, 3, pixels, false, TextureFilter::Nearest), 0.1f, "ring");
    frame->borders = { 10, 10, 10, 10 };
    Sprite sprite(*renderer);
    sprite.SetFrame(frame);
    sprite.SetDrawMode(SpriteDrawMode::Sliced);
    sprite.SetSize(glm::vec2 { 600, 400 });
    sprite.SetPosition({ 540, 960 });
    Frame();
    EXPECT_RGB(At(540, 960), 0, 255, 0); // the middle stretches
    EXPECT_RGB(At(540 - 300 + 5, 960), 255, 0, 0); // the border stays 10 units
    EXPECT_RGB(At(540 - 300 + 16, 960), 0, 255, 0);
    EXPECT_RGB(At(540, 960 + 200 - 5), 255, 0, 0);

    // Borders that do not fit shrink together instead of overlapping.
    sprite.SetSize(glm::vec2 { 10, 10 });
    Frame();
    EXPECT_RGB(At(540 - 3, 960), 255, 0, 0);
    EXPECT_RGB(At(540 - 12, 960), 0, 0, 0);
}

TEST_F(SpriteRendering, FillsLinearlyAndRadially)
{
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        float amount;
        bool clockwise;
        // Filled or not at the four quadrants: upper right, upper left, lower left, lower right.
        bool quadrants[4];
    };
    const Case cases[] = {
        { "half from the left", FillMethod::Horizontal, FillOrigin::Left, 0.5f, true, { false, true, true, false } },
        { "half from the right", FillMethod::Horizontal, FillOrigin::Right, 0.5f, true, { true, false, false, true } },
        { "half from the bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, true, { false, false, true, true } },
        { "quarter clockwise from the top", FillMethod::Radial360, FillOrigin::Top, 0.25f, true,
            { true, false, false, false } },
        { "quarter counter-clockwise from the top", FillMethod::Radial360, FillOrigin::Top, 0.25f, false,
            { false, true, false, false } },
        { "three quarters clockwise from the top", FillMethod::Radial360, FillOrigin::Top, 0.75f, true,
            { true, false, true, true } },
        { "nothing", FillMethod::Radial360, FillOrigin::Top, 0, true, { false, false, false, false } },
        { "all", FillMethod::Radial360, FillOrigin::Top, 1, true, { true, true, true, true } },
    };
    auto sprite = Square({ 540, 960 }, Color::White(), 400);
    sprite->SetDrawMode(SpriteDrawMode::Filled);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->SetFill(c.method, c.origin, c.amount, c.clockwise);
        Frame();
        const glm::vec2 points[4] = { { 640, 1060 }, { 440, 1060 }, { 440, 860 }, { 640, 860 } };
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE(q);
            const int expected = c.quadrants[q] ? 255 : 0;
            EXPECT_RGB(At(points[q].x, points[q].y), expected, expected, expected);
        }
    }
}

TEST_F(SpriteRendering, ClipsToTheIntersectionOfNestedRectangles)
{
    auto sprite = Square({ 540, 960 }, Color { 0, 1, 0, 1 }, 800);
    const Rect outer { 200, 600, 500, 700 }; // x 200..700, y 600..1300
    const Rect inner { 400, 300, 600, 500 }; // x 400..1000, y 300..800
    sprite->SetClip(Intersect(outer, inner)); // x 400..700, y 600..800
    Frame();
    EXPECT_RGB(At(550, 700), 0, 255, 0);
    EXPECT_RGB(At(300, 700), 0, 0, 0); // inside the outer only
    EXPECT_RGB(At(800, 700), 0, 0, 0); // inside the inner only
    EXPECT_RGB(At(550, 900), 0, 0, 0);
    // An empty intersection draws nothing, and costs no draw call.
    sprite->SetClip(Intersect(Rect { 0, 0, 10, 10 }, Rect { 20, 20, 10, 10 }));
    Frame();
    EXPECT_RGB(At(540, 960), 0, 0, 0);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 0u);
}

TEST_F(SpriteRendering, BatchesUntilTheOrderNeedsAnotherState)
{
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < 50; ++i)
        sprites.push_back(Square({ 100.0f + float(i) * 10, 500 }, Color::White(), 8));
    Frame();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1u);
    EXPECT_EQ(renderer->LastFrame().vertices, 200u);
    sprites[10]->SetClip(Rect { 0, 0, 2000, 2000 });
    Frame();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 3u);
    // A mask between sprites of one texture is a call of its own, and those after it start another: drawn into the
    // mask's call, they would be dimmed with everything below.
    sprites[10]->SetClip(std::nullopt);
    DimMask mask(*renderer);
    mask.Properties().SetVector(ShaderProperties::Size(), { 0, 0, 0, 0 });
    mask.SetOrder(1);
    for (size_t i = 25; i < sprites.size(); ++i)
        sprites[i]->SetOrder(2);
    Frame();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 3u);
    EXPECT_RGB(At(150, 500), 77, 77, 77);
    EXPECT_RGB(At(400, 500), 255, 255, 255);
}

TEST_F(SpriteRendering, DrawsAnOutlineAroundTheShape)
{
    auto sprite = Square({ 540, 960 }, Color::White(), 200);
    sprite->SetOutline(SpriteOutline { Color { 1, 0, 0, 1 }, 20 });
    Frame();
    EXPECT_RGB(At(540, 960), 255, 255, 255);
    EXPECT_RGB(At(540 + 100 + 10, 960), 255, 0, 0);
    EXPECT_RGB(At(540, 960 - 110), 255, 0, 0);
    EXPECT_RGB(At(540 + 100 + 30, 960), 0, 0, 0);
}

TEST_F(SpriteRendering, LaterChangesOfTintBlendOutlineAndEffectsShowInTheNextFrame)
{
    auto below = Square({ 540, 960 }, Color { 1, 0, 0, 1 }, 400);
    auto sprite = Square({ 540, 960 }, Color { 0, 1, 0, 1 });
    Frame();
    EXPECT_RGB(At(540, 960), 0, 255, 0);

    // A tint given after the blend keeps it, and the other way round.
    sprite->SetAdditive(true);
    sprite->SetColor(Color { 0, 0, 1, 1 });
    Frame();
    EXPECT_RGB(At(540, 960), 255, 0, 255);
    sprite->SetAdditive(false);
    Frame();
    EXPECT_RGB(At(540, 960), 0, 0, 255);

    PropertyBlock flash;
    flash.SetColor(ShaderProperties::HitEffectColor(), Color { 0, 1, 0, 1 });
    flash.SetFloat(ShaderProperties::HitEffectBlend(), 1);
    sprite->SetPropertyBlock(flash);
    Frame();
    EXPECT_RGB(At(540, 960), 0, 255, 0);
    sprite->SetPropertyBlock(PropertyBlock {});
    Frame();
    EXPECT_RGB(At(540, 960), 0, 0, 255);

    // A colour set while the sprite draws from its plain line alone is the whole look's too, once an outline has it
    // drawn from that.
    sprite->SetColor(Color { 0, 1, 1, 1 });
    Frame();
    EXPECT_RGB(At(540, 960), 0, 255, 255);
    const glm::vec2 ring { 540 + 100 + 10, 960 };
    sprite->SetOutline(SpriteOutline { Color { 1, 1, 1, 1 }, 20 });
    Frame();
    EXPECT_RGB(At(540, 960), 0, 255, 255);
    EXPECT_RGB(At(ring.x, ring.y), 255, 255, 255);
    for (const auto& gone : { std::optional<SpriteOutline> {}, std::optional { SpriteOutline { Color::White(), 0 } },
             std::optional { SpriteOutline { Color::Clear(), 20 } } }) {
        sprite->SetOutline(gone);
        Frame();
        EXPECT_RGB(At(ring.x, ring.y), 255, 0, 0);
    }
}

TEST_F(SpriteRendering, StretchesARunTimeTwoPixelGradientSmoothly)
{
    // White fading to clear, as the soft edge of a dimmed overlay.
    const uint8_t pixels[8] = { 255, 255, 255, 255, 255, 255, 255, 0 };
    auto texture = Texture::FromPixels(2, 1, pixels, false, TextureFilter::Linear, TextureWrap::Clamp, "fade");
    auto frame = SpriteFrame::WholeTexture(texture);
    EXPECT_EQ(frame->size, glm::vec2(2, 1));
    Sprite sprite(*renderer);
    sprite.SetFrame(frame);
    sprite.SetSize(glm::vec2 { 800, 200 });
    sprite.SetPosition({ 540, 960 });
    Frame();
    // Texel centres at a quarter and three quarters; clamped beyond them.
    EXPECT_RGB(At(540 - 350, 960), 255, 255, 255);
    EXPECT_RGB(At(540, 960), 128, 128, 128);
    EXPECT_RGB(At(540 + 350, 960), 0, 0, 0);
    const int quarterBetween = At(540 - 100, 960)[0];
    EXPECT_GT(quarterBetween, 160);
    EXPECT_LT(quarterBetween, 220);
}

TEST_F(SpriteRendering, DrawsLinesBetweenTwoPoints)
{
    Line line(*renderer);
    line.SetPoints({ 100, 100 }, { 900, 900 });
    line.SetWidth(20, 20);
    line.SetColors(Color { 1, 1, 0, 1 }, Color { 1, 1, 0, 1 });
    Frame();
    EXPECT_RGB(At(500, 500), 255, 255, 0);
    EXPECT_RGB(At(520, 480), 0, 0, 0);
    EXPECT_RGB(At(950, 950), 0, 0, 0);
}

TEST_F(SpriteRendering, TrailsFollowTheHeadAgeOutAndClear)
{
    Trail trail(*renderer);
    trail.SetWidth(40, 40);
    trail.SetColors(Color::White(), Color::White());
    trail.SetTime(1);
    for (int i = 0; i <= 10; ++i)
        trail.Update(0.02f, { 200.0f + float(i) * 60, 960 });
    Frame();
    EXPECT_RGB(At(500, 960), 255, 255, 255);
    EXPECT_RGB(At(500, 1010), 0, 0, 0);

    // Points older than the trail's time are gone.
    trail.SetEmitting(false);
    trail.Update(2, { 800, 960 });
    EXPECT_EQ(trail.PointCount(), 0u);
    Frame();
    EXPECT_RGB(At(500, 960), 0, 0, 0);

    // A pooled projectile moved far away draws no streak after Clear.
    trail.SetEmitting(true);
    trail.Update(0.02f, { 200, 300 });
    trail.Clear();
    trail.Update(0.02f, { 900, 300 });
    Frame();
    EXPECT_RGB(At(550, 300), 0, 0, 0);
}

/// Points age out oldest first, whether the trail is drawn or only counted, and a shorter time drops those it
/// outlived.
TEST(TrailPoints, AgeOutOldestFirstAndAShorterTimeDropsTheOutlived)
{
    Trail trail;
    trail.SetTime(1);
    for (int i = 0; i < 4; ++i)
        trail.Update(0.25f, { float(i) * 60, 0 }); // made at 0, 0.25, 0.5 and 0.75 s
    EXPECT_EQ(trail.PointCount(), 4u);
    trail.Update(0.5f, { 180, 0 }); // at 1.25 s the first two are 1.25 and 1 s old
    EXPECT_EQ(trail.PointCount(), 2u);
    trail.SetTime(0.6f);
    trail.SetTime(1);
    EXPECT_EQ(trail.PointCount(), 1u) << "the point 0.75 s old stays gone";
    trail.SetEmitting(false);
    trail.Update(0.5f, { 180, 0 });
    EXPECT_EQ(trail.PointCount(), 0u);
    trail.SetEmitting(true);
    trail.Update(0.1f, { 500, 0 });
    EXPECT_EQ(trail.PointCount(), 1u);
}

TEST_F(SpriteRendering, DimsAllButARoundedHole)
{
    auto back = Square({ 540, 960 }, Color::White(), 2000);
    DimMask mask(*renderer);
    auto& properties = mask.Properties();
    properties.SetColor(ShaderProperties::FadeColor(), Color { 0, 0, 0, 0.5f });
    properties.SetVector(ShaderProperties::Center(), { 0.5f, 0.5f, 0, 0 });
    properties.SetVector(ShaderProperties::Size(), { 0.5f, 0.25f, 0, 0 }); // 540 × 480 units
    properties.SetFloat(ShaderProperties::Roundness(), 1);
    Frame();
    EXPECT_RGB(At(540, 960), 255, 255, 255);
    EXPECT_RGB(At(100, 100), 128, 128, 128);
    EXPECT_RGB(At(540 + 260, 960 + 230), 128, 128, 128); // the rounded corner is dimmed
    EXPECT_RGB(At(540 + 200, 960), 255, 255, 255);

    properties.SetVector(ShaderProperties::Size(), { 0, 0, 0, 0 });
    Frame();
    EXPECT_RGB(At(540, 960), 128, 128, 128);
    properties.SetVector(ShaderProperties::Size(), { 2, 2, 0, 0 });
    Frame();
    EXPECT_RGB(At(5, 5), 255, 255, 255);
    EXPECT_RGB(At(1075, 1915), 255, 255, 255);
}

TEST_F(SpriteRendering, LayerViewsPlaceAWorldLayer)
{
    // A camera: world units of 100 canvas units, origin at the canvas centre.
    renderer->SetLayerView(-1, Affine2::Translation({ 540, 960 }) * Affine2::Scale({ 100, 100 }));
    auto world = Square({ 2, 1 }, Color { 0, 1, 0, 1 }, 1);
    world->SetLayer(-1);
    Frame();
    EXPECT_RGB(At(740, 1060), 0, 255, 0);
    EXPECT_RGB(At(540, 960), 0, 0, 0);
    EXPECT_FLOAT_EQ(world->Bounds().width, 1);
}

} // namespace

TEST(DrawListSlots, HolesCloseWhileNothingIsDrawn)
{
    // Drawables attached and detached again and again, with no frame drawn in between (a game off screen or in the
    // background), leave the list no longer than about twice what is attached.
    Engine::DrawList list;
    std::vector<std::unique_ptr<Sprite>> kept(10);
    for (auto& sprite : kept) {
        sprite = std::make_unique<Sprite>();
        list.Add(*sprite);
    }
    for (int round = 0; round < 10000; ++round) {
        Sprite passing;
        list.Add(passing);
        list.Remove(passing);
    }
    EXPECT_EQ(list.Count(), 10u);
    EXPECT_LE(list.SlotCount(), 64u);
    // The attach order survives the closing of holes.
    const std::vector<Drawable*>& sorted = list.Sorted();
    ASSERT_EQ(sorted.size(), 10u);
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(sorted[i], kept[i].get());
}

TEST(DrawListOrder, StaysExactWhetherAFewOrAllDrawablesMoveBetweenSorts)
{
    // Three sorting groups made first, so that their creation comes before every attach.
    Engine::SortingGroup groups[3];
    struct Item {
        std::unique_ptr<Sprite> sprite;
        int group; // -1 for none
        uint64_t attached;
    };
    const auto list = std::make_shared<Engine::DrawList>();
    std::vector<Item> items;
    uint64_t attaches = 3;
    const auto attach = [&](Item& item, int group) {
        item.sprite = std::make_unique<Sprite>();
        item.group = group;
        if (group >= 0)
            item.sprite->SetSortingGroup(groups[group]);
        Engine::DrawList::Attach(list, *item.sprite);
        item.attached = attaches++;
    };
    for (int i = 0; i < 300; ++i)
        attach(items.emplace_back(), i % 7 == 0 ? i % 3 : -1);

    // What the order must be: by layer, then order (a group's, then its own inside it), then creation.
    const auto expected = [&] {
        using Key = std::tuple<int, int, uint64_t, int, uint64_t>;
        std::vector<std::pair<Key, Drawable*>> keyed;
        for (const Item& item : items) {
            const Sprite& s = *item.sprite;
            keyed.emplace_back(item.group >= 0
                    ? Key { s.Layer(), groups[item.group].Order(), uint64_t(item.group), s.Order(), item.attached }
                    : Key { s.Layer(), s.Order(), item.attached, 0, item.attached },
                item.sprite.get());
        }
        std::sort(keyed.begin(), keyed.end());
        std::vector<Drawable*> order;
        for (const auto& [key, drawable] : keyed)
            order.push_back(drawable);
        return order;
    };

    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // A few moves most frames (units walking past each other), now and then all of them; keys below zero too.
        const int moves = round % 6 == 0 ? 300 : 4;
        for (int m = 0; m < moves; ++m)
            items[random() % items.size()].sprite->SetOrder(int(random() % 40) - 20);
        if (round % 5 == 0)
            items[random() % items.size()].sprite->SetLayer(int(random() % 3) - 1);
        if (round % 4 == 0) {
            Item& replaced = items[random() % items.size()];
            replaced.sprite->Detach();
            attach(replaced, -1);
        }
        if (round % 20 == 13) {
            // More leave and come back than stay attached, so that the holes close between two sorts.
            for (int k = 0; k < 320; ++k) {
                Item& replaced = items[random() % items.size()];
                replaced.sprite->Detach();
                attach(replaced, -1);
            }
        }
        if (round % 10 == 0)
            groups[round / 10 % 3].SetOrder(int(random() % 40) - 20);
        if (round % 7 == 0) {
            // An attached drawable joins a group, or leaves its own.
            Item& regrouped = items[random() % items.size()];
            regrouped.group = regrouped.group >= 0 ? -1 : int(random() % 3);
            if (regrouped.group >= 0)
                regrouped.sprite->SetSortingGroup(groups[regrouped.group]);
            else
                regrouped.sprite->ClearSortingGroup();
        }
        // The renderer reads the slots' order alone, and the drawables' order is made from it only when asked for:
        // every other round reads the slots, so that the next reads drawables after two mends of the order.
        if (round % 2 == 0) {
            const std::vector<Drawable*> wanted = expected();
            std::vector<const Drawable*> drawn;
            for (const uint32_t slot : list->SortedSlots())
                drawn.push_back(list->DrawnRestAt(slot).drawable);
            EXPECT_EQ(drawn, std::vector<const Drawable*>(wanted.begin(), wanted.end()));
        } else {
            EXPECT_EQ(list->Sorted(), expected());
        }
    }
}
