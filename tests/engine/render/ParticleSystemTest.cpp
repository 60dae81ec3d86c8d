#include "engine/render/ParticleSystem.h"

#include "RenderFixture.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Time.h"
#include "engine/render/Batcher.h"
#include "engine/render/Sprite.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Engine;

ParticleFamily Burst(int count, float lifetime)
{
    ParticleFamily family;
    family.name = "test";
    family.duration = 0.1f;
    family.burst = count;
    family.rate = 0;
    family.lifetimeMin = family.lifetimeMax = lifetime;
    family.maxParticles = 32;
    return family;
}

TEST(ParticleSystem, StopsEmittingOrStopsAndClearsAndReportsTheStopOnce)
{
    struct Case {
        const char* name;
        ParticleStop how;
        size_t aliveRightAfter;
    };
    const Case cases[] = {
        { "stop emitting lets the particles play out", ParticleStop::Emitting, 10 },
        { "stop and clear removes them at once", ParticleStop::EmittingAndClear, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem system(Burst(10, 0.5f));
        int stopped = 0;
        system.SetStoppedCallback([&] { ++stopped; });
        system.Play();
        system.Update(0.016f);
        EXPECT_EQ(system.ParticleCount(), 10u);
        system.Stop(c.how);
        EXPECT_FALSE(system.IsEmitting());
        EXPECT_EQ(system.ParticleCount(), c.aliveRightAfter);
        EXPECT_EQ(stopped, 0); // never from inside Stop
        for (int i = 0; i < 40; ++i)
            system.Update(0.016f);
        EXPECT_EQ(system.ParticleCount(), 0u);
        EXPECT_FALSE(system.IsAlive());
        EXPECT_EQ(stopped, 1);
    }
}

TEST(ParticleSystem, EffectsLeaveTheSharedGeneratorAlone)
{
    // A bot's seeded match draws from the shared generator; however many effects the view makes must not move it.
    Random::Shared().Seed(42);
    const Random::State before = Random::Shared().GetState();
    ParticleSystem::SeedStream(7);
    for (int i = 0; i < 3; ++i) {
        ParticleSystem system(Burst(10, 0.5f));
        system.Play();
        system.Update(0.016f);
        EXPECT_EQ(system.ParticleCount(), 10u);
    }
    EXPECT_EQ(Random::Shared().GetState(), before);
}

TEST(ParticleSystem, AOneShotEndsByItselfAndALoopDoesNot)
{
    ParticleSystem once(Burst(5, 0.2f));
    int stopped = 0;
    once.SetStoppedCallback([&] { ++stopped; });
    once.Play();
    for (int i = 0; i < 30; ++i)
        once.Update(0.016f);
    EXPECT_EQ(stopped, 1);

    ParticleFamily looping = Burst(3, 0.2f);
    looping.looping = true;
    looping.duration = 0.1f;
    ParticleSystem loop(looping);
    loop.SetStoppedCallback([&] { ++stopped; });
    loop.Play();
    for (int i = 0; i < 120; ++i)
        loop.Update(0.016f);
    EXPECT_TRUE(loop.IsEmitting());
    EXPECT_GT(loop.ParticleCount(), 0u);
    EXPECT_EQ(stopped, 1);

    // Clear empties without stopping; playing again after a stop restarts the burst.
    loop.Clear();
    EXPECT_EQ(loop.ParticleCount(), 0u);
    EXPECT_TRUE(loop.IsEmitting());
    once.Play();
    once.Update(0.016f);
    EXPECT_EQ(once.ParticleCount(), 5u);
}

TEST(ParticleSystem, RateEmitsOverTimeWithinTheFamilysRoom)
{
    ParticleFamily family = Burst(0, 10);
    family.rate = 100;
    family.duration = 5;
    family.maxParticles = 40;
    ParticleSystem system(family);
    system.Play();
    for (int i = 0; i < 10; ++i)
        system.Update(0.01f);
    EXPECT_NEAR(double(system.ParticleCount()), 10, 1);
    for (int i = 0; i < 100; ++i)
        system.Update(0.01f);
    EXPECT_EQ(system.ParticleCount(), 40u);
}

TEST(ParticleSystem, BuiltInFamiliesAreThere)
{
    for (const char* name : { "spark", "puff", "glitter", "stream", "ring" })
        EXPECT_TRUE(ParticleFamily::Find(name)) << name;
    EXPECT_FALSE(ParticleFamily::Find("fireworks"));
}

class ParticleRendering : public RenderTest::RenderFixture {
protected:
    /// One white square of `size` units that stays where it is born, for ten seconds.
    ParticleFamily OneStillWhiteSquare(float size) const
    {
        ParticleFamily family = Burst(1, 10);
        family.speedMin = family.speedMax = 0;
        family.sizeStart = family.sizeEnd = size;
        family.sizeJitter = 0;
        family.colorStart = family.colorEnd = Color::White();
        family.frame = renderer->WhiteFrame();
        return family;
    }
};

TEST_F(ParticleRendering, DrawsTintedScaledParticlesAtItsSiblingOrder)
{
    ParticleSystem particles(*renderer, OneStillWhiteSquare(40));
    particles.SetPosition({ 540, 960 });
    particles.SetTint(Color { 1, 0, 0, 1 });
    particles.SetScale(2);
    particles.SetOrder(2);
    particles.Play();
    particles.Update(0.016f);

    Sprite below(*renderer);
    below.SetFrame(renderer->WhiteFrame());
    below.SetSize(glm::vec2 { 400, 400 });
    below.SetPosition({ 540, 960 });
    below.SetColor(Color { 0, 0, 1, 1 });
    below.SetOrder(1);
    Frame();
    EXPECT_RGB(At(540, 960), 255, 0, 0); // over the panel below, however it is turned
    EXPECT_RGB(At(540, 960 + 150), 0, 0, 255); // 80 units at scale 2, so not this far out

    particles.SetOrder(0);
    Frame();
    EXPECT_RGB(At(540, 960), 0, 0, 255);
}

TEST_F(ParticleRendering, ASpinningParticleIsDrawnTurnedAndAStillOneIsNot)
{
    // Two bursts from one seed, one of them turning an eighth of a turn a second: after a second their squares must
    // cover different pixels, and the still one must look as it did when it was made.
    const auto covered = [&](float spin, float seconds) {
        ParticleFamily family = OneStillWhiteSquare(200);
        family.spinMin = family.spinMax = spin;
        ParticleSystem particles(*renderer, family);
        particles.SetSeed(7);
        particles.SetPosition({ 540, 960 });
        particles.Play();
        particles.Update(0.016f);
        particles.Update(seconds);
        Frame();
        std::vector<bool> lit;
        for (float y = 840; y <= 1080; y += 8)
            for (float x = 420; x <= 660; x += 8)
                lit.push_back(At(x, y)[0] > 128);
        return lit;
    };
    const std::vector<bool> still = covered(0, 0);
    EXPECT_EQ(covered(0, 1), still);
    const std::vector<bool> turned = covered(45, 1);
    EXPECT_NE(turned, still);
    EXPECT_EQ(covered(45, 0), still);
}

TEST_F(ParticleRendering, SystemsAdvancedSideBySideInTheFramesPassMatchThoseUpdatedOneAfterAnother)
{
    // Many looping and one-shot effects with every kind of motion, enough particles for the pass to hand them to the
    // frame workers. Updated in the pass, with some of them read between their update and the pass and one going
    // before it, they must draw the very vertices and tell the very stops, frame by frame, that updated one after
    // another they do.
    ParticleFamily looping = Burst(12, 0);
    looping.looping = true;
    looping.duration = 0.25f;
    looping.rate = 1500;
    looping.lifetimeMin = 0.1f;
    looping.lifetimeMax = 0.5f;
    looping.speedMin = 20;
    looping.speedMax = 90;
    looping.spread = 360;
    looping.emitRadius = 6;
    looping.gravity = { 0, -140 };
    looping.drag = 0.8f;
    looping.spinMin = -90;
    looping.spinMax = 90;
    looping.sizeStart = 8;
    looping.sizeEnd = 2;
    looping.sizeJitter = 0.3f;
    looping.maxParticles = 256; // full at times, where emission skips its draws
    ParticleFamily oneShot = looping;
    oneShot.looping = false;
    oneShot.duration = 0.2f;

    constexpr int Systems = 64, Frames = 45;
    struct Run {
        std::vector<std::vector<Vertex>> vertices;
        std::vector<int> stops;
    };
    const auto play = [&](bool inPass) {
        Run run;
        int stops = 0;
        std::vector<std::unique_ptr<ParticleSystem>> systems;
        for (int i = 0; i < Systems; ++i) {
            auto& system
                = systems.emplace_back(std::make_unique<ParticleSystem>(*renderer, i % 3 == 2 ? oneShot : looping));
            system->SetSeed(uint64_t(1000 + i));
            system->SetStoppedCallback([&stops] { ++stops; });
            system->SetPosition({ 100 + 18.0f * float(i), 900 });
            system->SetScale(1 + 0.05f * float(i % 7));
            system->SetTint(Color { 1, 0.5f, 0.25f, 1 });
            system->Play();
        }
        auto going = std::make_unique<ParticleSystem>(looping); // updated, then gone before the pass
        going->Play();
        for (int frame = 0; frame < Frames; ++frame) {
            const float deltaTime = frame % 4 == 3 ? 0.05f : 1.0f / 60;
            if (going)
                going->UpdateInPass(deltaTime);
            if (frame == 10)
                going.reset();
            for (int i = 0; i < Systems; ++i) {
                ParticleSystem& system = *systems[size_t(i)];
                system.SetPosition({ 100 + 18.0f * float(i), 900 + 4.0f * float(frame) });
                if (!inPass) {
                    system.Update(deltaTime);
                    continue;
                }
                system.UpdateInPass(deltaTime);
                if (i % 5 == 0)
                    EXPECT_LE(system.ParticleCount(), 256u);
            }
            Time::AdvanceVirtual(deltaTime);
            FrameLoop::Step();
            renderer->Prepare();
            const auto drawn = renderer->LastVertices();
            run.vertices.emplace_back(drawn.begin(), drawn.end());
            run.stops.push_back(stops);
        }
        return run;
    };
    const Run oneAfterAnother = play(false);
    const Run sideBySide = play(true);
    FrameLoop::Shutdown();
    Time::Reset();
    // More than the 8192 particles that the pass steps by itself, so it goes to the workers.
    ASSERT_GT(oneAfterAnother.vertices[20].size(), 4u * 8192);
    EXPECT_GT(oneAfterAnother.stops.back(), 0);
    EXPECT_EQ(sideBySide.stops, oneAfterAnother.stops);
    for (int frame = 0; frame < Frames; ++frame) {
        const auto& a = oneAfterAnother.vertices[size_t(frame)];
        const auto& b = sideBySide.vertices[size_t(frame)];
        ASSERT_EQ(a.size(), b.size()) << "frame " << frame;
        ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)), 0) << "frame " << frame;
    }
}

