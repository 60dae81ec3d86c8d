/*
 * Builds one crowded scene from the game's sprites, renders it, and checks a few pixels of it. The
 * sprites, line, trail and particle systems are locals tied to the fixture's renderer, so they
 * must stay alive until the last Frame call. The first picture is taken before the dimming mask
 * exists; the second draws the same scene with the mask over it. Moving an object may therefore
 * break a colour check further down that reads its position.
 */
#include "RenderFixture.h"
#include "engine/render/DimMask.h"
#include "engine/render/Line.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Trail.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

class Showcase : public RenderTest::RenderFixture { };

// Everything the renderer offers on one screen, drawn from the game's own sprites; set MORVANE_PICTURES to a folder
// to keep the picture.
TEST_F(Showcase, DrawsEveryKindOfDrawableTogether)
{
    renderer->SetClearColor(Color::FromHex(0x3d3273));
    SpriteAtlas atlas(RenderTest::SourceDir() / "content" / "sprites", window->Scale());
    const auto panel = atlas.Find("ui/panels/violet");
    const auto gem = atlas.Find("common/crystal");
    // Stops the test here if a sprite failed to load, since the scene and its colour checks rest
    // on these frames.
    ASSERT_TRUE(atlas.Errors().empty());

    // A nine-slice frame with a clipped list inside it.
    Sprite frame(*renderer);
    frame.SetFrame(panel);
    frame.SetDrawMode(SpriteDrawMode::Sliced);
    frame.SetSize(glm::vec2 { 900, 700 });
    frame.SetPosition({ 540, 1450 });
    // The clip lies 40 units inside the panel, which spans 90 to 990 across and 1100 to 1800 up.
    // Rows are 170 apart and 150 tall: the first reaches 1775 and is cut at 1760, the fourth is
    // cut at 1140, and the fifth, from 945 to 1095, falls wholly outside.
    const Rect listClip { 130, 1140, 820, 620 };
    std::vector<std::unique_ptr<Sprite>> rows;
    for (int i = 0; i < 5; ++i) {
        auto row = std::make_unique<Sprite>(*renderer);
        row->SetFrame(panel);
        row->SetDrawMode(SpriteDrawMode::Sliced);
        row->SetSize(glm::vec2 { 780, 150 });
        row->SetPosition({ 540, 1700 - float(i) * 170 });
        row->SetColor(i % 2 ? Color::White() : Color::FromHex(0xd8d0ff));
        row->SetOrder(1);
        row->SetClip(Intersect(listClip, Rect { 0, 0, 1080, 1920 }));
        rows.push_back(std::move(row));
    }

    // Gems: plain, tinted, flashed, glowing, outlined, and radial and linear fills.
    std::vector<std::unique_ptr<Sprite>> gems;
    // The sprites are held by pointer, so a returned reference stays good when later gems make the
    // vector grow.
    auto addGem = [&](glm::vec2 at) -> Sprite& {
        gems.push_back(std::make_unique<Sprite>(*renderer));
        gems.back()->SetFrame(gem);
        gems.back()->SetPosition(at);
        return *gems.back();
    };
    addGem({ 150, 900 });
    addGem({ 300, 900 }).SetColor(Color::FromHex(0x8be86a));
    PropertyBlock flash;
    flash.SetColor(ShaderProperties::HitEffectColor(), Color::White());
    flash.SetFloat(ShaderProperties::HitEffectBlend(), 0.6f);
    addGem({ 450, 900 }).SetPropertyBlock(flash);
    PropertyBlock glow;
    glow.SetFloat(ShaderProperties::OverlayGlow(), 3.5f);
    addGem({ 600, 900 }).SetPropertyBlock(glow);
    addGem({ 750, 900 }).SetOutline(SpriteOutline { Color::FromHex(0xffe066), 6 });
    Sprite& radial = addGem({ 900, 900 });
    radial.SetDrawMode(SpriteDrawMode::Filled);
    radial.SetFill(FillMethod::Radial360, FillOrigin::Top, 0.7f);
    Sprite& rotated = addGem({ 150, 700 });
    rotated.SetTransform(Affine2::Trs({ 150, 700 }, 30, { 1.2f, 1.2f }));

    // A gauge: a sliced bar as wide as its value over its track, and a linear fill of a plain one below.
    Sprite track(*renderer);
    track.SetFrame(atlas.Find("ui/bars/track"));
    track.SetDrawMode(SpriteDrawMode::Sliced);
    track.SetSize(glm::vec2 { 600, 60 });
    track.SetPosition({ 640, 720 });
    Sprite bar(*renderer);
    bar.SetFrame(atlas.Find("ui/bars/green"));
    bar.SetDrawMode(SpriteDrawMode::Sliced);
    // The value is shown by the width, 580 × 0.65 = 377 units. With the pivot on the left edge the
    // bar runs from 350 to 727, and a full one would end at 930, leaving 10 units of track at
    // either end.
    bar.SetSize(glm::vec2 { 580 * 0.65f, 44 });
    bar.SetPivot(glm::vec2 { 0, 0.5f });
    bar.SetPosition({ 350, 720 });
    bar.SetOrder(1);
    Sprite filled(*renderer);
    filled.SetFrame(renderer->WhiteFrame());
    filled.SetSize(glm::vec2 { 600, 16 });
    filled.SetPosition({ 640, 660 });
    filled.SetColor(Color::FromHex(0xffe066));
    filled.SetDrawMode(SpriteDrawMode::Filled);
    // Here the sprite keeps its full 600 units and the fill cuts it: 0.4 shows 240 of them, from
    // 340 to 580.
    filled.SetFill(FillMethod::Horizontal, FillOrigin::Left, 0.4f);

    // A line, a trail and particles.
    Line line(*renderer);
    line.SetPoints({ 100, 500 }, { 980, 560 });
    line.SetWidth(12, 2);
    line.SetColors(Color::FromHex(0x7ff0ff), Color::FromHex(0x7ff0ff).WithAlpha(0.2f));
    Trail trail(*renderer);
    trail.SetWidth(36, 0);
    trail.SetColors(Color::FromHex(0xfff3b0), Color::FromHex(0xff9a1f).WithAlpha(0));
    trail.SetAdditive(true);
    // Feeds the trail 21 points over 0.42 seconds, along nearly one whole sine wave from x = 150
    // to 930.
    for (int i = 0; i <= 20; ++i) {
        const float t = float(i) / 20;
        trail.Update(0.02f, { 150 + 780 * t, 260 + 120 * std::sin(t * 6.28f) });
    }
    ParticleSystem glitter(*renderer, *ParticleFamily::Find("glitter"));
    glitter.SetPosition({ 300, 300 });
    // A fixed seed makes the particles fall the same way in each run, so the kept pictures can be
    // compared.
    glitter.SetSeed(7);
    ParticleSystem ring(*renderer, *ParticleFamily::Find("ring"));
    ring.SetPosition({ 800, 280 });
    ring.SetTint(Color::FromHex(0xcf8bff));
    ring.SetScale(1.4f);
    ring.SetSeed(3);
    glitter.Play();
    ring.Play();
    // The two effects are advanced by different times, 0.4 seconds for the glitter and about 0.17
    // for the ring.
    for (int i = 0; i < 12; ++i)
        glitter.Update(1.0f / 30);
    for (int i = 0; i < 5; ++i)
        ring.Update(1.0f / 30);

    Frame();
    Keep("showcase");
    // The panel's top edge is at 1450 + 350 = 1800, so this point lies 5 units inside it.
    EXPECT_RGB(At(540, 1795), 0x24, 0x1b, 0x3a); // the frame's plum outline, kept thin by the slice
    EXPECT_RGB(At(150, 900), 0xac, 0x6a, 0xf0); // a gem's face, between its gradient's ends

    // The tutorial's dimming over all of it.
    DimMask mask(*renderer);
    mask.SetLayer(10);
    mask.Properties().SetColor(ShaderProperties::FadeColor(), Color { 0.05f, 0.03f, 0.1f, 0.75f });
    // The centre and size are fractions of the 1080 × 1920 canvas. The opening is 200 units each
    // way around the outlined gem at (750, 900), which leaves the plain gem at (150, 900) in the
    // dimmed part.
    mask.Properties().SetVector(ShaderProperties::Center(), { 750.0f / 1080, 900.0f / 1920, 0, 0 });
    mask.Properties().SetVector(ShaderProperties::Size(), { 200.0f / 1080, 200.0f / 1920, 0, 0 });
    mask.Properties().SetFloat(ShaderProperties::Roundness(), 0.5f);
    Frame();
    Keep("showcase-dimmed");
    // Both points are the middle of the same gem sprite, so the mask should account for the
    // difference. If the lit one keeps its 172 + 106 + 240 = 518, the dimmed sum must stay below
    // 259.
    const auto lit = At(750, 900), dimmed = At(150, 900);
    EXPECT_GT(lit[0] + lit[1] + lit[2], 2 * (dimmed[0] + dimmed[1] + dimmed[2]));
}

} // namespace
