/*
 * Runs the wave flow of a match on one shared set of globals. Each tick applies the players'
 * commands first, then holds a PvP match until its intro and bans are done, then runs down the
 * countdown, and only after that the wave clock. The end of a countdown, a wave change and a wave
 * jump meet in StartSpawn, which resets the wave's flags, pays its rewards and may decide a coming
 * boss. StartSpawn and the events read CurrentWave and CurrentWaveTime, so these are set before
 * either is used, first of all by OnInit.
 */
#include "simulation/systems/waves/WaveSystem.h"

#include "simulation/commands/AddShieldCommand.h"
#include "simulation/commands/BalanceTestWaveStopCommand.h"
#include "simulation/commands/ForceDefeatCommand.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/WaveJumpCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/IdleWaveRule.h"
#include "simulation/rules/PlayerLifeUtility.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/PvpLaneBossTracker.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/SpellSlotComponent.h"

#include <algorithm>

namespace {

using Mutation = PlayerResourceMutation;

// The shield may grow up to the current life, and one already above it is kept, not cut. With life
// 10 and shield 7, an amount of 5 gives 10, not 12; with life 4 and shield 6 nothing changes and
// no event is sent.
void AddShield(Frame& frame, int32_t p, const AddShieldCommand& command)
{
    if (command.Amount < 1)
        return;
    auto& g = Globals(frame);
    const auto cap = [&](int32_t shield, int32_t life) {
        // The sum is made in 64 bits so that a huge amount can't wrap; the result is bounded by
        // two 32-bit values, so it fits again.
        return int32_t(std::min<int64_t>(int64_t(shield) + command.Amount, std::max(life, shield)));
    };
    if (!frame.Config<RuntimeConfig>().IsPvpMode) {
        const int32_t shield = cap(g.CurrentShield, g.CurrentLife);
        if (shield == g.CurrentShield)
            return;
        g.CurrentShield = shield;
        FrameEvents(frame).LifeChangedEvent(g.CurrentLife, g.CurrentShield, g.MaxLife);
        return;
    }
    // The client that plays a bot's lane sends that lane's shields too: taken as its own, they shielded the sender.
    const int32_t actor = BotProxySlotRule::ResolveTargetSlot(frame, p, command.ActorLane);
    // The range is tested first because the lane indexes four-entry arrays below; a settled lane
    // takes no more shield.
    if (actor < 0 || actor > 3 || PvpMatchUtility::IsLaneSettled(frame, actor))
        return;
    const size_t lane = size_t(actor);
    const int32_t shield = cap(g.PvpLaneShield[lane], g.PvpLaneLife[lane]);
    if (shield == g.PvpLaneShield[lane])
        return;
    g.PvpLaneShield[lane] = shield;
    FrameEvents(frame).PvpLaneLifeChangedEvent(
        actor, g.PvpLaneLife[lane], g.PvpLaneMaxLife[lane], g.PvpLaneShield[lane]);
}

// A jump needs a running wave or countdown, except in balance test mode, where it is also what
// starts a wave. It goes through StartSpawn like a normal change, so the target wave's rewards are
// paid and those of the skipped waves are not.
void JumpToWave(Frame& frame, const WaveJumpCommand& command)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    if (g.IsMatchEnded != 0 || !(g.WaveActive || g.CountdownActive || config.IsBalanceTestMode))
        return;
    // With a MaxWave of 50, a target of 0 becomes 1 and 99 becomes 50.
    const int32_t target = std::min(std::max(command.TargetWave, 1), g.MaxWave);
    if (config.IsBalanceTestMode)
        g.BalanceTestWaveHpOverride = command.HpOverride;
    // Read before the flag is cleared, since the end of this function still has to tell listeners
    // that a visible countdown is over.
    const bool countdownRan = g.CountdownActive;
    g.CountdownActive = false;
    g.CountdownRemaining = Fixed::Zero();
    g.CurrentWave = target;
    g.WaveActive = true;
    g.WaveElapsed = Fixed::Zero();
    g.CurrentWaveTime = WaveSystem::GetWaveTime(config, target - 1);
    if (config.IsBalanceTestMode) {
        // A zero or negative override keeps the configured time.
        if (command.WaveTimeOverride.Raw >= 1)
            g.CurrentWaveTime = command.WaveTimeOverride;
        WaveSystem::ResetAllSpellCooldownsToZero(frame);
    }
    WaveSystem::StartSpawn(frame);
    FrameEvents events(frame);
    events.WaveStarted(g.CurrentStage, g.CurrentWave, g.MaxWave, g.CurrentWaveTime);
    if (target == 1 || countdownRan)
        events.WaveCountdownEvent(g.CurrentWave, Fixed::Zero());
}

