/*
 * Pins down which systems a match runs for its mode flags, how game speed commands take effect,
 * and what a new match or runner starts with. The first test only compares lists of system names;
 * the others tick real matches and read the global state and the recorded events. Commands that
 * are sent wait for the next tick, so several can compete within one.
 */
#include "MatchFixture.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/GameSpeedCommand.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Matches whole names: a search for part of a name would take PvpEnemySpawnSystem for
// EnemySpawnSystem.
bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(TickPipeline, ModeFlagsChooseTheSystems)
{
    RuntimeConfig coop;
    const auto coopNames = MatchDefinition::SystemNames(coop);
    EXPECT_EQ(coopNames.size(), 43u);
    EXPECT_EQ(coopNames.front(), "PlayerResourceInitSystem");
    EXPECT_EQ(coopNames.back(), "SkillInteractionSystem");
    EXPECT_TRUE(Has(coopNames, "EnemySpawnSystem"));
    EXPECT_TRUE(Has(coopNames, "CaptainSpawnSystem"));

    // With both flags set, PvP wins over idle, and its own spawn and movement systems stand in for
    // the usual ones.
    RuntimeConfig pvp;
    pvp.IsPvpMode = true;
    pvp.IsIdleMode = true;
    const auto pvpNames = MatchDefinition::SystemNames(pvp);
    EXPECT_TRUE(Has(pvpNames, "PvpEnemySpawnSystem"));
    EXPECT_FALSE(Has(pvpNames, "IdleEnemySpawnSystem"));
    EXPECT_FALSE(Has(pvpNames, "EnemyMovementSystem"));
    EXPECT_TRUE(Has(pvpNames, "PvpEnemyMovementSystem"));
    EXPECT_EQ(pvpNames.back(), "PvpRankSystem");

    // Dungeon mode wins over PvP in turn. It spawns no captain through CaptainSpawnSystem, yet
    // keeps the system that moves one.
    RuntimeConfig dungeon;
    dungeon.IsDungeonMode = true;
    dungeon.IsPvpMode = true;
    const auto dungeonNames = MatchDefinition::SystemNames(dungeon);
    EXPECT_TRUE(Has(dungeonNames, "DungeonRetakeEnemySpawnSystem"));
    EXPECT_FALSE(Has(dungeonNames, "PvpEnemySpawnSystem"));
    EXPECT_FALSE(Has(dungeonNames, "CaptainSpawnSystem"));
    EXPECT_TRUE(Has(dungeonNames, "CaptainMoveSystem"));
}

TEST(TickPipeline, GameSpeedFirstChangeWinsNegativesAreIgnoredAndZeroFreezesTimers)
{
    Match match;
    auto changes = match.Recorder<EventGameSpeedChangedEvent>();
    EXPECT_EQ(match.G().GameSpeed, Fixed::One());

    GameSpeedCommand same;
    same.TargetSpeed = Fixed::One();
    GameSpeedCommand two;
    two.TargetSpeed = Fixed::FromInt(2);
    GameSpeedCommand three;
    three.TargetSpeed = Fixed::FromInt(3);
    match.Send(0, two);
    match.Send(1, three);
    match.Runner->Tick();
    EXPECT_EQ(match.G().GameSpeed, Fixed::FromInt(2)) << "player 0's change wins the tick";
    ASSERT_EQ(changes->size(), 1u);

    // Inside a batch, an equal speed is skipped and the walk goes on; a negative one is ignored.
    FrameBatchCommand batch;
    auto negative = std::make_unique<GameSpeedCommand>();
    negative->TargetSpeed = -Fixed::One();
    batch.UnitOps.push_back(std::move(negative));
    auto equal = std::make_unique<GameSpeedCommand>();
    equal->TargetSpeed = Fixed::FromInt(2);
    batch.UnitOps.push_back(std::move(equal));
    // The count is set by hand and must match the number of operations pushed.
    batch.UnitOpCount = 2;
    match.Do(0, batch);
    EXPECT_EQ(match.G().GameSpeed, Fixed::FromInt(2));
    EXPECT_EQ(changes->size(), 1u);

    // Zero is a valid speed, unlike a negative one. The elapsed time is read after the command's
    // tick, so the five ticks below start from a match already frozen.
    GameSpeedCommand zero;
    zero.TargetSpeed = Fixed::Zero();
    match.Do(0, zero);
    const Fixed elapsed = match.G().MatchElapsed;
    const int32_t tick = match.F().Number();
    for (int i = 0; i < 5; ++i)
        match.Runner->Tick();
    EXPECT_EQ(match.G().MatchElapsed, elapsed) << "game time stands still at speed 0";
    EXPECT_EQ(match.F().Number(), tick + 5) << "ticks go on";
    match.Do(0, same);
    // The new speed counts from the tick that applies it: one tick is 1/30 s, and 65536 / 30 =
    // 2184.5 raw, rounded to 2185.
    EXPECT_EQ(match.G().MatchElapsed, elapsed + Fixed::FromRaw(2185));
}

TEST(TickPipeline, IdleStartSpeedAndPlayerAddedEvents)
{
    RuntimeConfig idle = Match::DefaultConfig();
    idle.IsIdleMode = true;
    idle.IdleStartSpeedRate = 3;
    EXPECT_EQ(Match(idle).G().GameSpeed, Fixed::FromInt(3));
    idle.IdleStartSpeedRate = 1;
    EXPECT_EQ(Match(idle).G().GameSpeed, Fixed::One());

    Lockstep::LocalRunner runner(
        std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>(Match::DefaultConfig()));
    // The subscription comes before the start and the players, so no event can slip by before
    // anyone listens.
    std::vector<int32_t> added;
    auto subscription = runner.Events().Subscribe<EventPlayerAddedEvent>(
        [&](const EventPlayerAddedEvent& e) { added.push_back(e.PlayerIndex); });
    runner.Start();
    runner.AddPlayer(0, std::make_shared<RuntimePlayer>());
    runner.AddPlayer(1, std::make_shared<RuntimePlayer>());
    runner.Tick();
    EXPECT_EQ(added, (std::vector<int32_t> { 0, 1 }));
}

} // namespace
