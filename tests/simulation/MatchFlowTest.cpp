/*
 * Plays whole matches through to their result: clear, defeat, forced defeat, the stage modes, the
 * sandbox and a four-lane PvP match. Most tests loop over reporting hits and ticking until an end
 * event arrives, with a tick limit so that a match that never ends fails an assertion instead of
 * hanging. Recorders are subscribed before the loop because they do not see earlier events.
 * Commands act in the next simulated tick, which is why Do is used where the effect is checked at
 * once.
 */
#include "StageConfigs.h"
#include "simulation/commands/AddShieldCommand.h"
#include "simulation/commands/BalanceTestWaveStopCommand.h"
#include "simulation/commands/BountySpawnCommand.h"
#include "simulation/commands/ForceDefeatCommand.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/commands/WaveJumpCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/EnemyComponent.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using namespace Lockstep::Literals;

// The co-op stage without enemy skills, so that skills cannot disturb the kills, lives and coins
// these tests count.
RuntimeConfig StageConfig()
{
    RuntimeConfig config = CoopStageConfig();
    config.EnemySkillConfigs.clear();
    return config;
}

/// Every tick, slot 0's client reports a killing hit on each live enemy it can see (of one lane, when given), as a
/// presentation would.
void HitEverything(Match& match, int32_t lane = -1)
{
    FrameBatchCommand batch;
    match.F().ForEach<EnemyComponent>([&](EntityHandle e, const EnemyComponent& enemy) {
        // The return skips one enemy and does not end the walk. Enemies that are not moving are
        // left out, a full batch takes no more entries, and a lane of -1 matches all lanes.
        if (enemy.State != uint8_t(EnemyState::Moving) || batch.DamageCount == FrameBatchCommand::MAX_ENTRY_COUNT
            || (lane >= 0 && enemy.PlayerIndex != lane))
            return;
        batch.Damages.push_back({ e, enemy.CurrentHp, false, {}, -1, {} });
        ++batch.DamageCount;
    });
    // A tick without targets sends nothing.
    if (batch.DamageCount > 0)
        match.Send(0, batch);
}

// Clears all three waves with the determinism check on, then accounts for events, lives and coins.
TEST(MatchFlow, ACoopStageIsClearedByKillingTheLastBoss)
{
    Match match(StageConfig(), true);
    auto started = match.Recorder<EventWaveStarted>();
    auto countdown = match.Recorder<EventWaveCountdownEvent>();
    auto cleared = match.Recorder<EventStageClearEvent>();
    auto died = match.Recorder<EventEnemyDiedEvent>();
    for (int t = 0; t < 30 * 60 && cleared->empty(); ++t) {
        HitEverything(match);
        match.Runner->Tick();
    }
    ASSERT_EQ(cleared->size(), 1u);
    EXPECT_TRUE(cleared->front().IsClear);
    EXPECT_EQ(cleared->front().Stage, 7);
    // The first wave was announced with its countdown, during initialisation, before these subscriptions.
    ASSERT_EQ(started->size(), 2u);
    EXPECT_EQ(started->back().Wave, 3);
    EXPECT_EQ(started->back().WaveTime, Fixed::FromInt(12));
    // Each whole second passed, then the end.
    ASSERT_EQ(countdown->size(), 5u);
    EXPECT_EQ((*countdown)[0].Remaining.CeilingToInt(), 4);
    EXPECT_LE(countdown->back().Remaining, Fixed::Zero());
    EXPECT_GT(died->size(), 4u);
    EXPECT_EQ(match.G().IsMatchEnded, 1);
    EXPECT_GT(match.G().PlayerTotalDamage0, 0);
    EXPECT_EQ(match.G().CurrentLife, 10) << "nothing reached the goal";
    // Both slots got the wave-start coin three times and every kill's gold in full.
    EXPECT_EQ(match.G().PlayerCoin0, match.G().PlayerCoin1);
    // Start coin 100, three wave starts of 5, and 2 for each kill. With six deaths, for example,
    // both players would hold 100 + 15 + 12 = 127.
    EXPECT_EQ(match.G().PlayerCoin0.FloorToInt(), 100 + 3 * 5 + 2 * int64_t(died->size()));
}

