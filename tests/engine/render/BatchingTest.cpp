#include "RenderFixture.h"
#include "engine/render/DimMask.h"
#include "engine/render/Line.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Trail.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace Engine;
using RenderTest::RenderFixture;

/// Sprites with and without colour effects, every kind of shape, all from one texture: what a battle frame holds
/// between two texture changes.
class Batching : public RenderFixture {
public:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Four by four texels of changing colour and straight alpha, filtered smoothly.
        std::vector<uint8_t> pixels(4 * 4 * 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                uint8_t* p = &pixels[size_t(y * 4 + x) * 4];
                p[0] = uint8_t(60 + x * 60);
                p[1] = uint8_t(200 - y * 50);
                p[2] = uint8_t(90 + (x + y) * 20);
                p[3] = uint8_t(255 - (x * y) * 20);
            }
        }
        frame = SpriteFrame::WholeTexture(
            Texture::FromPixels(4, 4, pixels, false, TextureFilter::Linear, TextureWrap::Clamp, "tiles"), 0.05f);
    }

    Sprite& Add(glm::vec2 at, float size, const Color& color = Color::White())
    {
        auto& sprite = *sprites.emplace_back(std::make_unique<Sprite>(*renderer));
        sprite.SetFrame(frame);
        sprite.SetSize(glm::vec2 { size, size });
        sprite.SetPosition(at);
        sprite.SetColor(color);
        return sprite;
    }
    static void Flash(Sprite& sprite, const Color& color, float blend, float glow = 0)
    {
        PropertyBlock block;
        block.SetColor(ShaderProperties::HitEffectColor(), color);
        block.SetFloat(ShaderProperties::HitEffectBlend(), blend);
        block.SetFloat(ShaderProperties::OverlayGlow(), glow);
        sprite.SetPropertyBlock(block);
    }

    /// Plain, tinted, additive, flashing, glowing and outlined sprites side by side, as hits flash in a wave.
    void FlashingField()
    {
        const Color tints[] = { Color::White(), Color { 1, 0.6f, 0.3f, 0.8f }, Color { 0.4f, 0.9f, 1, 1 } };
        for (int i = 0; i < 36; ++i) {
            const glm::vec2 at { 120 + float(i % 6) * 168, 300 + float(i / 6) * 260 };
            Sprite& sprite = Add(at, 150, tints[i % 3]);
            sprite.SetTransform(Affine2::Trs(at, float(i) * 7.5f, { 1, 1 }));
            switch (i % 6) {
            case 1:
                Flash(sprite, Color::White(), 1);
                break;
            case 2:
                Flash(sprite, Color { 1, 0.2f, 0.2f, 1 }, 0.5f);
                break;
            case 3:
                Flash(sprite, Color { 0.2f, 0.8f, 0.4f, 1 }, 0.3f + float(i) * 0.01f, 3.5f);
                break;
            case 4:
                Flash(sprite, Color::White(), 0, 2);
                break;
            case 5:
                sprite.SetAdditive(true);
                break;
            default:
                break;
            }
        }
        sprites[8]->SetOutline(SpriteOutline { Color { 1, 0.85f, 0.2f, 1 }, 12 });
        sprites[20]->SetOutline(SpriteOutline { Color { 0.3f, 0.6f, 1, 1 }, 6 });
    }

    /// A nine-slice, radial and linear fills, a line, a trail and particles, flashing and not, in turn.
    void Shapes()
    {
        Sprite& panel = Add({ 300, 400 }, 1);
        panel.SetDrawMode(SpriteDrawMode::Sliced);
        panel.SetBorders(SliceBorders { 40, 40, 40, 40 });
        panel.SetSize(glm::vec2 { 460, 300 });
        const float amounts[] = { 0.2f, 0.45f, 0.7f, 0.95f };
        for (int i = 0; i < 4; ++i) {
            Sprite& dial = Add({ 180 + float(i) * 240, 900 }, 200);
            dial.SetDrawMode(SpriteDrawMode::Filled);
            dial.SetFill(FillMethod::Radial360, FillOrigin(i), amounts[i], i % 2 == 0);
            if (i % 2 == 1)
                Flash(dial, Color { 1, 0.3f, 0.1f, 1 }, 0.6f);
        }
        Sprite& bar = Add({ 780, 400 }, 1);
        bar.SetSize(glm::vec2 { 400, 80 });
        bar.SetDrawMode(SpriteDrawMode::Filled);
        bar.SetFill(FillMethod::Horizontal, FillOrigin::Left, 0.65f);
        Flash(bar, Color::White(), 0.25f);

        line = std::make_unique<Line>(*renderer);
        line->SetFrame(frame);
        line->SetPoints({ 100, 1200 }, { 980, 1400 });
        line->SetWidth(30, 8);
        line->SetColors(Color::White(), Color { 0.5f, 1, 0.5f, 0.6f });

        trail = std::make_unique<Trail>(*renderer);
        trail->SetFrame(frame);
        trail->SetWidth(60, 10);
        trail->SetColors(Color::White(), Color { 1, 1, 1, 0.2f });
        trail->SetTime(1);
        for (int i = 0; i <= 12; ++i)
            trail->Update(0.03f, { 150.0f + float(i) * 60, 1600 + float(i % 3) * 40 });

        ParticleFamily family;
        family.name = "sparks";
        family.frame = frame;
        family.duration = 0.1f;
        family.burst = 24;
        family.maxParticles = 32;
        family.lifetimeMin = family.lifetimeMax = 1;
        family.spinMax = 90;
        family.sizeStart = 90;
        family.sizeEnd = 50;
        particles = std::make_unique<ParticleSystem>(family);
        particles->Attach(*renderer);
        particles->SetSeed(7);
        particles->SetPosition({ 540, 1750 });
        particles->Play();
        particles->Update(0.2f);

        Sprite& last = Add({ 900, 1750 }, 160);
        Flash(last, Color { 0.9f, 0.1f, 0.9f, 1 }, 0.8f, 1);
    }

    void Clear()
    {
        sprites.clear();
        line.reset();
        trail.reset();
        particles.reset();
    }

    /// FNV-1a over the frame's pixels.
    uint64_t Digest() const
    {
        uint64_t hash = 0xcbf29ce484222325ull;
        for (uint8_t byte : image.pixels)
            hash = (hash ^ byte) * 0x100000001b3ull;
        return hash;
    }

    std::shared_ptr<SpriteFrame> frame;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::unique_ptr<Line> line;
    std::unique_ptr<Trail> trail;
    std::unique_ptr<ParticleSystem> particles;
};

