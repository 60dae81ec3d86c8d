/*
 * Applies the damage that players report and passes their projectile reports on as events.
 * EnemyDamageSystem unpacks three command types into ProcessDamage, which lowers health and, on a
 * kill, updates the counters, pays the reward, destroys the enemy and may end the match.
 * ProjectileSyncSystem changes no match state itself; it turns spawns, redirects and despawns into
 * events. Both systems read FrameBatchCommand, one taking its damage list and the other its
 * projectile lists. Attackers are zero-based slots, but projectile events carry one-based players.
 */
#include "simulation/commands/DamageEnemyBatchCommand.h"
#include "simulation/commands/DamageEnemyCommand.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/ProjectileBatchCommand.h"
#include "simulation/commands/ProjectileDespawnCommand.h"
#include "simulation/commands/ProjectileRedirectCommand.h"
#include "simulation/commands/ProjectileSpawnCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/BountyProgressMutation.h"
#include "simulation/rules/PentagramShamanUtility.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/PvpLaneBossTracker.h"
#include "simulation/state/BountyComponent.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/PentagramShamanComponent.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/enemies/EnemyDamageSystem.h"
#include "simulation/systems/enemies/ProjectileSyncSystem.h"
#include "simulation/systems/waves/WaveSystem.h"

#include <algorithm>

namespace {

using Mutation = PlayerResourceMutation;

// Guards the four-element relic arrays, which are indexed by attacker.
bool IsSlot(int32_t slot)
{
    return slot >= 0 && slot < 4;
}

/// Coin, stone and battle points of a kill.
void PayKillReward(Frame& frame, const EnemyComponent& enemy, int32_t attacker, uint8_t source, int32_t battlePoints)
{
    const auto& config = frame.Config<RuntimeConfig>();
    // In PvP the killer alone is paid, and an attacker outside 0..3 gets nothing.
    if (config.IsPvpMode) {
        if (IsSlot(attacker)) {
            if (enemy.Gold >= 1)
                Mutation::AddCoin(frame, attacker, int64_t(enemy.Gold), source);
            if (enemy.MagicStone >= 1)
                Mutation::AddMagicStone(frame, attacker, int64_t(enemy.MagicStone));
            if (battlePoints >= 1)
                Mutation::AddPvpBattlePoint(frame, attacker, int64_t(battlePoints));
        }
    } else {
        // The co-op reward is not split: each slot gets it in full.
        for (int32_t slot = 0; slot < 2; ++slot) {
            if (enemy.Gold >= 1)
                Mutation::AddCoin(frame, slot, int64_t(enemy.Gold), source);
            if (enemy.MagicStone >= 1)
                Mutation::AddMagicStone(frame, slot, int64_t(enemy.MagicStone));
        }
    }
    // The relic bonus goes to the attacker alone in either mode, on top of the reward above, and
    // is booked under its own source.
    if (IsSlot(attacker)) {
        const int64_t bonusBp = Globals(frame).RelicKillCoinBonusBp[size_t(attacker)];
        if (bonusBp >= 1)
            Mutation::AddCoin(frame, attacker, BpToFixed(bonusBp), Mutation::SOURCE_RELIC);
    }
}

} // namespace

// Shortens the rest of a wave once its boss is dead, by moving the elapsed time forward.
void EnemyDamageSystem::TryReduceWaveTimeOnBossKill(Frame& frame, const EnemyComponent& killed)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    if (config.IsIdleMode || !g.WaveActive || config.BossKillRemainingTime.Raw < 1)
        return;
    const auto* row = WaveSystem::GetSpawnRow(config, g.CurrentWave);
    // The index must match the wave's own row, so killing a different enemy during a boss wave
    // does not shorten it.
    if (row == nullptr || !row->IsBoss || killed.EnemyIndex != row->EnemyIndex)
        return;
    // Max keeps the clock from going back. With a wave of 60 and a remaining time of 5, a kill at
    // 20 jumps to 55, while a kill at 58 stays at 58.
    g.WaveElapsed = Lockstep::Max(g.WaveElapsed, g.CurrentWaveTime - config.BossKillRemainingTime);
}

// Ends the stage as soon as the last wave's boss is gone. PvP and idle matches do not end this
// way.
void EnemyDamageSystem::TryFinishLastBossWave(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    // BossAppearedThisWave is needed because the boss count is also zero before the boss spawns.
    if (!g.WaveActive || config.IsPvpMode || config.IsIdleMode || g.CurrentWave < g.MaxWave || !g.BossAppearedThisWave
        || g.ActiveBossCount > 0 || !WaveSystem::IsFinalWaveBoss(frame))
        return;
    g.WaveActive = false;
    g.SpawnActive = false;
    FrameEvents events(frame);
    // A balance test reports the finished wave but does not mark the match as ended or the stage
    // as cleared.
    if (config.IsBalanceTestMode) {
        events.WaveFinished(g.CurrentStage, g.CurrentWave);
        return;
    }
    Mutation::MarkMatchEnded(frame);
    events.WaveFinished(g.CurrentStage, g.CurrentWave);
    events.StageClearEvent(g.CurrentStage, true);
}