// Nobody attacks here, so enemies reach the goal until the three lives are gone. The shield is
// tried first: 5 is cut down to the 3 lives, and a second one adds nothing to a full shield.
TEST(MatchFlow, EnemiesAtTheGoalTakeLivesUntilDefeat)
{
    RuntimeConfig config = StageConfig();
    config.MaxLife = 3;
    Match match(config, true);
    auto lives = match.Recorder<EventLifeChangedEvent>();
    auto depleted = match.Recorder<EventLifeDepletedEvent>();
    auto cleared = match.Recorder<EventStageClearEvent>();
    AddShieldCommand shield;
    shield.Amount = 5;
    match.Do(0, shield);
    EXPECT_EQ(match.G().CurrentShield, 3) << "a shield never exceeds the lives";
    match.Do(0, shield);
    EXPECT_EQ(match.G().CurrentShield, 3);
    for (int t = 0; t < 30 * 40 && cleared->empty(); ++t)
        match.Runner->Tick();
    ASSERT_EQ(cleared->size(), 1u);
    EXPECT_FALSE(cleared->front().IsClear);
    EXPECT_EQ(depleted->size(), 1u);
    EXPECT_EQ(match.G().CurrentLife, 0);
    EXPECT_EQ(match.G().IsMatchEnded, 1);
    // The count at defeat is the baseline; ten more seconds must not add to it.
    const size_t lifeEvents = lives->size();
    // Enemies still walking after the end take nothing and raise nothing.
    for (int t = 0; t < 30 * 10; ++t)
        match.Runner->Tick();
    EXPECT_EQ(lives->size(), lifeEvents);
    EXPECT_EQ(cleared->size(), 1u);
}

// With a single life, one enemy counted after the clear would turn the win into a defeat. A bounty
// is kept alive past the boss's death to reach the goal at exactly that time.
TEST(MatchFlow, EnemiesWalkingAfterAClearTakeNoLives)
{
    RuntimeConfig config = StageConfig();
    config.MaxLife = 1;
    Match match(config, true);
    auto cleared = match.Recorder<EventStageClearEvent>();
    auto lives = match.Recorder<EventLifeChangedEvent>();
    for (int t = 0; t < 10; ++t)
        match.Runner->Tick();
    // Jumping to the last wave means that killing its boss ends the stage.
    WaveJumpCommand jump;
    jump.TargetWave = 3;
    match.Do(0, jump);
    EXPECT_EQ(match.G().CurrentWave, 3);
    // A bounty walks toward the goal while the boss is killed.
    BountySpawnCommand bounty;
    bounty.PlayerIndex = 0;
    bounty.EnemyHealth = Fixed::FromInt(5);
    bounty.EnemySpeed = Fixed::FromInt(2);
    // Far longer than the 20 seconds simulated after the clear, so the bounty cannot vanish by
    // timing out before it arrives.
    bounty.Timeout = Fixed::FromInt(100);
    bounty.Damage = 1;
    match.Do(0, bounty);
    for (int t = 0; t < 30 && cleared->empty(); ++t) {
        FrameBatchCommand kill;
        match.F().ForEach<EnemyComponent>([&](EntityHandle e, const EnemyComponent& enemy) {
            // Hits go to the boss alone; HitEverything would kill the bounty too.
            if (enemy.IsBoss && enemy.State == uint8_t(EnemyState::Moving))
                kill.Damages.push_back({ e, Fixed::FromInt(1000), false, {}, -1, {} });
        });
        kill.DamageCount = int32_t(kill.Damages.size());
        if (kill.DamageCount > 0)
            match.Send(0, kill);
        match.Runner->Tick();
    }
    ASSERT_EQ(cleared->size(), 1u);
    EXPECT_TRUE(cleared->front().IsClear);
    for (int t = 0; t < 30 * 20; ++t)
        match.Runner->Tick();
    EXPECT_EQ(match.F().Count<EnemyComponent>(), 0) << "the bounty reached the goal";
    EXPECT_EQ(cleared->size(), 1u) << "no defeat follows the clear";
    EXPECT_TRUE(lives->empty());
    EXPECT_EQ(match.G().CurrentLife, 1);
}