void ForceDefeat(Frame& frame)
{
    const auto& g = Globals(frame);
    if (frame.Config<RuntimeConfig>().IsPvpMode || g.IsMatchEnded != 0)
        return;
    // Life 10 and shield 4 make 14 damage, enough for both. The unsigned sum wraps where a signed
    // one would be undefined.
    PlayerLifeUtility::ApplyLifeDamage(frame, int32_t(uint32_t(g.CurrentLife) + uint32_t(g.CurrentShield)));
}

// Ends the sandbox wave as the clock in Update would. CurrentWave stays, and a later jump can
// start a wave again.
void StopBalanceTestWave(Frame& frame)
{
    auto& g = Globals(frame);
    if (!frame.Config<RuntimeConfig>().IsBalanceTestMode || !g.WaveActive)
        return;
    FrameEvents(frame).WaveFinished(g.CurrentStage, g.CurrentWave);
    g.WaveActive = false;
    g.SpawnActive = false;
}

// Takes at most one command per player, in slot order, so the order of effects is the same
// wherever the tick is run. A batch is searched for shields only; its other operations have no
// effect here.
void HandleCommands(Frame& frame)
{
    const bool idle = frame.Config<RuntimeConfig>().IsIdleMode;
    for (int32_t p = 0; p < frame.PlayerCount(); ++p) {
        const Lockstep::Command* command = frame.GetPlayerCommand(p);
        if (command == nullptr)
            continue;
        if (const auto* shield = command->As<AddShieldCommand>()) {
            AddShield(frame, p, *shield);
        } else if (const auto* jump = command->As<WaveJumpCommand>()) {
            if (!idle)
                JumpToWave(frame, *jump);
        } else if (command->As<ForceDefeatCommand>() != nullptr) {
            ForceDefeat(frame);
        } else if (command->As<BalanceTestWaveStopCommand>() != nullptr) {
            StopBalanceTestWave(frame);
        } else if (const auto* batch = command->As<FrameBatchCommand>()) {
            // Both the stated count and the real size bound the loop, and empty entries are
            // skipped.
            for (int32_t i = 0; i < batch->UnitOpCount && size_t(i) < batch->UnitOps.size(); ++i)
                if (const auto* op = batch->UnitOps[size_t(i)].get(); op != nullptr)
                    if (const auto* inner = op->As<AddShieldCommand>())
                        AddShield(frame, p, *inner);
        }
    }
}

} // namespace

Fixed WaveSystem::GetWaveTime(const RuntimeConfig& config, int32_t index)
{
    if (index >= 0 && size_t(index) < config.WaveTimes.size())
        return config.WaveTimes[size_t(index)];
    return DefaultWaveTime;
}

const EnemySpawnConfig* WaveSystem::GetSpawnRow(const RuntimeConfig& config, int32_t wave)
{
    // Waves count from 1, so wave 1 is row 0 and a wave equal to the row count is still valid. The
    // pointer leads into the config's own list and lasts no longer than that list.
    if (wave < 1 || size_t(wave) > config.WaveSpawnConfigs.size())
        return nullptr;
    return &config.WaveSpawnConfigs[size_t(wave - 1)];
}

bool WaveSystem::IsFinalWaveBoss(const Frame& frame)
{
    // Looks at the current wave, not at MaxWave, so the answer concerns the final wave only when
    // asked there, as Update does.
    const auto* row = GetSpawnRow(frame.Config<RuntimeConfig>(), Globals(frame).CurrentWave);
    return row != nullptr && row->IsBoss;
}

void WaveSystem::OnInit(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    g.CurrentStage = config.WaveStage;
    g.MaxWave = config.WaveMaxWave;
    g.CurrentWave = IdleWaveRule::GetStartWave(config);
    g.WaveElapsed = Fixed::Zero();
    g.WaveActive = false;
    g.ActiveEnemyCount = 0;
    g.ActiveBossCount = 0;
    g.BossAppearedThisWave = false;
    g.CurrentShield = 0;
    g.MaxLife = config.MaxLife > 0 ? config.MaxLife : 10;
    g.CurrentLife = g.MaxLife;
    FrameEvents events(frame);
    events.LifeChangedEvent(g.CurrentLife, 0, g.CurrentLife);
    g.CurrentWaveTime = GetWaveTime(config, g.CurrentWave - 1);
    g.SpawnActive = false;
    // PvP leaves the countdown to Update, which waits for the intro and the bans. Balance test
    // mode announces the wave but starts none until a jump arrives. Other modes count down at
    // once.
    if (config.IsPvpMode) {
        g.CountdownActive = false;
        g.CountdownRemaining = COUNTDOWN_TIME;
    } else if (config.IsBalanceTestMode) {
        events.WaveStarted(g.CurrentStage, g.CurrentWave, g.MaxWave, g.CurrentWaveTime);
    } else {
        StartCountdown(frame);
    }
}