// Handles one hit from start to finish. Attacker is the zero-based slot credited with damage and
// coins, and attackerEntity, which may be empty, is the unit credited with the kill.
void EnemyDamageSystem::ProcessDamage(Frame& frame, EntityHandle target, Fixed damage, bool isCritical,
    FixedVector2 hitPosition, int32_t attacker, EntityHandle attackerEntity)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    if (config.IsDungeonMode && g.IsMatchEnded != 0)
        return;
    // Damage comes from peers' reports; a negative amount would heal an enemy and lower the sender's damage total.
    if (damage < Fixed::Zero())
        return;
    auto* enemy = frame.TryGet<EnemyComponent>(target);
    // Several hits on one enemy can arrive in the same tick. Those after the killing hit stop
    // here, so a kill is counted and paid once.
    if (enemy == nullptr || enemy->State == uint8_t(EnemyState::Dead) || enemy->CurrentHp.Raw < 1)
        return;
    const bool shaman = frame.Has<PentagramShamanComponent>(target);
    // A shaman that cannot be damaged yet ignores the hit completely: no damage total, no event
    // and no change of last attacker.
    if (shaman && !PentagramShamanUtility::IsDamageable(frame, target))
        return;
    // A hit without an entity keeps the earlier attacker, so a hero can still get the kill when
    // such a hit finishes the enemy.
    if (attackerEntity)
        enemy->LastAttacker = attackerEntity;
    // The player's total counts just the health actually removed, rounded down. With 30 health and
    // 100 damage, 30 is added, the event reports 100 damage, and the remaining health is shown as
    // 0 instead of -70.
    const Fixed dealt = Lockstep::Min(enemy->CurrentHp, damage);
    enemy->CurrentHp -= damage;
    Mutation::AddDamage(frame, attacker, dealt.FloorToInt());
    FrameEvents events(frame);
    events.EnemyDamagedEvent(
        target, damage, isCritical, hitPosition, attacker, Lockstep::Max(enemy->CurrentHp, Fixed::Zero()));

    if (isCritical && IsSlot(attacker)) {
        // The top 16 random bits become a fraction from 0 up to but not including 1. A chance of
        // 0.25 has raw value 16384 and wins on rolls 0 to 16383; a chance of 0 never wins. The
        // number is drawn even if the slot has no such relic, and making the draw conditional
        // would shift later random results.
        const Fixed roll = Fixed::FromRaw(int64_t(frame.Random().NextUInt32() >> 16));
        const size_t slot = size_t(attacker);
        if (g.RelicCriticalCoinChance[slot] > roll && g.RelicCriticalCoinAmount[slot] >= 1)
            Mutation::AddCoin(frame, attacker, g.RelicCriticalCoinAmount[slot], Mutation::SOURCE_RELIC);
    }
    if (enemy->CurrentHp > Fixed::Zero())
        return;

    // From here on the hit is a kill. The state is set first, so code that tests for Dead already
    // sees it.
    enemy->State = uint8_t(EnemyState::Dead);
    // Shamans have their own counter and leave before the enemy count, reward, kill credit and
    // wave checks; the event reports zero gold and stones.
    if (shaman) {
        g.PentagramShamanAliveCount = std::max(g.PentagramShamanAliveCount - 1, 0);
        events.EnemyDiedEvent(target, enemy->EnemyIndex, enemy->PlayerIndex, 0, 0);
        frame.Destroy(target);
        return;
    }
    g.ActiveEnemyCount = std::max(g.ActiveEnemyCount - 1, 0);
    // The count must drop before TryFinishLastBossWave runs, or the boss just killed would keep
    // the stage open.
    if (enemy->IsBoss) {
        g.ActiveBossCount = std::max(g.ActiveBossCount - 1, 0);
        PvpLaneBossTracker::OnBossDespawned(frame, enemy->PlayerIndex);
    }
    TryReduceWaveTimeOnBossKill(frame, *enemy);
    events.EnemyDiedEvent(target, enemy->EnemyIndex, enemy->PlayerIndex, enemy->Gold, enemy->MagicStone);
    // Credits the last hero recorded on the enemy, which need not come from this hit. The unsigned
    // addition wraps instead of overflowing.
    if (auto* hero = frame.TryGet<HeroComponent>(enemy->LastAttacker))
        hero->KillCount = int32_t(uint32_t(hero->KillCount) + 1u);
    uint8_t source = Mutation::SOURCE_NORMAL;
    int32_t battlePoints = 0;
    if (const auto* bounty = frame.TryGet<BountyComponent>(target)) {
        // Progress goes to the lane the bounty belongs to, while the coins follow the rules of
        // PayKillReward.
        BountyProgressMutation::IncrementKillCount(frame, enemy->PlayerIndex, bounty->GroupIndex);
        source = Mutation::SOURCE_BOUNTY;
        battlePoints = bounty->PvpBattlePoint;
    }
    // The reward is paid from a copy, so it does not depend on the component staying in place
    // while resources change.
    const EnemyComponent killed = *enemy;
    PayKillReward(frame, killed, attacker, source, battlePoints);
    frame.Destroy(target);
    // Comes after the reward, so the last boss is paid for before the match is marked as ended.
    TryFinishLastBossWave(frame);
}