// Checks the limits on bounties, then a defeat by command. A bounty's two rewards of the same
// currency type are added up, 50 + 20 = 70 gold on the enemy.
TEST(MatchFlow, ForcedDefeatAndBountiesFollowTheirRules)
{
    Match match(StageConfig());
    auto spawned = match.Recorder<EventEnemySpawnedEvent>();
    BountySpawnCommand bounty;
    bounty.PlayerIndex = 0;
    bounty.EnemyHealth = Fixed::FromInt(5);
    bounty.Timeout = Fixed::FromInt(1);
    bounty.RewardCurrencyType0 = 1;
    bounty.RewardCurrencyAmount0 = 50;
    bounty.RewardCurrencyType1 = 1;
    bounty.RewardCurrencyAmount1 = 20;
    // Both spawns travel in one batch and so fall in the same tick, where the second one for the
    // lane is refused.
    FrameBatchCommand twice;
    twice.UnitOps.push_back(std::make_unique<BountySpawnCommand>(bounty));
    twice.UnitOps.push_back(std::make_unique<BountySpawnCommand>(bounty));
    twice.UnitOpCount = 2;
    match.Do(0, twice);
    ASSERT_EQ(spawned->size(), 1u) << "one bounty per lane and tick";
    EXPECT_EQ(match.F().TryGet<EnemyComponent>(spawned->front().Entity)->Gold, 70);
    // Lane 2 is refused in co-op, so the spawn count stays at 1.
    bounty.PlayerIndex = 2;
    match.Do(0, bounty);
    EXPECT_EQ(spawned->size(), 1u) << "no lane 2 outside PvP";
    auto timedOut = match.Recorder<EventBountyTimedOutEvent>();
    // The timeout is one second, 30 ticks; the extra tick gives the expiry room to be raised.
    for (int t = 0; t < 31; ++t)
        match.Runner->Tick();
    EXPECT_EQ(timedOut->size(), 1u);

    auto cleared = match.Recorder<EventStageClearEvent>();
    match.Do(0, ForceDefeatCommand {});
    ASSERT_EQ(cleared->size(), 1u);
    EXPECT_FALSE(cleared->front().IsClear);
    EXPECT_EQ(match.G().CurrentLife, 0);
}

// Runs each mode on its own match with all enemies being killed, and expects a clear within 60
// seconds. The sandbox follows separately because it has no end to wait for.
TEST(MatchFlow, EveryStageModeRunsHeadlessToItsEnd)
{
    const struct {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*set)(RuntimeConfig&);
        bool clear;
    } modes[] = {
        { "co-op", [](RuntimeConfig&) {}, true },
        { "tutorial", [](RuntimeConfig& c) { c.IsTutorialMode = true; }, true },
        { "dungeon", [](RuntimeConfig& c) { c.IsDungeonMode = true; }, true },
        { "pentagram",
            [](RuntimeConfig& c) {
                c.IsPentagramActive = true;
                c.PentagramBossWaves = { 3 };
                c.PentagramShamanIndices = { 1, 2, 3 };
                c.PentagramShamanPositions = { {}, {}, {} };
                c.PentagramShamanHpPercent = 10;
            },
            true },
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.what);
        RuntimeConfig config = StageConfig();
        // The mode is applied before the match is built, because the match takes its own copy of
        // the config.
        mode.set(config);
        Match match(config, true);
        auto cleared = match.Recorder<EventStageClearEvent>();
        for (int t = 0; t < 30 * 60 && cleared->empty(); ++t) {
            HitEverything(match);
            match.Runner->Tick();
        }
        ASSERT_EQ(cleared->size(), 1u);
        EXPECT_EQ(bool(cleared->front().IsClear), mode.clear);
        EXPECT_EQ(match.G().IsMatchEnded, 1);
    }

    // The sandbox plays a wave only when asked, and stops it on request.
    RuntimeConfig sandbox = StageConfig();
    sandbox.IsBalanceTestMode = true;
    Match match(sandbox, true);
    auto finished = match.Recorder<EventWaveFinished>();
    // Eight seconds without a request must start no wave.
    for (int t = 0; t < 30 * 8; ++t)
        match.Runner->Tick();
    EXPECT_FALSE(match.G().WaveActive);
    WaveJumpCommand jump;
    jump.TargetWave = 2;
    // A health of 3 serves as a marker: enemies with exactly that maximum are counted below to
    // show that the override reached them.
    jump.HpOverride = Fixed::FromInt(3);
    match.Do(0, jump);
    for (int t = 0; t < 30 * 3; ++t)
        match.Runner->Tick();
    int dummies = 0;
    match.F().ForEach<EnemyComponent>(
        [&](EntityHandle, const EnemyComponent& enemy) { dummies += enemy.MaxHp == Fixed::FromInt(3) ? 1 : 0; });
    EXPECT_GT(dummies, 0) << "the wave's enemies carry the override";
    match.Do(0, BalanceTestWaveStopCommand {});
    EXPECT_EQ(finished->size(), 1u);
    EXPECT_FALSE(match.G().WaveActive);
    EXPECT_EQ(match.G().IsMatchEnded, 0) << "the sandbox never ends on its own";
}

