/*
 * Gathers the match-wide state that the rules share, reached from a frame through Globals. Rules
 * keep no state of their own between calls: they take a reference to this record, change it in
 * place, and others read the result on their next call. A lane's boss count, life, shield and
 * rank, for example, are linked only through these fields. As the record starts zeroed, 0 has to
 * be a meaningful starting value for each field or be replaced before use.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// Whose recorded play a PvP bot lane replays; a longer text never enters the record.
struct PvpBotOwner {
    Lockstep::FixedString<30> DocumentId;
    Lockstep::FixedString<62> Nickname;

    void Visit(Lockstep::FieldVisitor& visitor)
    {
        LOCKSTEP_FIELD(visitor, DocumentId);
        LOCKSTEP_FIELD(visitor, Nickname);
    }
};

/// Idle wave phases kept in `MatchGlobals::IdlePhase`.
enum class IdleWavePhase : uint8_t { None = 0, Normal = 1, BossWaiting = 2, Boss = 3, RetryWaiting = 4 };

/// The one global record of a match, zeroed when the match is created. Slot arrays of four are indexed by the
/// zero-based slot or lane. Resource, control-mode, summon-count, damage and takeover fields are read and written
/// only through PlayerResourceMutation; mission checkpoints are read through MissionCheckpointReader.
struct MatchGlobals {
    /// In-battle upgrade levels: one byte per slot and type, at slot x UPGRADE_TYPE_COUNT + type.
    static constexpr int32_t UPGRADE_TYPE_COUNT = 8;
    // Four slots times UPGRADE_TYPE_COUNT: slot 3, type 7 is index 31, the last. Change both
    // constants together.
    static constexpr int32_t UPGRADE_ARRAY_LENGTH = 32;

    std::array<Fixed, 4> BountyCooldown {};
    std::array<int32_t, 32> BountyKillCounts {};
    std::array<uint8_t, 256> CellUnlockFlags {};
    std::array<uint8_t, 4> CellUnlockRound {};
    std::array<uint8_t, 4> CellUnlockLastRequestId {};
    // Multiplies the tick's time in GameTimeUtility; while it is still 0, scaled timers stand
    // still.
    Fixed GameSpeed;
    uint8_t IdleBoardRestoreDone = 0;
    // An IdleWavePhase as a byte; the zeroed record starts at None.
    uint8_t IdlePhase = 0;
    int32_t IdleSpawnRemaining = 0;
    Fixed IdleRetryRemaining;
    Bool32 IdleInfinite;
    int32_t IdleBossBlockedWave = 0;
    // Needs no setup for a new match, because a stored 0 already reads as level 1.
    std::array<uint8_t, UPGRADE_ARRAY_LENGTH> InGameUpgradeLevels {};
    Fixed MatchElapsed;
    std::array<int32_t, 160> MissionAccumCheckpoint {};
    std::array<uint8_t, 160> MissionClearedCheckpoint {};
    Bool32 PentagramActive;
    int32_t PentagramTargetBossWave = 0;
    Fixed PentagramBossHp;
    Fixed PentagramBossMaxHp;
    Fixed PentagramRegenPerSec;
    int32_t PentagramShamanAliveCount = 0;
    Fixed PentagramSpawnHp;
    std::array<EntityHandle, 6> PentagramHeroSlots {};
    std::array<EntityHandle, 3> PentagramShamanEntities {};
    // Balances keep fractions, so a spend check has to compare the floored amount. The four slots
    // are separate fields rather than an array, so a slot number has to be mapped to its field.
    Fixed PlayerCoin0;
    Fixed PlayerCoin1;
    Fixed PlayerCoin2;
    Fixed PlayerCoin3;
    Fixed PlayerMagicStone0;
    Fixed PlayerMagicStone1;
    Fixed PlayerMagicStone2;
    Fixed PlayerMagicStone3;
    Fixed PlayerPvpBattlePoint0;
    Fixed PlayerPvpBattlePoint1;
    Fixed PlayerPvpBattlePoint2;
    Fixed PlayerPvpBattlePoint3;
    int32_t SpellSummonCount0 = 0;
    int32_t SpellSummonCount1 = 0;
    int32_t SpellSummonCount2 = 0;
    int32_t SpellSummonCount3 = 0;
    // The slot rules compare this with MODE_BOT to decide whether another player may act for the
    // slot.
    uint8_t SlotControlMode0 = 0;
    uint8_t SlotControlMode1 = 0;
    uint8_t SlotControlMode2 = 0;
    uint8_t SlotControlMode3 = 0;
    int32_t PendingBotTakeoverFrame0 = 0;
    int32_t PendingBotTakeoverFrame1 = 0;
    int32_t PendingBotTakeoverFrame2 = 0;
    int32_t PendingBotTakeoverFrame3 = 0;
    uint8_t IsResourceInitialized = 0;
    int64_t PlayerTotalDamage0 = 0;
    int64_t PlayerTotalDamage1 = 0;
    int64_t PlayerTotalDamage2 = 0;
    int64_t PlayerTotalDamage3 = 0;
    // Separate from PvpMatchEnded, which is the flag that settles PvP lanes; IsLaneSettled does
    // not look at this one.
    uint8_t IsMatchEnded = 0;
    std::array<int32_t, 16> PvpBattleActionUseCount {};
    std::array<Fixed, 4> PvpLaneEnemyHpBonus {};
    std::array<int32_t, 4> PvpLaneEnemyHpStack {};
    std::array<int32_t, 4> PvpLaneExtraEnemyCount {};
    std::array<int32_t, 4> PvpLaneExtraEnemyIndex {};
    std::array<int32_t, 4> PvpLaneWaveExtraCount {};
    std::array<int32_t, 4> PvpLaneSpawnedCount {};
    std::array<Fixed, 4> PvpLaneNextSpawnTime {};
    int32_t PvpSpawnPlanWave = 0;
    std::array<Fixed, 4> PvpLaneStunRemain {};
    std::array<PvpBotOwner, 4> PvpBotOwners {};
    // Lane damage never takes this below 0. Reaching 0 does not by itself settle the lane; that
    // takes a rank or the end of the match.
    std::array<int32_t, 4> PvpLaneLife {};
    // Sent along with each life change, but lane damage does not use it as a limit.
    std::array<int32_t, 4> PvpLaneMaxLife {};
    std::array<int32_t, 4> PvpLaneShield {};
    std::array<uint8_t, 4> PvpLaneDead {};
    // 0 while the lane is still playing; a nonzero value settles it, which stops lane damage and
    // blocks its input.
    std::array<uint8_t, 4> PvpLaneRank {};
    std::array<int32_t, 4> PvpLaneDeathWave {};
    int32_t PvpDeathCount = 0;
    // Bosses alive per lane, carried across waves, while the two flag arrays below are cleared for
    // each wave. So a lane can hold a boss with its appeared flag at 0.
    std::array<int32_t, 4> PvpLaneBossCount {};
    std::array<uint8_t, 4> PvpLaneBossAppeared {};
    std::array<uint8_t, 4> PvpLaneBossEscaped {};
    // Nonzero settles all four lanes at once, whatever their ranks.
    uint8_t PvpMatchEnded = 0;
    // Counts only once PvpBanApplied is set; until then its zeros are not bans.
    std::array<int32_t, 3> PvpBannedHeroes {};
    uint8_t PvpBanApplied = 0;
    // While 0 in PvP, hero summons are held.
    uint8_t PvpCountdownStarted = 0;
    int32_t PvpIntroEndFrame = 0;
    uint8_t PvpBanPending = 0;
    // Not consulted by IsHeroBanned, so a hero listed only here is not yet banned.
    std::array<int32_t, 3> PvpPendingBannedHeroes {};
    std::array<int64_t, 4> RelicStartCoin {};
    std::array<int64_t, 4> RelicWaveCoinBonusBp {};
    std::array<int64_t, 4> RelicWaveCoinInterestBp {};
    std::array<int64_t, 4> RelicWaveLuckyStone {};
    std::array<Fixed, 4> RelicSlowRate {};
    std::array<Fixed, 4> RelicCommanderRange {};
    std::array<int64_t, 4> RelicKillCoinBonusBp {};
    std::array<Fixed, 4> RelicCriticalCoinChance {};
    std::array<int64_t, 4> RelicCriticalCoinAmount {};
    std::array<Fixed, 4> RelicEvasionChance {};
    std::array<Fixed, 4> RelicStoneAutoCastInterval {};
    std::array<Fixed, 4> RelicCoinScaledAttackRate {};
    std::array<Fixed, 4> RelicStoneAutoCastTimer {};
    std::array<uint8_t, 4> RelicEconomyConfigured {};
    Fixed RelicExtraLifeAccum;
    std::array<Fixed, 4> PlayerSlowRate {};
    std::array<Fixed, 4> SpellCooldownBuffRate {};
    std::array<Fixed, 4> SpellElementLockTimer {};
    std::array<uint8_t, 4> SpellElementLockElement {};
    std::array<Fixed, 4> SpellElementLockDamageBonus {};
    std::array<EntityHandle, 4> SpellElementLockHero {};
    int32_t CurrentStage = 0;
    int32_t CurrentWave = 0;
    int32_t MaxWave = 0;
    Fixed WaveElapsed;
    Fixed CurrentWaveTime;
    Bool32 WaveActive;
    // Covers all lanes together. Whatever removes a live enemy must lower it once, and
    // ActiveBossCount too for a boss; in PvP the lane's own boss count is lowered separately.
    int32_t ActiveEnemyCount = 0;
    int32_t ActiveBossCount = 0;
    Bool32 BossAppearedThisWave;
    int32_t MaxLife = 0;
    // Distinct from the per-lane PvpLaneLife, and untouched by lane damage.
    int32_t CurrentLife = 0;
    int32_t CurrentShield = 0;
    Fixed SpawnElapsed;
    Bool32 SpawnActive;
    Bool32 Player1SpawnedThisCycle;
    Bool32 Player2SpawnedThisCycle;
    Bool32 CountdownActive;
    Fixed CountdownRemaining;
    int32_t DecidedRandomBossWave = 0;
    int32_t DecidedRandomBossEnemyIndex = 0;
    Fixed BalanceTestWaveHpOverride;

    void Visit(Lockstep::FieldVisitor& visitor);
};

// Returns a reference, so callers must bind it with auto&; a plain auto would copy the whole
// record and lose their writes.
inline MatchGlobals& Globals(Frame& frame)
{
    return frame.Globals<MatchGlobals>();
}
// Chosen for a const Frame, so read-only rules such as IsLaneSettled cannot change the record by
// accident.
inline const MatchGlobals& Globals(const Frame& frame)
{
    return frame.Globals<MatchGlobals>();
}

/// The in-battle upgrade level of a slot and upgrade type: the byte at slot x 8 + type, where a stored 0 or 1 and
/// any slot or type out of range read as level 1.
int32_t GetInGameUpgradeLevel(const Frame& frame, int32_t slot, int32_t type);