TEST_F(Batching, PlainAndEffectSpritesAndEveryShapeOfOneTextureDrawInOneCall)
{
    FlashingField();
    Shapes();
    Frame();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1u);

    // Another texture of its own between them shares the call; a page of the shared atlas between them is drawn by
    // a call of its own; a clip starts another.
    Sprite& other = *sprites.emplace_back(std::make_unique<Sprite>(*renderer));
    other.SetFrame(SpriteFrame::WholeTexture(Texture::FromPixels(4, 4, std::vector<uint8_t>(64, 255), true), 0.05f));
    other.SetOrder(0);
    sprites[4]->SetOrder(1);
    Frame();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1u);
    other.SetFrame(renderer->WhiteFrame());
    Frame();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 3u);
    other.SetVisible(false);
    sprites[4]->SetClip(Rect { 0, 0, 540, 960 });
    Frame();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2u);
}

// Textures taking turns in the draw order, as the pages of a crowded battle do, draw in one call as long as it can
// sample them all, and overlap in the draw order exactly.
TEST_F(Batching, TexturesTakingTurnsShareACallUpToItsTexturesAndKeepTheDrawOrder)
{
    struct Case {
        int textures;
        uint32_t drawCalls;
    };
    for (const Case c : { Case { 2, 1 }, Case { int(DrawCommand::MaxTextures), 1 },
             Case { int(DrawCommand::MaxTextures) + 1, 2 } }) {
        SCOPED_TRACE(c.textures);
        Clear();
        std::vector<Color> colors;
        for (int t = 0; t < c.textures; ++t) {
            const Color color { float(t % 3 + 1) / 3, float(t / 3 % 3 + 1) / 3, float(t % 2), 1 };
            std::vector<uint8_t> pixels(4 * 4 * 4);
            Batcher::PackColor(pixels.data(), color, false);
            for (size_t i = 4; i < pixels.size(); i += 4)
                std::copy_n(pixels.data(), 4, pixels.data() + i);
            frame = SpriteFrame::WholeTexture(Texture::FromPixels(4, 4, pixels, true), 0.05f);
            colors.push_back(color);
            // Each covers part of the one before, and the textures come round twice.
            Add({ 100 + float(t) * 50, 600 }, 80);
            Add({ 100 + float(t) * 50, 1200 }, 80);
        }
        Frame();
        EXPECT_EQ(renderer->LastFrame().drawCalls, c.drawCalls);
        // Where two overlap, the later one shows.
        for (int t = 0; t < c.textures; ++t) {
            const auto& color = colors[size_t(std::min(t + 1, c.textures - 1))];
            const int r = int(color.r * 255 + 0.5f), g = int(color.g * 255 + 0.5f), b = int(color.b * 255 + 0.5f);
            EXPECT_RGB(At(120 + float(t) * 50, 600), r, g, b);
            EXPECT_RGB(At(120 + float(t) * 50, 1200), r, g, b);
        }
    }
}