// Slot 0 defends lane 0 alone, so the other three lanes lose their lives together. Falling in the
// same tick, they share rank 2 instead of taking 2, 3 and 4, and lane 0 wins with its five lives
// untouched.
TEST(MatchFlow, PvpLanesThatLoseTheirLivesAreRankedBelowTheOneThatHolds)
{
    Match match(PvpStageConfig(), true);
    auto dead = match.Recorder<EventPvpLaneDeadEvent>();
    auto ended = match.Recorder<EventPvpMatchEndEvent>();
    for (int t = 0; t < 30 * 80 && ended->empty(); ++t) {
        HitEverything(match, 0);
        match.Runner->Tick();
    }
    ASSERT_EQ(ended->size(), 1u);
    EXPECT_EQ(ended->front().WinnerLane, 0);
    EXPECT_EQ(match.G().PvpLaneRank[0], 1);
    ASSERT_EQ(dead->size(), 3u) << "lanes 1 to 3 fall in the same tick with equal lives";
    for (const auto& e : *dead)
        EXPECT_EQ(e.Rank, 2);
    EXPECT_EQ(match.G().PvpLaneLife[0], 5);
    EXPECT_EQ(match.G().IsMatchEnded, 1);
    // Lane 0 does the killing, so its coins must exceed those of lane 1, unlike in co-op, where
    // both players receive the same.
    EXPECT_GT(match.G().PlayerCoin0, match.G().PlayerCoin1) << "PvP kill rewards go to the attacking lane only";
}

// A client that plays a bot's lane besides its own sends that lane's shields as well: taken as the sender's, they
// shielded the sender's lane, which showed shields its player had no spell for while the bots' lanes had none. A
// shield goes to the lane named, when the sender may act for it.
TEST(MatchFlow, ADuelsShieldGoesToTheLaneOfTheSpellThatRaisedIt)
{
    Match match(PvpStageConfig(), true);
    // Lane 1 is a bot's, played by slot 0's client.
    SwitchSlotControlCommand bot;
    bot.SlotIndex = 1;
    bot.TargetMode = 1;
    match.Do(0, bot);
    // The third and fourth cases are refusals, so the bot lane's control has to be confirmed first
    // for the second case to mean anything.
    ASSERT_EQ(PlayerResourceMutation::ReadSlotControlMode(match.F(), 1), 1);
    AddShieldCommand shield;
    shield.Amount = 2;
    const struct {
        const char* what;
        // -1 names no lane and falls back to the sender's own.
        int32_t actorLane;
        // Expected shields after the row has run. All rows share one match, so they build up: lane
        // 0 gets 2 in the first row, lane 1 gets 2 in the second, and the last two rows change
        // nothing.
        std::array<int32_t, 4> shields;
    } cases[] = {
        { "the sender's own spell", -1, { 2, 0, 0, 0 } },
        { "the bot lane's spell", 1, { 2, 2, 0, 0 } },
        { "a human's lane, which the sender does not play", 2, { 2, 2, 0, 0 } },
        { "no lane of the duel", 4, { 2, 2, 0, 0 } },
    };
    for (const auto& c : cases) {
        shield.ActorLane = c.actorLane;
        match.Do(0, shield);
        // All four lanes are compared each time, so a shield that lands on the wrong lane is
        // noticed as well.
        for (size_t lane = 0; lane < 4; ++lane)
            EXPECT_EQ(match.G().PvpLaneShield[lane], c.shields[lane]) << c.what << ", lane " << lane;
    }
}

} // namespace
