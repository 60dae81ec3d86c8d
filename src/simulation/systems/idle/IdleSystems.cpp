/*
 * Runs the idle mode's wave loop and restores a saved board, both on state kept in the match
 * globals. IdleWaveSystem::Update takes commands first and then steps IdlePhase: BeginWave sets
 * the clock, StartChallenge the spawn quota, and UpdateBattle ends the wave through ClearWave or
 * TimeOver, which lead back to BeginWave at once or after a retry wait. A boss that outlasts the
 * clock is remembered in IdleBossBlockedWave until a summon or a wave jump clears it.
 * IdleBoardRestoreSystem writes cells, spell slots and heroes from commands until one marks the
 * board done.
 */
#include "simulation/CommandPolling.h"
#include "simulation/commands/IdleBoardRestoreCommand.h"
#include "simulation/commands/IdleBossSummonCommand.h"
#include "simulation/commands/WaveJumpCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/HeroCooldownBuffUtility.h"
#include "simulation/rules/IdleWaveRule.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/BountyComponent.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/SpellSlotComponent.h"
#include "simulation/systems/idle/IdleBoardRestoreSystem.h"
#include "simulation/systems/idle/IdleWaveSystem.h"
#include "simulation/systems/spells/SpellSummonSystem.h"
#include "simulation/systems/waves/WaveSystem.h"

#include <algorithm>

namespace {

uint8_t Phase(IdleWavePhase phase)
{
    return uint8_t(phase);
}

} // namespace

bool IdleWaveEnemyUtility::HasWaveEnemy(const Frame& frame)
{
    bool found = false;
    frame.ForEach<EnemyComponent>([&](EntityHandle entity, const EnemyComponent& enemy) {
        // Bounty enemies do not hold up a wave. Once found is true, later enemies cannot turn it
        // back.
        found = found || (enemy.State != uint8_t(EnemyState::Dead) && !frame.Has<BountyComponent>(entity));
    });
    return found;
}

void IdleWaveEnemyUtility::RemoveWaveEnemies(Frame& frame)
{
    frame.ForEach<EnemyComponent>([&](EntityHandle entity, EnemyComponent& enemy) {
        if (enemy.State == uint8_t(EnemyState::Dead) || frame.Has<BountyComponent>(entity))
            return;
        // Once marked Dead, the enemy no longer counts for HasWaveEnemy or for a second removal,
        // whether or not Destroy has taken effect yet.
        enemy.State = uint8_t(EnemyState::Dead);
        auto& g = Globals(frame);
        g.ActiveEnemyCount = std::max(g.ActiveEnemyCount - 1, 0);
        if (enemy.IsBoss)
            g.ActiveBossCount = std::max(g.ActiveBossCount - 1, 0);
        FrameEvents(frame).EnemyReachedGoalEvent(entity, enemy.EnemyIndex, enemy.PlayerIndex);
        frame.Destroy(entity);
    });
}

void IdleWaveEnemyUtility::ResetSpellCooldowns(Frame& frame)
{
    frame.ForEach<SpellSlotComponent>([](EntityHandle, SpellSlotComponent& slot) {
        // Locked copies shorten the interval too: a base cooldown of 8 with Count 3 and
        // LockedCount 1 gives a timer of 2. The sum is widened to 64 bits so it cannot overflow,
        // and a slot with no copies keeps its timer.
        const int64_t total = int64_t(slot.Count) + int64_t(slot.LockedCount);
        if (total >= 1)
            slot.CooldownTimer = slot.BaseCooldown / total;
    });
}

void IdleWaveSystem::OnInit(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    // Phase None makes the first Update after the countdown begin a wave, unannounced.
    g.IdlePhase = Phase(IdleWavePhase::None);
    g.IdleInfinite = IdleWaveRule::IsInfiniteStart(config);
    g.IdleBossBlockedWave = IdleWaveRule::GetStartBlockedBossWave(config);
}

