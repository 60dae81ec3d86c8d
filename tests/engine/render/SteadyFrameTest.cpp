/*
 * Builds a crowded picture once, draws it for 120 frames so that caches and buffers reach their
 * size, then counts heap allocations over 60 more frames and expects none. Sprites, particles, a
 * trail, a line and a dim mask share the fixture's renderer, and one frame function serves both
 * for warming up and for measuring. A probe allocation comes first, because a counter that stands
 * still would let the test pass for nothing.
 */
#include "RenderFixture.h"
#include "engine/base/AllocationCounter.h"
#include "engine/render/DimMask.h"
#include "engine/render/Line.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Trail.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

class SteadyFrame : public RenderTest::RenderFixture { };

TEST_F(SteadyFrame, AllocatesNothingOnceWarm)
{
    const long beforeProbe = Testing::AllocationCount();
    {
        [[maybe_unused]] auto probe = std::make_unique<int>(1);
    }
    ASSERT_EQ(Testing::AllocationCount() - beforeProbe, 1) << "the counter sees allocations";

    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < 300; ++i) {
        auto sprite = std::make_unique<Sprite>(*renderer);
        sprite->SetFrame(renderer->WhiteFrame());
        sprite->SetSize(glm::vec2 { 20, 20 });
        // The remainders spread sprites over seven orders and mix clips and draw modes; sprites 0,
        // 143 and 286 are set to Sliced and then end as Filled.
        sprite->SetOrder(i % 7);
        if (i % 5 == 0)
            sprite->SetClip(Rect { 0, 0, 800, 800 });
        if (i % 11 == 0)
            sprite->SetDrawMode(SpriteDrawMode::Sliced);
        if (i % 13 == 0) {
            sprite->SetDrawMode(SpriteDrawMode::Filled);
            sprite->SetFill(FillMethod::Radial360, FillOrigin::Top, 0.6f);
        }
        sprites.push_back(std::move(sprite));
    }
    ParticleSystem particles(*renderer, *ParticleFamily::Find("glitter"));
    particles.Play();
    Trail trail(*renderer);
    Line line(*renderer);
    line.SetPoints({ 0, 0 }, { 500, 500 });
    DimMask mask(*renderer);
    mask.Properties().SetColor(ShaderProperties::FadeColor(), Color { 0, 0, 0, 0.5f });

    auto frame = [&](int n) {
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->SetPosition({ float((i * 37 + size_t(n) * 5) % 1000), float((i * 91) % 1900) });
        particles.Update(1.0f / 60);
        trail.Update(1.0f / 60, { float(n * 10 % 1000), 500 });
        renderer->Render();
    };
    for (int n = 0; n < 120; ++n)
        frame(n);
    const long before = Testing::AllocationCount();
    for (int n = 120; n < 180; ++n)
        frame(n);
    EXPECT_EQ(Testing::AllocationCount() - before, 0);
    // Zero allocations would prove little if nothing were drawn.
    EXPECT_GT(renderer->LastFrame().drawCalls, 3u);
}

} // namespace
