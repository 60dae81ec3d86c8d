/*
 * Turns the current wave's spawn row into enemy entities on a timer, with a different pace for
 * co-op, dungeon, sandbox and idle play. The spawners share the wave state and SpawnElapsed in the
 * match globals, which grows by scaled game time until the row's spawn term is reached. Creation
 * then runs through CreateEnemyEntity, either directly or by way of SpawnEnemy, which picks the
 * area and applies the sandbox health override. CreateEnemyEntity also raises the active enemy and
 * boss counts, so an enemy made without it would be missing from them.
 */
#include "simulation/systems/waves/EnemySpawnSystem.h"

#include "simulation/commands/BalanceTestDummySpawnCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/EnemySkillAttachUtility.h"
#include "simulation/rules/PvpLaneBossTracker.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/waves/PentagramSystem.h"
#include "simulation/systems/waves/WaveSystem.h"

#include <algorithm>

// A random row is drawn once per wave: the pick is stored with its wave number, and later calls in
// that wave return it. Both co-op players thus meet the same enemy, and the shared random stream
// advances by one draw however many enemies are created.
int32_t EnemySpawnSystem::ResolveEnemyIndex(Frame& frame, const EnemySpawnConfig& config)
{
    if (!config.RandomSpawn)
        return config.EnemyIndex;
    auto& g = Globals(frame);
    if (g.DecidedRandomBossWave == g.CurrentWave)
        return g.DecidedRandomBossEnemyIndex;
    if (config.RandomEnemyIndexPool.empty())
        return config.EnemyIndex;
    const int32_t pick = frame.Random().NextIndex(int32_t(config.RandomEnemyIndexPool.size()));
    g.DecidedRandomBossWave = g.CurrentWave;
    g.DecidedRandomBossEnemyIndex = config.RandomEnemyIndexPool[size_t(pick)];
    return g.DecidedRandomBossEnemyIndex;
}

EntityHandle EnemySpawnSystem::CreateEnemyEntity(
    Frame& frame, const EnemySpawnConfig& config, int32_t playerIndex, FixedVector2 spawnPos)
{
    const auto& settings = frame.Config<RuntimeConfig>();
    Fixed hp = config.EnemyHp;
    const Fixed pentagramHp = Globals(frame).PentagramSpawnHp;
    // A non-random boss of a pentagram wave starts with the charged health, capped at the row's
    // own: 400 charged against 1000 gives a boss with 400 as both current and maximum health. With
    // nothing charged it keeps the full 1000.
    if (config.IsBoss && !config.RandomSpawn && settings.IsPentagramActive
        && PentagramBossUtility::IsPentagramBossWave(settings, config.Wave) && pentagramHp.Raw >= 1)
        hp = Lockstep::Min(pentagramHp, config.EnemyHp);

    const EntityHandle entity = frame.Create();
    EnemyComponent enemy;
    enemy.MovementType = uint8_t(EnemyMovementType::Waypoint);
    enemy.State = uint8_t(EnemyState::Spawning);
    enemy.Damage = config.Damage;
    enemy.EnemyIndex = ResolveEnemyIndex(frame, config);
    enemy.Gold = config.EnemyGold;
    enemy.MagicStone = config.MagicStone;
    enemy.PlayerIndex = playerIndex;
    enemy.SpawnFrame = frame.Number();
    enemy.IsBoss = config.IsBoss;
    enemy.CurrentHp = hp;
    enemy.MaxHp = hp;
    enemy.MoveSpeed = config.MoveSpeed;
    enemy.SpawnTimer = InitialSpawnTimer;
    frame.Add(entity, enemy);
    frame.Add(entity, Transform2D { spawnPos, Fixed::Zero() });
    EnemySkillAttachUtility::TryAttach(frame, entity, config.EnemySkills, -1);

    auto& g = Globals(frame);
    ++g.ActiveEnemyCount;
    if (config.IsBoss) {
        ++g.ActiveBossCount;
        g.BossAppearedThisWave = true;
        PvpLaneBossTracker::OnBossSpawned(frame, playerIndex);
    }
    FrameEvents(frame).EnemySpawnedEvent(entity, enemy.EnemyIndex, playerIndex);
    return entity;
}

void EnemySpawnSystem::SpawnEnemy(Frame& frame, const EnemySpawnConfig& config, int32_t playerIndex)
{
    const auto& settings = frame.Config<RuntimeConfig>();
    // Slot 1 uses area A and slot 0 uses area B; the path and the spawn point must follow the same
    // mapping.
    const auto& path = playerIndex == 1 ? settings.PathAreaA : settings.PathAreaB;
    if (path.empty())
        return;
    const FixedVector2 position = playerIndex == 1 ? settings.SpawnPointAreaA : settings.SpawnPointAreaB;
    const Fixed hpOverride = Globals(frame).BalanceTestWaveHpOverride;
    // The override goes into a copy of the row, so the shared configuration keeps its own health
    // value.
    if (settings.IsBalanceTestMode && hpOverride.Raw >= 1) {
        EnemySpawnConfig copy = config;
        copy.EnemyHp = hpOverride;
        CreateEnemyEntity(frame, copy, playerIndex, position);
        return;
    }
    CreateEnemyEntity(frame, config, playerIndex, position);
}