// Expects CurrentWave and CurrentWaveTime to be set already, as BeginWave does. Without a spawn
// row the quota is 0, so the next UpdateBattle that finds no wave enemy clears the wave.
void IdleWaveSystem::StartChallenge(Frame& frame, uint8_t phase)
{
    const auto* row = WaveSystem::GetSpawnRow(frame.Config<RuntimeConfig>(), Globals(frame).CurrentWave);
    auto& g = Globals(frame);
    g.IdlePhase = phase;
    g.WaveActive = true;
    g.WaveElapsed = Fixed::Zero();
    g.IdleSpawnRemaining = row != nullptr ? row->EnemyCount : 0;
    // The spawn timer starts with one full SpawnTerm already elapsed instead of at zero.
    g.SpawnElapsed = row != nullptr ? row->SpawnTerm : Fixed::Zero();
    g.SpawnActive = true;
    g.BossAppearedThisWave = false;
    IdleWaveEnemyUtility::ResetSpellCooldowns(frame);
    FrameEvents(frame).IdleChallengeStarted(g.CurrentWave, g.IdleInfinite);
}

void IdleWaveSystem::BeginWave(Frame& frame, bool announce)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    g.WaveElapsed = Fixed::Zero();
    // The idle mode has no default wave length; a wave the list does not cover falls back to the usual one
    // instead of reading past the list.
    g.CurrentWaveTime = WaveSystem::GetWaveTime(config, g.CurrentWave - 1);
    if (announce)
        FrameEvents(frame).WaveStarted(g.CurrentStage, g.CurrentWave, g.MaxWave, g.CurrentWaveTime);
    // GetSpawnRow takes the wave number itself, while GetWaveTime above takes it less one: wave 1
    // reads time index 0.
    const auto* row = WaveSystem::GetSpawnRow(config, g.CurrentWave);
    StartChallenge(frame, Phase(row != nullptr && row->IsBoss ? IdleWavePhase::Boss : IdleWavePhase::Normal));
}

// Stops the clock and spawning but leaves IdlePhase and living enemies alone; a caller that
// abandons a wave must also call RemoveWaveEnemies.
void IdleWaveSystem::EndBattle(Frame& frame)
{
    auto& g = Globals(frame);
    g.WaveActive = false;
    g.IdleSpawnRemaining = 0;
    g.SpawnActive = false;
}

// Losing the boss of wave 10 stores 10 and drops CurrentWave to 9, which then repeats because
// ClearWave does not advance while a boss is blocked. Wave 1 has no earlier wave and stays.
void IdleWaveSystem::BlockBoss(Frame& frame)
{
    auto& g = Globals(frame);
    g.IdleBossBlockedWave = g.CurrentWave;
    if (g.CurrentWave >= 2)
        --g.CurrentWave;
    FrameEvents(frame).IdleBossWaiting(g.IdleBossBlockedWave);
}

void IdleWaveSystem::ClearWave(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    FrameEvents events(frame);
    if (g.IdleInfinite) {
        EndBattle(frame);
        // The same wave number is played again, so CurrentWave stays as it is.
        events.WaveFinished(g.CurrentStage, g.CurrentWave);
        events.IdleWaveCleared(g.CurrentWave, false);
        BeginWave(frame, true);
        return;
    }
    const bool final = g.CurrentWave >= IdleWaveRule::GetLastWave(config);
    // The events must go out before CurrentWave changes, since they carry the number of the wave
    // just cleared.
    EndBattle(frame);
    events.WaveFinished(g.CurrentStage, g.CurrentWave);
    events.IdleWaveCleared(g.CurrentWave, final);
    if (final) {
        // From here on the branch above handles clears, until a wave jump resets IdleInfinite.
        g.IdleInfinite = true;
        g.CurrentWave = IdleWaveRule::GetInfiniteWave(config);
    } else if (g.IdleBossBlockedWave == 0) {
        ++g.CurrentWave;
    }
    BeginWave(frame, true);
}

void IdleWaveSystem::TimeOver(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    // Read now because IdlePhase is overwritten with RetryWaiting further down.
    const bool boss = g.IdlePhase == Phase(IdleWavePhase::Boss);
    EndBattle(frame);
    IdleWaveEnemyUtility::RemoveWaveEnemies(frame);
    FrameEvents events(frame);
    events.WaveFinished(g.CurrentStage, g.CurrentWave);
    events.IdleWaveTimeOver(g.CurrentWave, boss);
    // Comes after the events so that they name the lost wave, not the one BlockBoss steps back to.
    if (boss)
        BlockBoss(frame);
    g.IdlePhase = Phase(IdleWavePhase::RetryWaiting);
    g.IdleRetryRemaining = config.IdleRetryDelay;
    // With no delay the wave restarts in this same call, and BeginWave replaces the RetryWaiting
    // phase.
    if (g.IdleRetryRemaining <= Fixed::Zero())
        BeginWave(frame, true);
}