void WaveSystem::StartCountdown(Frame& frame)
{
    auto& g = Globals(frame);
    const Fixed time = frame.Config<RuntimeConfig>().IsIdleMode ? IDLE_COUNTDOWN_TIME : COUNTDOWN_TIME;
    g.CountdownActive = true;
    g.CountdownRemaining = time;
    g.SpawnActive = false;
    FrameEvents events(frame);
    // The first wave is announced here, at the start of its countdown; Update sends no second
    // WaveStarted when the countdown ends.
    events.WaveStarted(g.CurrentStage, g.CurrentWave, g.MaxWave, g.CurrentWaveTime);
    events.WaveCountdownEvent(g.CurrentWave, time);
}

void WaveSystem::StartSpawn(Frame& frame)
{
    auto& g = Globals(frame);
    g.SpawnActive = true;
    g.Player1SpawnedThisCycle = false;
    g.Player2SpawnedThisCycle = false;
    g.BossAppearedThisWave = false;
    PvpLaneBossTracker::ResetWaveBossState(frame);
    Fixed start;
    if (const auto* row = GetSpawnRow(frame.Config<RuntimeConfig>(), g.CurrentWave)) {
        // The spawn clock starts one full term in: with a SpawnTerm of 2 s it begins at 2 s, not
        // at zero.
        start = row->SpawnTerm;
        GrantWaveStartReward(frame, *row);
    }
    // Comes after the wave-start gold, so the interest is worked out on coins read after that
    // grant.
    GrantWaveRelicReward(frame);
    TryDecideUpcomingRandomBoss(frame);
    Globals(frame).SpawnElapsed = start;
}

void WaveSystem::GrantWaveStartReward(Frame& frame, const EnemySpawnConfig& row)
{
    const int32_t slots = frame.Config<RuntimeConfig>().IsPvpMode ? PVP_SLOT_COUNT : COOP_SLOT_COUNT;
    for (int32_t slot = 0; slot < slots; ++slot) {
        if (row.WaveStartGold >= 1)
            Mutation::AddCoin(frame, slot, int64_t(row.WaveStartGold), Mutation::SOURCE_NORMAL);
        if (row.WaveStartMagic >= 1)
            Mutation::AddMagicStone(frame, slot, int64_t(row.WaveStartMagic));
    }
}

void WaveSystem::GrantWaveRelicReward(Frame& frame)
{
    const int32_t wave = Globals(frame).CurrentWave;
    // True on waves 10, 20, 30 and so on; the first test keeps out wave 0, which 10 also divides.
    const bool lucky = wave >= 1 && wave % 10 == 0;
    for (int32_t slot = 0; slot < 4; ++slot) {
        const auto& g = Globals(frame);
        const int64_t interestBp = g.RelicWaveCoinInterestBp[size_t(slot)];
        const int64_t bonusBp = g.RelicWaveCoinBonusBp[size_t(slot)];
        const int64_t luckyBp = g.RelicWaveLuckyStone[size_t(slot)];
        if (interestBp >= 1) {
            // Works on raw units: 50000 raw at 300 gives 15000000, and a 10000th of that is 1500
            // raw, or 3%. A product under 10000 would round down to nothing and is skipped.
            // Unsigned arithmetic keeps an overflow defined.
            const int64_t p = int64_t(uint64_t(Mutation::ReadCoin(frame, slot).Raw)
                * uint64_t(int64_t(int32_t(uint32_t(uint64_t(interestBp))))));
            if (p >= 10000)
                Mutation::AddCoin(frame, slot, Fixed::FromRaw(p / 10000), Mutation::SOURCE_RELIC);
        }
        // Added after the interest, so the bonus itself earns none on this wave.
        if (bonusBp >= 1)
            Mutation::AddCoin(frame, slot, BpToFixed(bonusBp), Mutation::SOURCE_RELIC);
        if (lucky && luckyBp >= 1)
            Mutation::AddMagicStone(frame, slot, BpToFixed(luckyBp));
    }
}