void EnemySpawnSystem::RunCoopCycle(Frame& frame)
{
    const auto& settings = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    const EnemySpawnConfig* row = WaveSystem::GetSpawnRow(settings, g.CurrentWave);
    if (!g.SpawnActive || row == nullptr)
        return;
    // When slot 1 gets no enemy, its flag is still set below at the usual moment. The cycle closes
    // only with both flags set, so without that slot 0 would never spawn again.
    const bool secondGets = !settings.IsTutorialMode && !settings.IsBalanceTestMode && !row->IsUnique;
    const Fixed remaining = g.CurrentWaveTime - g.WaveElapsed;
    // The wave entered its last seconds between the two spawns. Slot 1 gets its enemy at once
    // instead of after the offset, so both players face the same number.
    if (g.Player1SpawnedThisCycle && !g.Player2SpawnedThisCycle && remaining <= SPAWN_STOP_BEFORE_END) {
        if (secondGets)
            SpawnEnemy(frame, *row, 1);
        Globals(frame).Player2SpawnedThisCycle = true;
    } else {
        // The timer also stands still here, as no new cycle may begin this late.
        if (remaining <= SPAWN_STOP_BEFORE_END)
            return;
        g.SpawnElapsed += GameTimeUtility::GetScaledDeltaTime(frame);
        if (!g.Player1SpawnedThisCycle && g.SpawnElapsed >= row->SpawnTerm) {
            SpawnEnemy(frame, *row, 0);
            Globals(frame).Player1SpawnedThisCycle = true;
        }
        if (!Globals(frame).Player2SpawnedThisCycle
            && Globals(frame).SpawnElapsed >= row->SpawnTerm + PLAYER2_SPAWN_OFFSET) {
            if (secondGets)
                SpawnEnemy(frame, *row, 1);
            Globals(frame).Player2SpawnedThisCycle = true;
        }
    }
    auto& after = Globals(frame);
    if (after.Player1SpawnedThisCycle && after.Player2SpawnedThisCycle) {
        // Subtracting the term instead of zeroing keeps the rhythm. With a term of 2, the spawns
        // come at 2 and 2.5, 0.5 is carried over, and the next slot 0 enemy follows 1.5 later,
        // exactly one term after the last.
        after.SpawnElapsed -= row->SpawnTerm;
        after.Player1SpawnedThisCycle = false;
        after.Player2SpawnedThisCycle = false;
    }
}

void EnemySpawnSystem::Update(Frame& frame)
{
    RunCoopCycle(frame);
}

void DungeonRetakeEnemySpawnSystem::Update(Frame& frame)
{
    const auto& settings = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    const EnemySpawnConfig* row = WaveSystem::GetSpawnRow(settings, g.CurrentWave);
    if (!g.SpawnActive || row == nullptr)
        return;
    g.SpawnElapsed += GameTimeUtility::GetScaledDeltaTime(frame);
    if (g.SpawnElapsed < row->SpawnTerm)
        return;
    CreateEnemyEntity(frame, *row, 0, settings.SpawnPointAreaB);
    // Ends spawning for the wave; with the flag still set, another enemy would appear on the next
    // update.
    Globals(frame).SpawnActive = false;
}

void BalanceTestDummySpawnSystem::Update(Frame& frame)
{
    const auto& settings = frame.Config<RuntimeConfig>();
    if (!settings.IsBalanceTestMode)
        return;
    for (int32_t p = 0; p < frame.PlayerCount(); ++p) {
        const auto* base = frame.GetPlayerCommand(p);
        const auto* command = base != nullptr ? base->As<BalanceTestDummySpawnCommand>() : nullptr;
        if (command == nullptr || settings.PathAreaB.empty())
            continue;
        // The first wave's row serves as the template for values the command does not carry, such
        // as damage and gold.
        EnemySpawnConfig row
            = settings.WaveSpawnConfigs.empty() ? EnemySpawnConfig {} : settings.WaveSpawnConfigs.front();
        row.EnemyIndex = command->EnemyIndex;
        // Zero or negative health or speed in the command means the template's value stays.
        if (command->Hp > Fixed::Zero())
            row.EnemyHp = command->Hp;
        if (command->MoveSpeed > Fixed::Zero())
            row.MoveSpeed = command->MoveSpeed;
        row.WaveStartGold = 0;
        row.WaveStartMagic = 0;
        // With random spawning left on, ResolveEnemyIndex could return the wave's drawn enemy
        // instead of the one requested.
        row.RandomSpawn = false;
        row.RandomEnemyIndexPool.clear();
        row.IsUnique = false;
        // A count of 0 or less still creates one dummy, and 2000 is cut to 500.
        const int32_t count = std::clamp(command->Count, 1, MaxDummiesPerCommand);
        // Calling the creation directly bypasses SpawnEnemy, so the wave health override does not
        // touch dummies.
        for (int32_t i = 0; i < count; ++i)
            CreateEnemyEntity(frame, row, 0, settings.SpawnPointAreaB);
    }
    RunCoopCycle(frame);
}

void IdleEnemySpawnSystem::Update(Frame& frame)
{
    const auto& settings = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    const EnemySpawnConfig* row = WaveSystem::GetSpawnRow(settings, g.CurrentWave);
    if (!g.SpawnActive || g.IdleSpawnRemaining < 1 || row == nullptr)
        return;
    g.SpawnElapsed += GameTimeUtility::GetScaledDeltaTime(frame);
    if (g.SpawnElapsed < row->SpawnTerm)
        return;
    // Time beyond the term is kept: at 1.05 with a term of 1, the next enemy needs only 0.95 more.
    // One update spawns at most one enemy.
    g.SpawnElapsed -= row->SpawnTerm;
    --g.IdleSpawnRemaining;
    SpawnEnemy(frame, *row, 0);
}