void IdleWaveSystem::UpdateBattle(Frame& frame)
{
    auto& g = Globals(frame);
    g.WaveElapsed += GameTimeUtility::GetScaledDeltaTime(frame);
    // Clearing is tested before the clock, so a wave whose last enemy is gone when time runs out
    // still counts as cleared.
    if (g.IdleSpawnRemaining == 0 && !IdleWaveEnemyUtility::HasWaveEnemy(frame))
        ClearWave(frame);
    else if (g.WaveElapsed >= g.CurrentWaveTime)
        TimeOver(frame);
}

void IdleWaveSystem::TrySummonBoss(Frame& frame)
{
    auto& g = Globals(frame);
    // Ignored when no boss is waiting, during the countdown, or before the first wave has begun.
    if (g.IdleBossBlockedWave == 0 || g.CountdownActive || g.IdlePhase == Phase(IdleWavePhase::None))
        return;
    EndBattle(frame);
    IdleWaveEnemyUtility::RemoveWaveEnemies(frame);
    g.CurrentWave = g.IdleBossBlockedWave;
    // Resetting this lets ClearWave advance again after a win, and makes a second summon in the
    // same frame do nothing.
    g.IdleBossBlockedWave = 0;
    BeginWave(frame, true);
}

// Abandons the running wave and leaves infinite mode, even when the target is the current wave.
// The target is held between 1 and the last wave: with 50 waves, 0 becomes 1 and 80 becomes 50.
void IdleWaveSystem::ApplyWaveJump(Frame& frame, int32_t targetWave)
{
    auto& g = Globals(frame);
    if (g.CountdownActive || g.IdlePhase == Phase(IdleWavePhase::None))
        return;
    EndBattle(frame);
    IdleWaveEnemyUtility::RemoveWaveEnemies(frame);
    g.IdleInfinite = false;
    const int32_t last = IdleWaveRule::GetLastWave(frame.Config<RuntimeConfig>());
    g.CurrentWave = targetWave < 1 ? 1 : std::min(targetWave, last);
    g.IdleBossBlockedWave = 0;
    BeginWave(frame, true);
}

void IdleWaveSystem::HandleCommands(Frame& frame)
{
    for (int32_t p = 0; p < frame.PlayerCount(); ++p) {
        const Lockstep::Command* command = frame.GetPlayerCommand(p);
        if (command == nullptr)
            continue;
        if (command->As<IdleBossSummonCommand>() != nullptr) {
            TrySummonBoss(frame);
        } else if (const auto* jump = command->As<WaveJumpCommand>()) {
            // A jump also forgets a waiting boss, so a summon handled after it in this loop has
            // nothing to start.
            ApplyWaveJump(frame, jump->TargetWave);
        } else if (const auto* batch = command->As<FrameBatchCommand>()) {
            // The loop is bounded by both the declared count and the real list size, and skips
            // null entries. Only boss summons are looked for inside a batch.
            for (int32_t i = 0; i < batch->UnitOpCount && size_t(i) < batch->UnitOps.size(); ++i)
                if (const auto* op = batch->UnitOps[size_t(i)].get(); op != nullptr && op->As<IdleBossSummonCommand>())
                    TrySummonBoss(frame);
        }
    }
}

void IdleWaveSystem::Update(Frame& frame)
{
    // Commands come before the phase step, so a wave they begin is already updated in this frame.
    HandleCommands(frame);
    auto& g = Globals(frame);
    if (g.CountdownActive)
        return;
    switch (IdleWavePhase(g.IdlePhase)) {
    case IdleWavePhase::None:
        BeginWave(frame, false);
        break;
    case IdleWavePhase::Normal:
    case IdleWavePhase::Boss:
        UpdateBattle(frame);
        break;
    case IdleWavePhase::RetryWaiting:
        g.IdleRetryRemaining -= GameTimeUtility::GetScaledDeltaTime(frame);
        if (g.IdleRetryRemaining <= Fixed::Zero())
            BeginWave(frame, true);
        break;
    default:
        break;
    }
}