// The pixels of these scenes as the renderer drew them with one shader program for each kind of effect and an
// index buffer for shapes other than quads; folding them together must not change a single one.
TEST_F(Batching, DrawsTheSamePixelsAsSeparateEffectDrawsDid)
{
    struct Case {
        const char* name;
        void (Batching::*build)();
        uint64_t digest;
    };
    const Case cases[] = {
        { "flashing field", &Batching::FlashingField, 0x4c7411c0e98a7cb8ull },
        { "shapes", &Batching::Shapes, 0x8d182344f9af9df7ull },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        (this->*c.build)();
        Frame();
        Keep(std::string("batching-") + c.name);
        EXPECT_EQ(Digest(), c.digest);
    }

    // A dimming mask between sprites, with its own program.
    Clear();
    FlashingField();
    DimMask mask(*renderer);
    mask.Properties().SetColor(ShaderProperties::FadeColor(), Color { 0.1f, 0, 0.2f, 0.6f });
    mask.Properties().SetVector(ShaderProperties::Size(), { 0.5f, 0.3f, 0, 0 });
    mask.Properties().SetFloat(ShaderProperties::Roundness(), 0.4f);
    Sprite& above = Add({ 540, 960 }, 300);
    Flash(above, Color::White(), 0.5f, 1);
    Frame();
    Keep("batching-masked");
    EXPECT_EQ(Digest(), 0xb77da859443ca216ull);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 3u);
}

// A colour reaches the vertices premultiplied, each channel clamped to 0..1 and rounded to the nearest of 256 steps;
// what lies outside, alpha too, is clamped first, a channel that is not a number packs as 0, and an additive colour
// has no alpha.
TEST(ColorPacking, ClampsPremultipliesAndRoundsEachChannel)
{
    struct Case {
        Color color;
        bool additive;
        std::array<int, 4> bytes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        { { 1, 0.5f, 0.25f, 1 }, false, { 255, 128, 64, 255 } },
        { { 1, 1, 1, 0.5f }, false, { 128, 128, 128, 128 } },
        { { 0.5f, 0.2f, 1, 0.4f }, false, { 51, 20, 102, 102 } },
        { { 1.6f / 255, 1.4f / 255, 0, 1 }, false, { 2, 1, 0, 255 } },
        { { -1, 2, 0.5f, 1 }, false, { 0, 255, 128, 255 } },
        { { 0.5f, 0.5f, 0.5f, 3 }, false, { 128, 128, 128, 255 } },
        { { 1, 1, 1, -0.5f }, false, { 0, 0, 0, 0 } },
        { { nan, 1, 1, 1 }, false, { 0, 255, 255, 255 } },
        { { 1, 1, 1, nan }, false, { 0, 0, 0, 0 } },
        { { 1, 0.5f, 0, 0.5f }, true, { 128, 64, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.color.r << " " << c.color.g << " " << c.color.b << " " << c.color.a);
        uint8_t packed[4];
        Batcher::PackColor(packed, c.color, c.additive);
        EXPECT_EQ((std::array<int, 4> { packed[0], packed[1], packed[2], packed[3] }), c.bytes);
    }
}

} // namespace
