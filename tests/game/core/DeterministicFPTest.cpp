/*
 * Checks the conversions and timing that have to come out the same on every run: floats turned
 * into fixed-point numbers, seeded pseudo-random values, and delays counted in game time. The
 * timing tests put a local match runner in place as the running game and tick the engine by chosen
 * frame lengths. The helper takes its speed from that match, or 1 without one, and holds it for
 * the frame. The running game is static, so tests that set it clear it at the end.
 */
#include "game/core/util/DeterministicFP.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/Task.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/util/GameSpeedHelper.h"
#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/commands/GameSpeedCommand.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace Morvane::Template {
namespace {

TEST(DeterministicFPTest, FloatsAreQuantisedToThousandthsWithHalvesToEven)
{
    struct Case {
        float value;
        int64_t raw;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A value is first rounded to whole thousandths, then scaled by 65536 / 1000 and cut toward
    // zero. 0.0625 is exactly 62.5 thousandths, goes to the even 62 and gives 4063; 0.1875 is
    // 187.5, goes to 188 and gives 12320. 0.0005f and 0.0125f are stored slightly above the half,
    // so they round up to 1 and 13 and give 65 and 851. Infinities and NaN become 0.
    for (const Case c : {
             Case { 1.0f, 65536 },
             Case { 1.5f, 98304 },
             Case { 0.001f, 65 },
             Case { -0.001f, -65 },
             Case { 0.0625f, 4063 },
             Case { 0.1875f, 12320 },
             Case { 0.0005f, 65 },
             Case { 0.0125f, 851 },
             Case { -1.0f, -65536 },
             Case { inf, 0 },
             Case { -inf, 0 },
             Case { std::numeric_limits<float>::quiet_NaN(), 0 },
         })
        EXPECT_EQ(DeterministicFP::FromFloat(c.value).Raw, c.raw) << c.value;
    EXPECT_EQ(DeterministicFP::FromLong(3).Raw, 196608);
    const auto vector = DeterministicFP::FromVector2(1.5f, -0.001f);
    EXPECT_EQ(vector.X.Raw, 98304);
    EXPECT_EQ(vector.Y.Raw, -65);
}

TEST(DeterministicFPTest, SeededValuesMatchTheReferenceAndWrapNegativeInputs)
{
    // The divisor is 2 to the 24th, so each numerator below it fits a float exactly and the
    // quotient stays below 1.
    EXPECT_FLOAT_EQ(DeterministicRandomHelper::Value01(0, 0), 1871569 / 16777216.0f);
    EXPECT_FLOAT_EQ(DeterministicRandomHelper::Value01(1, 1), 16184012 / 16777216.0f);
    EXPECT_FLOAT_EQ(DeterministicRandomHelper::Value01(1, 2), 6975874 / 16777216.0f);
    const float negative = DeterministicRandomHelper::Value01(-5, -7);
    EXPECT_GE(negative, 0.0f);
    EXPECT_LT(negative, 1.0f);

    EXPECT_EQ(DeterministicRandomHelper::Range(3, 4, 2.5f, 2.5f), 2.5f);
    // With the bounds reversed the value runs from 10 down towards 2. The first bound can be
    // reached and the second cannot, which is why the two comparisons differ in strictness.
    const float reversed = DeterministicRandomHelper::Range(1, 1, 10.0f, 2.0f);
    EXPECT_GT(reversed, 2.0f);
    EXPECT_LE(reversed, 10.0f);
}

class GameSpeedHelperTest : public Engine::Testing::BaseFixture { };

// Parameters are copied into the coroutine, so sharing the counter keeps it alive for as long as
// either the test or the delay needs it.
Engine::Task<> Delay(float seconds, std::shared_ptr<int> done)
{
    co_await GameSpeedHelper::DelayGameTime(seconds);
    ++*done;
}

/// A match of one player, started and ticked once, made the running game whose speed the helper reads.
std::shared_ptr<Lockstep::LocalRunner> StartRunningMatch(RuntimeConfig config)
{
    // Seed and life are set here, over whatever the caller put in its configuration.
    config.Seed = 1234;
    config.MaxLife = 10;
    auto runner = std::make_shared<Lockstep::LocalRunner>(
        std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>(config));
    runner->Start();
    runner->AddPlayer(0, std::make_shared<RuntimePlayer>());
    runner->Tick();
    // Published only after a first tick, so the helper finds a match that is already running.
    QuantumViewFrame::SetRunningGame(runner);
    return runner;
}

TEST_F(GameSpeedHelperTest, WithoutAMatchTheSpeedIsOneAndADelayCountsScaledFrames)
{
    Tick();
    EXPECT_EQ(GameSpeedHelper::CurrentSpeed(), 1.0f);
    EXPECT_EQ(GameSpeedHelper::DeltaTime(), Engine::Time::DeltaTime());

    auto zero = std::make_shared<int>(0);
    auto negative = std::make_shared<int>(0);
    auto half = std::make_shared<int>(0);
    auto a = Delay(0.0f, zero);
    auto b = Delay(-1.0f, negative);
    auto c = Delay(0.5f, half);
    EXPECT_EQ(*zero, 0); // even no time waits a frame
    Tick(0.125);
    EXPECT_EQ(*zero, 1);
    EXPECT_EQ(*negative, 1);
    // Frames of 0.125 add up without rounding error: three make 0.375, short of the 0.5 asked for,
    // and the fourth completes it exactly.
    Ticks(2, 0.125);
    EXPECT_EQ(*half, 0);
    Tick(0.125);
    EXPECT_EQ(*half, 1);

    // A paused engine holds the delay.
    auto held = std::make_shared<int>(0);
    auto d = Delay(0.2f, held);
    Engine::Time::SetTimeScale(0.0f);
    Ticks(10, 0.1);
    EXPECT_EQ(*held, 0);
    Engine::Time::SetTimeScale(1.0f);
    Ticks(3, 0.1);
    EXPECT_EQ(*held, 1);
}

TEST_F(GameSpeedHelperTest, ARunningMatchSetsTheSpeedOncePerFrame)
{
    RuntimeConfig config;
    config.IsIdleMode = true;
    config.IdleStartSpeedRate = 2;
    const auto runner = StartRunningMatch(config);

    Tick(0.125);
    EXPECT_EQ(GameSpeedHelper::CurrentSpeed(), 2.0f);
    // The frame's 0.125 times the speed of 2; a delay of 1 therefore needs four such frames.
    EXPECT_EQ(GameSpeedHelper::DeltaTime(), 0.25f);
    auto done = std::make_shared<int>(0);
    auto delay = Delay(1.0f, done);
    Ticks(3, 0.125);
    EXPECT_EQ(*done, 0);
    Tick(0.125); // four frames of 0.125 s at speed 2
    EXPECT_EQ(*done, 1);

    // Within one frame the speed read first stays, whatever the simulation does meanwhile.
    runner->Shutdown();
    // The match is already shut down, but no frame has passed, so code running in the same frame
    // still sees one consistent speed.
    EXPECT_EQ(GameSpeedHelper::CurrentSpeed(), 2.0f);
    Tick();
    EXPECT_EQ(GameSpeedHelper::CurrentSpeed(), 1.0f);
    QuantumViewFrame::SetRunningGame({});
}

TEST_F(GameSpeedHelperTest, AMatchHeldAtSpeedZeroHoldsGameTimeUntilItRunsAgain)
{
    // The tutorial holds the battle at speed 0 while its words are read: a shot in flight or a game-time timer that ran
    // on meanwhile would make the match depend on how long the reading took, and so on the language it was read in.
    const auto runner = StartRunningMatch({});
    // Sending only queues the command; the tick of the runner carries it out. The lambda returns
    // nothing because ASSERT_EQ needs that, and a failure leaves only the lambda, not the test.
    const auto setSpeed = [&](int speed) {
        GameSpeedCommand command;
        command.TargetSpeed = Lockstep::Fixed::FromInt(speed);
        ASSERT_EQ(runner->Send(0, command), Lockstep::SendResult::Sent);
        runner->Tick();
    };

    setSpeed(0);
    Tick(0.125);
    EXPECT_EQ(GameSpeedHelper::CurrentSpeed(), 0.0f);
    EXPECT_EQ(GameSpeedHelper::DeltaTime(), 0.0f);
    auto done = std::make_shared<int>(0);
    auto delay = Delay(0.25f, done);
    // These 20 frames are 2.5 seconds of engine time, ten times the delay, yet none of it counts.
    Ticks(20, 0.125);
    EXPECT_EQ(*done, 0);

    setSpeed(1);
    Tick(0.125);
    EXPECT_EQ(GameSpeedHelper::CurrentSpeed(), 1.0f);
    EXPECT_EQ(*done, 0);
    // The second frame completes 0.25. Had the held frames counted at all, the delay would have
    // ended one frame earlier.
    Tick(0.125);
    EXPECT_EQ(*done, 1);
    runner->Shutdown();
    QuantumViewFrame::SetRunningGame({});
}

} // namespace
} // namespace Morvane::Template
