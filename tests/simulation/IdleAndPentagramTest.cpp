/*
 * Runs the idle-mode wave rules and the pentagram boss on small hand-made stages and compares the
 * match state and events with worked-out values. The idle tests feed commands to a Match and read
 * the verified frame after each tick, while the pentagram tests use a fixture that changes its
 * config, opens the board and then calls the damage system directly on the frame. Thirty ticks
 * make one simulated second, so tick counts are written as 30 times the seconds.
 */
#include "BoardFixture.h"
#include "StageConfigs.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/IdleBoardRestoreCommand.h"
#include "simulation/commands/IdleBossSummonCommand.h"
#include "simulation/rules/IdleWaveRule.h"
#include "simulation/rules/PentagramShamanUtility.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/SpellSlotComponent.h"
#include "simulation/systems/enemies/EnemyDamageSystem.h"
#include "simulation/systems/spells/SpellSummonSystem.h"
#include "simulation/systems/waves/PentagramSystem.h"

namespace {

// Builds an idle stage whose waves all last 10 seconds and spawn two enemies without skills. Wave
// numbers start at 1 while the arrays start at 0, so wave w sits at index w - 1. A bossWave of 0
// matches no wave and gives a stage without a boss.
RuntimeConfig IdleConfig(int32_t waves, int32_t startWave, bool blocked, int32_t bossWave)
{
    RuntimeConfig config = CoopStageConfig();
    config.IsIdleMode = true;
    config.WaveMaxWave = waves;
    // Growing the list appends copies of the first wave, whose Wave number would then repeat, so
    // the loop below renumbers each entry.
    config.WaveSpawnConfigs.resize(size_t(waves), config.WaveSpawnConfigs.front());
    config.WaveTimes.assign(size_t(waves), Fixed::FromInt(10));
    for (int32_t w = 1; w <= waves; ++w) {
        config.WaveSpawnConfigs[size_t(w - 1)].Wave = w;
        config.WaveSpawnConfigs[size_t(w - 1)].IsBoss = w == bossWave;
        config.WaveSpawnConfigs[size_t(w - 1)].EnemyCount = 2;
        config.WaveSpawnConfigs[size_t(w - 1)].EnemySkills.clear();
    }
    config.IdleStartWave = startWave;
    config.IdleStartBossBlocked = blocked;
    config.IdleRetryDelay = Fixed::One();
    return config;
}

// Each row is one start rule. Wave 31 of 30 lies past the end, so play starts at 29 as an infinite
// run. A blocked start at boss wave 10 falls back to 9 and remembers 10, but the same flag on a
// wave without a boss changes nothing. Start 0 is raised to 1.
TEST(IdleWaves, StartWaveRules)
{
    const struct {
        int32_t waves, start;
        bool blocked;
        int32_t boss, startWave, blockedWave;
        bool infinite;
    } cases[] = {
        { 30, 31, false, 0, 29, 0, true },
        { 30, 10, true, 10, 9, 10, false },
        { 30, 10, true, 0, 10, 0, false },
        { 30, 0, false, 0, 1, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const auto config = IdleConfig(c.waves, c.start, c.blocked, c.boss);
        EXPECT_EQ(IdleWaveRule::GetStartWave(config), c.startWave);
        EXPECT_EQ(IdleWaveRule::GetStartBlockedBossWave(config), c.blockedWave);
        EXPECT_EQ(IdleWaveRule::IsInfiniteStart(config), c.infinite);
    }
}

// Follows one boss from loss to retry: wave 2 is cleared, wave 3's boss outlasts its 10 seconds,
// and play drops back to wave 2 until the summon command brings wave 3 back and resets the blocked
// wave to 0.
TEST(IdleWaves, ALostBossIsBlockedUntilSummoned)
{
    Match match(IdleConfig(5, 2, false, 3), true);
    auto cleared = match.Recorder<EventIdleWaveCleared>();
    auto waiting = match.Recorder<EventIdleBossWaiting>();
    auto timeOver = match.Recorder<EventIdleWaveTimeOver>();
    // Clear wave 2 by hitting everything, then let wave 3's boss run out the clock.
    for (int t = 0; t < 30 * 20 && cleared->empty(); ++t) {
        FrameBatchCommand batch;
        match.F().ForEach<EnemyComponent>([&](EntityHandle e, const EnemyComponent& enemy) {
            if (enemy.State == uint8_t(EnemyState::Moving))
                batch.Damages.push_back({ e, enemy.CurrentHp, false, {}, -1, {} });
        });
        // The count travels beside the list and has to match it, so it is set once the list is
        // complete.
        batch.DamageCount = int32_t(batch.Damages.size());
        if (batch.DamageCount > 0)
            match.Send(0, batch);
        match.Runner->Tick();
    }
    ASSERT_EQ(cleared->size(), 1u);
    EXPECT_EQ(cleared->front().Wave, 2);
    EXPECT_EQ(match.G().CurrentWave, 3);
    // Eleven seconds leave one second of slack over the boss wave's 10-second clock.
    for (int t = 0; t < 30 * 11 && waiting->empty(); ++t)
        match.Runner->Tick();
    ASSERT_EQ(waiting->size(), 1u);
    EXPECT_EQ(waiting->front().Wave, 3);
    EXPECT_TRUE(timeOver->front().IsBoss);
    EXPECT_EQ(match.G().CurrentWave, 2) << "the retry plays the wave before the boss";
    EXPECT_EQ(match.G().CurrentLife, 10) << "idle enemies cost no lives";
    // 45 ticks are 1.5 seconds, longer than the one-second retry delay, so the summon is sent
    // after that delay has run out.
    for (int t = 0; t < 45; ++t)
        match.Runner->Tick();
    match.Do(0, IdleBossSummonCommand {});
    EXPECT_EQ(match.G().CurrentWave, 3);
    EXPECT_EQ(match.G().IdleBossBlockedWave, 0);
}

// Restores a spell slot and then cell unlocks, and closes the restore with Kind 4. Closing twice
// raises a single event, and a spell restore sent afterwards leaves the slot's count at 3 instead
// of adding to it.
TEST(IdleWaves, TheBoardIsRestoredUntilDone)
{
    Match match(IdleConfig(5, 1, false, 0));
    IdleBoardRestoreCommand spell;
    spell.Kind = 2;
    spell.SpellIndex = 4;
    spell.Count = 3;
    spell.CoolDown = Fixed::FromInt(6);
    match.Do(0, spell);
    const auto* slot = match.F().TryGet<SpellSlotComponent>(SpellSummonSystem::FindSpellSlot(match.F(), 4, 1));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Count, 3);
    IdleBoardRestoreCommand cells;
    cells.Kind = 1;
    // Bits 0 and 63 are set, so the first and last cells must unlock. Bit 63 is the sign bit of
    // the signed field, which makes the mask negative and covers that edge.
    cells.UnlockMask = int64_t(0x8000000000000001ULL);
    cells.UnlockRound = 4;
    match.Do(0, cells);
    EXPECT_EQ(match.G().CellUnlockFlags[0], 1);
    EXPECT_EQ(match.G().CellUnlockFlags[63], 1);
    EXPECT_EQ(match.G().CellUnlockRound[0], 4);
    auto restored = match.Recorder<EventIdleBoardRestoredEvent>();
    IdleBoardRestoreCommand done;
    done.Kind = 4;
    match.Do(0, done);
    match.Do(0, done);
    match.Do(0, spell);
    EXPECT_EQ(restored->size(), 1u);
    EXPECT_EQ(match.F().TryGet<SpellSlotComponent>(SpellSummonSystem::FindSpellSlot(match.F(), 4, 1))->Count, 3);
}

// Opens a three-wave stage with the boss in wave 3 and three shamans. The config has to be
// complete before Open, since the tests expect values derived from it, such as the charge rate,
// straight afterwards.
struct Pentagram : BoardFixture {
    void SetUp() override
    {
        config = CoopStageConfig();
        config.EnemySkillConfigs.clear();
        config.IsPentagramActive = true;
        config.PentagramBossWaves = { 3 };
        // Index 2 is wave 3, the boss wave. Its 1000 health divided by the 50 + 50 seconds of the
        // two waves before it gives the 10 per second the test expects.
        config.WaveSpawnConfigs[2].EnemyHp = Fixed::FromInt(1000);
        config.WaveTimes = { Fixed::FromInt(50), Fixed::FromInt(50), Fixed::FromInt(50) };
        // Indexed by the number of living shamans: three give 1.5 and two give 1, so the boss
        // charges 15 or 10 health per second.
        config.PentagramRegenCoefficients = { Fixed::Zero(), Fixed::Half(), Fixed::One(), Fixed::FromDecimal("1.5") };
        config.PentagramShamanIndices = { 1, 2, 3 };
        config.PentagramShamanPositions = { {}, { Fixed::One(), {} }, { Fixed::FromInt(2), {} } };
        config.PentagramShamanHpPercent = 10;
        Open();
    }
};

// Measures the charge over one second with three shamans, kills one, and measures again with two.
// The small tolerance allows for fixed-point rounding over the 30 steps.
TEST_F(Pentagram, TheBossChargesFasterWithMoreShamansAndOnlyTheCurrentOneTakesHits)
{
    EXPECT_TRUE(G().PentagramActive);
    EXPECT_EQ(G().PentagramTargetBossWave, 3);
    EXPECT_EQ(G().PentagramRegenPerSec, Fixed::FromInt(10)) << "1000 health over 100 s";
    EXPECT_EQ(G().PentagramShamanAliveCount, 3);
    Run(30 * 6); // the countdown, then wave 1 runs
    const Fixed start = G().PentagramBossHp;
    EXPECT_GT(start, Fixed::Zero());
    Run(30);
    EXPECT_NEAR((G().PentagramBossHp - start).ToDouble(), 15.0, 0.1) << "three shamans: coefficient 1.5";

    const EntityHandle first = G().PentagramShamanEntities[0];
    const EntityHandle second = G().PentagramShamanEntities[1];
    // The second shaman is hit while the first still lives. After the first one's death it becomes
    // the current target, so the reverse order would not test the refusal.
    EnemyDamageSystem::ProcessDamage(*frame, second, Fixed::FromInt(1000), false, {}, 0, {});
    EXPECT_TRUE(frame->Exists(second)) << "not the current shaman";
    EnemyDamageSystem::ProcessDamage(*frame, first, Fixed::FromInt(1000), false, {}, 0, {});
    EXPECT_FALSE(frame->Exists(first));
    EXPECT_EQ(G().PentagramShamanAliveCount, 2);
    EXPECT_EQ(PentagramShamanUtility::GetCurrentTarget(*frame), second);
    const Fixed before = G().PentagramBossHp;
    Run(30);
    EXPECT_NEAR((G().PentagramBossHp - before).ToDouble(), 10.0, 0.1) << "two shamans: coefficient 1";
}

TEST_F(Pentagram, NegativeDamageFromAReportHealsNobody)
{
    Run(30 * 6);
    const EntityHandle first = G().PentagramShamanEntities[0];
    const Fixed health = frame->TryGet<EnemyComponent>(first)->CurrentHp;
    for (const Fixed damage : { Fixed::FromInt(-1), Fixed::FromInt(-100000) }) {
        EnemyDamageSystem::ProcessDamage(*frame, first, damage, false, {}, 0, {});
        EXPECT_EQ(frame->TryGet<EnemyComponent>(first)->CurrentHp, health);
    }
    // An ordinary hit of 1 must still land, which shows that the unchanged health above came from
    // the sign of the damage and not from a shaman that takes no hits at all.
    EnemyDamageSystem::ProcessDamage(*frame, first, Fixed::One(), false, {}, 0, {});
    EXPECT_EQ(frame->TryGet<EnemyComponent>(first)->CurrentHp, health - Fixed::One());
}

} // namespace