void WaveSystem::TryDecideUpcomingRandomBoss(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    if (config.WaveSpawnConfigs.empty())
        return;
    // Only the nearest boss row counts, the current wave included. With a fixed boss on 15 and a
    // random one on 20, the latter is not looked at before wave 16.
    int32_t bossWave = 0;
    for (int32_t wave = std::max(g.CurrentWave, 1); size_t(wave) <= config.WaveSpawnConfigs.size(); ++wave)
        if (config.WaveSpawnConfigs[size_t(wave - 1)].IsBoss) {
            bossWave = wave;
            break;
        }
    if (bossWave == 0)
        return;
    const auto& row = config.WaveSpawnConfigs[size_t(bossWave - 1)];
    // For a boss on wave 20, wave 10 is ten away and too early, while wave 11 is nine away and
    // decides. The stored wave number stops later waves from rolling again.
    if (!row.RandomSpawn || bossWave - g.CurrentWave >= RANDOM_BOSS_PREVIEW_WAVE_WINDOW
        || g.DecidedRandomBossWave == bossWave || row.RandomEnemyIndexPool.empty())
        return;
    // Drawn from the frame's own generator, and only once a decision is due: an extra draw would
    // shift the later results of that generator.
    const int32_t pick = frame.Random().NextIndex(int32_t(row.RandomEnemyIndexPool.size()));
    g.DecidedRandomBossWave = bossWave;
    g.DecidedRandomBossEnemyIndex = row.RandomEnemyIndexPool[size_t(pick)];
    FrameEvents(frame).RandomBossDecidedEvent(bossWave, g.DecidedRandomBossEnemyIndex);
}

void WaveSystem::ResetAllSpellCooldownsToZero(Frame& frame)
{
    frame.ForEach<SpellSlotComponent>(
        [](EntityHandle, SpellSlotComponent& slot) { slot.CooldownTimer = Fixed::Zero(); });
}

void WaveSystem::Update(Frame& frame)
{
    HandleCommands(frame);
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    FrameEvents events(frame);

    if (config.IsPvpMode && g.PvpCountdownStarted == 0) {
        if (frame.Number() < g.PvpIntroEndFrame)
            return;
        if (g.PvpBanApplied == 0) {
            // Frames are counted from the match's start, not from the intro's end. Without bans by
            // frame 750 the list is filled with -1 and marked applied, so the match can go on.
            if (frame.Number() < PVP_BAN_HOLD_TIMEOUT_TICKS)
                return;
            g.PvpBannedHeroes.fill(-1);
            g.PvpBanApplied = 1;
            events.PvpBanAppliedEvent(0);
        }
        StartCountdown(frame);
        // Latches the gate for good; this same tick already takes its time off the new countdown.
        g.PvpCountdownStarted = 1;
    }

    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    if (g.CountdownActive) {
        // Sends an event only when the rounded-up second changes: 5 to 4.98 still shows 5, while
        // 4.01 to 3.96 goes from 5 to 4.
        const int64_t before = g.CountdownRemaining.CeilingToInt();
        g.CountdownRemaining -= dt;
        if (g.CountdownRemaining.CeilingToInt() != before)
            events.WaveCountdownEvent(g.CurrentWave, g.CountdownRemaining);
        if (g.CountdownRemaining > Fixed::Zero())
            return;
        g.CountdownRemaining = Fixed::Zero();
        g.CountdownActive = false;
        // In idle mode the countdown ends without starting a wave or its spawns here.
        if (config.IsIdleMode)
            return;
        g.WaveActive = true;
        g.WaveElapsed = Fixed::Zero();
        StartSpawn(frame);
        return;
    }

    if (config.IsIdleMode || !g.WaveActive)
        return;
    g.WaveElapsed += dt;
    if (g.WaveElapsed < g.CurrentWaveTime)
        return;
    events.WaveFinished(g.CurrentStage, g.CurrentWave);
    if (config.IsBalanceTestMode) {
        g.WaveActive = false;
        g.SpawnActive = false;
        return;
    }
    // The next wave follows without a countdown, and living enemies stay counted. The number goes
    // up first: after wave 3 it is 4, whose time is at index 3.
    if (g.CurrentWave < g.MaxWave) {
        g.WaveElapsed = Fixed::Zero();
        ++g.CurrentWave;
        g.CurrentWaveTime = GetWaveTime(config, g.CurrentWave - 1);
        StartSpawn(frame);
        events.WaveStarted(g.CurrentStage, g.CurrentWave, g.MaxWave, g.CurrentWaveTime);
        return;
    }
    g.WaveActive = false;
    g.SpawnActive = false;
    Mutation::MarkMatchEnded(frame);
    if (config.IsPvpMode)
        return;
    // Once the boss of a boss wave has appeared, only bosses must be gone: three lesser enemies
    // left still count as a clear. If it never appeared, a boss count of zero would prove nothing,
    // so all enemies count.
    const bool clear
        = IsFinalWaveBoss(frame) && g.BossAppearedThisWave ? g.ActiveBossCount == 0 : g.ActiveEnemyCount == 0;
    events.StageClearEvent(g.CurrentStage, clear);
}