// Players are handled in index order. If two of them hit the same enemy in one tick, the lower
// index strikes first and may take the kill.
void EnemyDamageSystem::Update(Frame& frame)
{
    for (int32_t p = 0; p < frame.PlayerCount(); ++p) {
        const Lockstep::Command* command = frame.GetPlayerCommand(p);
        if (command == nullptr)
            continue;
        if (const auto* batch = command->As<FrameBatchCommand>()) {
            // The stated count and the real list size both limit the loop, so a count of 5 with 3
            // entries handles 3, and a negative count handles none.
            for (int32_t i = 0; i < batch->DamageCount && size_t(i) < batch->Damages.size(); ++i) {
                const auto& e = batch->Damages[size_t(i)];
                // A negative attacker index stands for the sending player. The two other command
                // types have no attacker field in use here and credit the sender with no entity.
                ProcessDamage(frame, e.Target, e.Damage, e.IsCritical, e.HitPosition,
                    e.AttackerPlayerIndex < 0 ? p : e.AttackerPlayerIndex, e.AttackerEntity);
            }
        } else if (const auto* hits = command->As<DamageEnemyBatchCommand>()) {
            for (int32_t i = 0; i < hits->Count && size_t(i) < hits->Entries.size(); ++i) {
                const auto& e = hits->Entries[size_t(i)];
                ProcessDamage(frame, e.Target, e.Damage, e.IsCritical, e.HitPosition, p, {});
            }
        } else if (const auto* hit = command->As<DamageEnemyCommand>()) {
            ProcessDamage(frame, hit->Target, hit->Damage, hit->IsCritical, hit->HitPosition, p, {});
        }
    }
}

namespace {

// Spawns go out before redirects and despawns, so a projectile that appears and ends in one batch
// is announced before it is removed. Each list is limited by both its count and its real size.
void RelayLists(Frame& frame, int32_t player, int32_t spawnCount, const std::vector<ProjectileSpawnEntry>& spawns,
    int32_t redirectCount, const std::vector<ProjectileRedirectEntry>& redirects, int32_t despawnCount,
    const std::vector<ProjectileDespawnEntry>& despawns)
{
    FrameEvents events(frame);
    for (int32_t i = 0; i < spawnCount && size_t(i) < spawns.size(); ++i) {
        const auto& e = spawns[size_t(i)];
        events.ProjectileSpawnedEvent(e.ProjectileId, player, e.SkillIndex, e.SpawnPosition, e.Direction, e.Speed);
    }
    for (int32_t i = 0; i < redirectCount && size_t(i) < redirects.size(); ++i) {
        const auto& e = redirects[size_t(i)];
        events.ProjectileRedirectedEvent(e.ProjectileId, player, e.Position, e.Direction);
    }
    for (int32_t i = 0; i < despawnCount && size_t(i) < despawns.size(); ++i)
        events.ProjectileDespawnedEvent(despawns[size_t(i)].ProjectileId, player);
}

} // namespace

void ProjectileSyncSystem::ProcessBatch(Frame& frame, int32_t player, const ProjectileBatchCommand& batch)
{
    RelayLists(frame, player, batch.SpawnCount, batch.Spawns, batch.RedirectCount, batch.Redirects, batch.DespawnCount,
        batch.Despawns);
}

void ProjectileSyncSystem::Update(Frame& frame)
{
    for (int32_t p = 0; p < frame.PlayerCount(); ++p) {
        const Lockstep::Command* command = frame.GetPlayerCommand(p);
        if (command == nullptr)
            continue;
        // Projectile events use one-based players: index 0 is sent as player 1.
        const int32_t player = p + 1;
        FrameEvents events(frame);
        // The branches exclude one another because a player's command has one type; types without
        // projectile data fall through without an event.
        if (const auto* batch = command->As<FrameBatchCommand>()) {
            RelayLists(frame, player, batch->SpawnCount, batch->Spawns, batch->RedirectCount, batch->Redirects,
                batch->DespawnCount, batch->Despawns);
        } else if (const auto* projectiles = command->As<ProjectileBatchCommand>()) {
            ProcessBatch(frame, player, *projectiles);
        } else if (const auto* spawn = command->As<ProjectileSpawnCommand>()) {
            events.ProjectileSpawnedEvent(
                spawn->ProjectileId, player, spawn->SkillIndex, spawn->SpawnPosition, spawn->Direction, spawn->Speed);
        } else if (const auto* redirect = command->As<ProjectileRedirectCommand>()) {
            events.ProjectileRedirectedEvent(redirect->ProjectileId, player, redirect->Position, redirect->Direction);
        } else if (const auto* despawn = command->As<ProjectileDespawnCommand>()) {
            events.ProjectileDespawnedEvent(despawn->ProjectileId, player);
        }
    }
}