void IdleBoardRestoreSystem::Apply(Frame& frame, int32_t p, const IdleBoardRestoreCommand& command)
{
    auto& g = Globals(frame);
    // The done flag is one for the whole match, so the first done from any lane ends restoring for
    // every lane.
    if (p > 3 || g.IdleBoardRestoreDone != 0)
        return;
    switch (command.Kind) {
    case KIND_CELLS:
        // Each lane owns 64 flags: bit 5 for lane 1 sets flag 69. Bits that are 0 leave their
        // flags alone, so repeated masks add up.
        for (int32_t bit = 0; bit < 64; ++bit)
            if ((uint64_t(command.UnlockMask) >> bit) & 1u)
                g.CellUnlockFlags[size_t(p * 64 + bit)] = 1;
        g.CellUnlockRound[size_t(p)] = std::max(g.CellUnlockRound[size_t(p)], command.UnlockRound);
        break;
    case KIND_SPELL: {
        // Needs at least one copy, locked or not, which keeps the division for a new slot from
        // dividing by zero.
        if (command.Count < 0 || command.LockedCount < 0 || int64_t(command.Count) + command.LockedCount < 1
            || command.CoolDown.Raw < 1)
            return;
        const int32_t owner = p + 1;
        if (auto* slot
            = frame.TryGet<SpellSlotComponent>(SpellSummonSystem::FindSpellSlot(frame, command.SpellIndex, owner))) {
            // An existing slot is merged, not replaced: counts add up, while the base cooldown is
            // taken from the command. Adding as unsigned avoids signed overflow.
            slot->Count = int32_t(uint32_t(slot->Count) + uint32_t(command.Count));
            slot->LockedCount = int32_t(uint32_t(slot->LockedCount) + uint32_t(command.LockedCount));
            slot->BaseCooldown = command.CoolDown;
            slot->CooldownTimer = command.CoolDown / (int64_t(slot->Count) + int64_t(slot->LockedCount));
            return;
        }
        const EntityHandle created = SpellSummonSystem::CreateSpellSlot(frame, command.SpellIndex, command.SkillIndex,
            owner, command.Count, command.CoolDown, command.Grade, command.Element);
        // CreateSpellSlot is not given the locked count, so it is filled in here and the timer
        // worked out from both counts.
        auto* slot = frame.TryGet<SpellSlotComponent>(created);
        slot->LockedCount = command.LockedCount;
        slot->CooldownTimer = command.CoolDown / (int64_t(command.Count) + int64_t(command.LockedCount));
        break;
    }
    case KIND_HERO: {
        const EntityHandle hero = frame.Create();
        HeroComponent component;
        component.HeroIndex = command.HeroIndex;
        component.PlayerIndex = p + 1;
        component.KillCount = command.KillCount;
        component.WaveGrowthStack = command.WaveGrowthStack;
        component.BonusSpellIndex = command.BonusSpellIndex;
        component.BonusSpellAmount = command.BonusSpellAmount;
        frame.Add(hero, component);
        frame.Add(hero, Transform2D { command.Position, Fixed::Zero() });
        // Without a skill or a cooldown the hero comes back with no HeroAttackComponent, so speed
        // rate and range commands for it have no effect.
        if (command.SkillIndex >= 1 && command.Cooldown.Raw >= 1) {
            HeroAttackComponent attack;
            attack.TargetMode = uint8_t(HeroTargetMode::Oldest);
            attack.PlayerIndex = p + 1;
            attack.SkillIndex = command.SkillIndex;
            attack.AttackRange = command.AttackRange;
            // The clamp must come before BaseCooldown is derived from the rate; a rate of at least
            // 0 keeps the divisor at 1 or more. A cooldown of 6 at rate 0.5 gives 6 / 1.5 = 4.
            attack.StaticSpeedRate
                = Lockstep::Clamp(command.AttackSpeedRate, Fixed::Zero(), HeroCooldownBuffUtility::MaxTotalSpeedRate);
            attack.UnbuffedCooldown = command.Cooldown;
            attack.BaseCooldown = command.Cooldown / (Fixed::One() + attack.StaticSpeedRate);
            attack.CooldownTimer = attack.BaseCooldown;
            frame.Add(hero, attack);
        }
        break;
    }
    case KIND_DONE:
        g.IdleBoardRestoreDone = 1;
        FrameEvents(frame).IdleBoardRestoredEvent(p + 1);
        break;
    default:
        break;
    }
}

void IdleBoardRestoreSystem::Update(Frame& frame)
{
    ForEachCommand<IdleBoardRestoreCommand>(frame, [&](int32_t p, const auto& command) { Apply(frame, p, command); });
}
