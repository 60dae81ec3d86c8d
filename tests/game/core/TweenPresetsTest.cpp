/*
 * Plays the ready-made tween presets on a bare node and checks their end values, the moment of
 * their callbacks and which clock they follow. Each test starts a preset, advances time in frames
 * of a sixtieth of a second, then reads the node, label or renderer. A counter shared by the
 * callbacks of a test runs on from one preset to the next, so the expected counts add up within
 * it.
 */
#include "engine/base/BaseFixture.h"
#include "engine/base/Time.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/core/tween/DOTweenEx.h"
#include "game/core/tween/TweenExtensions.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class Calls final : public Engine::Object {
public:
    void Call() { ++count; }
    int count = 0;
};

class TweenPresetsTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        node = Engine::SceneManager::ActiveScene().CreateRoot("target");
        calls = Engine::New<Calls>();
    }
    void TearDown() override
    {
        Engine::Time::SetTimeScale(1);
        SceneFixture::TearDown();
    }
    TweenCallback Done() { return TweenCallback(calls.Get(), &Calls::Call); }
    // Adding 0.5 rounds to the nearest whole frame, as the cast alone cuts off: 0.35 seconds is 21
    // frames even if the product falls just under 21.
    static void Seconds(double seconds) { Ticks(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60); }

    Engine::Ref<Engine::Node> node;
    Engine::Owned<Calls> calls;
};

TEST_F(TweenPresetsTest, SlimeEndsStretchedAndAPopCompletesTheRunningOne)
{
    TweenExtensions::DoSlime(node.Get(), Done());
    Seconds(1.3);
    // Slime does not return to a scale of 1; it rests slightly narrow and tall.
    EXPECT_NEAR(node->LocalScale().x, 0.95f, 1e-3);
    EXPECT_NEAR(node->LocalScale().y, 1.05f, 1e-3);
    EXPECT_EQ(calls->count, 1);

    TweenExtensions::DoBigPop(node.Get(), Done());
    Seconds(0.05);
    // The big pop is only three frames in. Starting another pop finishes it on the spot, so its
    // callback has raised the count from 1 to 2 before any further frame.
    TweenExtensions::DoPop(node.Get()); // completes the big pop first
    EXPECT_EQ(calls->count, 2);
    Seconds(0.4);
    EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-4);
}

TEST_F(TweenPresetsTest, TickTockCallsBackMidwayAndRestsAfter)
{
    const auto tween = TweenExtensions::DoTickTock(node.Get(), Done());
    Seconds(0.45);
    // The callback must fall between 0.45 and 0.55 seconds, while the tween as a whole is still
    // held at 2.45 and over by 2.55.
    EXPECT_EQ(calls->count, 0);
    Seconds(0.1);
    EXPECT_EQ(calls->count, 1);
    Seconds(1.9);
    EXPECT_TRUE(tween);
    Seconds(0.1);
    // A finished tween may show as an empty reference or as an inactive one; both are accepted.
    EXPECT_FALSE(tween && tween->IsActive());
}

TEST_F(TweenPresetsTest, InterfaceAnimationsRunWhilePaused)
{
    Engine::Time::SetTimeScale(0);
    node->SetLocalPosition({ 10, 20, 0 });
    TweenExtensions::DoSideMove(node.Get(), true, Done());
    // The node jumps to its starting point in the call itself: 10 - 1500 = -1490, with y and z
    // kept.
    EXPECT_EQ(node->LocalPosition(), glm::vec3(-1490, 20, 0));
    Seconds(0.35);
    EXPECT_EQ(node->LocalPosition(), glm::vec3(10, 20, 0));
    EXPECT_EQ(calls->count, 1);

    TweenExtensions::DoSlime(node.Get()); // follows the time scale: stands still
    Seconds(0.5);
    EXPECT_EQ(node->LocalScale(), glm::vec3(1));
    EXPECT_FALSE(EnemySpawnTween::Play(node.Get(), Done()));
    // A null target gives back an empty tween.
    EXPECT_FALSE(TweenExtensions::DoPop(nullptr));
}

TEST_F(TweenPresetsTest, CountNumberShowsWholeNumbers)
{
    auto label = node->AddComponent<Engine::UI::Label>();
    TweenExtensions::DoCountNumber(label.Get(), 0, 250, 0.5f, Done());
    Seconds(0.25);
    const int shown = std::stoi(label->Text());
    // Halfway through the half-second count only a range is checked, so the test does not depend
    // on the exact easing.
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 250);
    Seconds(0.3);
    EXPECT_EQ(label->Text(), "250");
    EXPECT_EQ(calls->count, 1);
}

TEST_F(TweenPresetsTest, NumbersCountUpInTheirOwnTypeAndShaderFloatsStartAtOnce)
{
    auto label = node->AddComponent<Engine::UI::Label>();
    // Beyond a float's 24 bits the last digits still land exactly.
    Util::DOTweenEx::DOTextLong(label.Get(), 0, 4'000'000'000'001, 0.5f);
    Seconds(0.6);
    // The value needs 42 bits. Floats of that size are 262144 apart, so a count carried in a float
    // could not end on the final 1.
    EXPECT_EQ(label->Text(), "4000000000001");
    Util::DOTweenEx::DOTextInt(label.Get(), 10, 0, 0.5f, [](int32_t value) { return "x" + std::to_string(value); });
    Seconds(0.6);
    // The count runs downwards here, and the formatter's text is what the label shows, down to the
    // last value.
    EXPECT_EQ(label->Text(), "x0");
    Util::DOTweenEx::DOTextDouble(label.Get(), 0, 0.5, 0.5f);
    Seconds(0.6);
    EXPECT_EQ(label->Text(), "0.5");
    EXPECT_FALSE(Util::DOTweenEx::DOTextFloat(nullptr, 0, 1, 1));

    auto renderer = node->AddComponent<Engine::SpriteRenderer>();
    const auto glow = Engine::PropertyId::Of("_OverlayGlow");
    // A new block is filled on each call, so the value comes from the renderer's sprite and not
    // from an earlier read.
    const auto read = [&] {
        Engine::PropertyBlock block;
        renderer->GetSprite().GetPropertyBlock(block);
        return block.GetFloat(glow);
    };
    Util::DOTweenEx::DoMatValue(renderer.Get(), "_OverlayGlow", 0.2f, 1, 0.5f);
    // The starting value is in place before the first frame, so the renderer never draws with an
    // older glow.
    EXPECT_FLOAT_EQ(read(), 0.2f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(read(), 1);
}

} // namespace
} // namespace Morvane::Template