TEST_F(ParticleRendering, TheVerticesOfEveryKindOfParticleArePinned)
{
    // Additive and blended, turning and still, world and local space, through a turned, scaled camera, a frame wider
    // than tall, colour ramps that run past the channels' range and below zero alpha, a tint and a scale: the drawn
    // vertices, byte for byte, hashed over a few frames.
    auto wide = SpriteFrame::WholeTexture(renderer->WhiteFrame()->texture, 1);
    wide->size = { 30, 12 };
    wide->uvTopLeft = { 0.125f, 0.25f };
    wide->uvBottomRight = { 0.75f, 0.875f };
    struct Kind {
        bool additive, worldSpace;
        float spin;
        Color from, to;
        std::shared_ptr<const SpriteFrame> frame;
    };
    const Kind kinds[] = {
        { false, true, 0, Color::White(), Color::White().WithAlpha(0), nullptr },
        { true, true, 90, Color { 1, 0.6f, 0.2f, 1 }, Color { 0.2f, 0.1f, 1, 0.25f }, nullptr },
        { false, false, -35, Color { 1.4f, -0.2f, 0.5f, 1.3f }, Color { -0.3f, 1.2f, 2, -0.4f }, wide },
        { true, false, 0, Color { 0.3f, 0.9f, 0.7f, 0.8f }, Color { 0.9f, 0.3f, 0.1f, 0 }, wide },
    };
    std::vector<std::unique_ptr<ParticleSystem>> systems;
    for (const Kind& kind : kinds) {
        ParticleFamily family = Burst(24, 1.5f);
        family.additive = kind.additive;
        family.worldSpace = kind.worldSpace;
        family.spinMin = kind.spin * 0.5f;
        family.spinMax = kind.spin;
        family.colorStart = kind.from;
        family.colorEnd = kind.to;
        family.frame = kind.frame;
        family.sizeEnd = 60;
        family.gravity = { 0, -200 };
        auto& system = *systems.emplace_back(std::make_unique<ParticleSystem>(*renderer, family));
        system.SetSeed(11 + systems.size());
        system.SetPosition({ 200 + 220.0f * float(systems.size()), 900 });
        system.SetTint(Color { 0.9f, 0.8f, 1, 0.7f });
        system.SetScale(1.25f);
        system.Play();
    }
    renderer->SetDefaultView(Affine2 { 0.8f, 0.45f, -0.45f, 0.8f, 130.5f, -70.25f });
    uint64_t hash = 14695981039346656037ull;
    size_t vertices = 0;
    for (int frame = 0; frame < 6; ++frame) {
        for (auto& system : systems)
            system->Update(0.1f);
        renderer->Prepare();
        const auto drawn = renderer->LastVertices();
        vertices += drawn.size();
        const auto* bytes = reinterpret_cast<const uint8_t*>(drawn.data());
        for (size_t i = 0; i < drawn.size_bytes(); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    EXPECT_EQ(vertices, 6u * 4 * 24 * 4);
    EXPECT_EQ(hash, 2625138945316606750ull);
}

} // namespace
