/*
 * Turns plain arguments into event records for one simulation frame. Each public method stands for
 * one record type in SimulationEvents.h, and the private template is the shared step that builds
 * the record and fills it field by field. The object holds no state besides the frame reference.
 * Arguments are matched to fields by position, so a record's field list and its method's parameter
 * list have to change together.
 */
#pragma once

#include "simulation/events/SimulationEvents.h"

/// The raise operations of the simulation's events, one per event type, named like the event without its prefix.
/// Arguments follow the order of the event's fields. A synced event raised on a predicted tick is dropped.
class FrameEvents {
public:
    // Keeps a reference and copies nothing, so the frame has to outlive this object. `explicit`
    // stops a frame from silently becoming a FrameEvents when it is passed to a function.
    explicit FrameEvents(Lockstep::Frame& frame)
        : _frame(frame)
    {
    }

    void BountyCooldownStartedEvent(int32_t playerIndex, Fixed coolTime);
    void CaptainSpawnedEvent(EntityHandle entity, int32_t commanderIdx, int32_t playerIndex);
    void CaptainMovedEvent(EntityHandle entity, int32_t playerIndex, FixedVector2 newPosition);
    // Both cellIndex and result are bytes, so swapping them compiles and reports the wrong cell.
    void CellUnlockResultEvent(int32_t playerIndex, uint8_t cellIndex, uint8_t result);
    void EnemySkillAttackEvent(EntityHandle entity, int32_t skillIndex, int32_t playerIndex);
    void EnemySkillDamageAppliedEvent(EntityHandle entity, int32_t skillIndex);
    void EnemySkillCastEvent(EntityHandle entity, int32_t skillIndex, int32_t playerIndex);
    void EnemySkillInjectedEvent(EntityHandle entity, int32_t skillIndex);
    void EnemySkillTargetsEvent(EntityHandle entity, int32_t skillIndex, int32_t playerIndex);
    void EnemySpawnedEvent(EntityHandle entity, int32_t enemyIndex, int32_t playerIndex);
    // Not synced, so a predicted tick raises it too. Anything that must be counted once belongs to
    // a synced event such as EnemyDiedEvent.
    void EnemyDamagedEvent(EntityHandle entity, Fixed damage, Bool32 isCritical, FixedVector2 hitPosition,
        int32_t playerIndex, Fixed currentHp);
    void EnemyDiedEvent(EntityHandle entity, int32_t enemyIndex, int32_t playerIndex, int32_t gold, int32_t magicStone);
    void BountyTimedOutEvent(EntityHandle entity, int32_t bountyIdx, int32_t playerIndex);
    // Duration, value0 and value1 are three Fixed arguments in a row, and stack and maxStack two
    // integers, so the compiler cannot catch a mixed-up order.
    void DebuffAppliedEvent(EntityHandle entity, int32_t playerIndex, uint8_t debuffType, Fixed duration, Fixed value0,
        Fixed value1, int32_t stack, int32_t maxStack);
    void EnemyStunReleasedEvent(EntityHandle entity);
    void EnemyReachedGoalEvent(EntityHandle entity, int32_t enemyIndex, int32_t playerIndex);
    // The shield comes before the maximum here, while PvpLaneLifeChangedEvent takes the maximum
    // before the shield. All of them are int32_t, so arguments copied from one call to the other
    // compile but land in the wrong fields.
    void LifeChangedEvent(int32_t currentLife, int32_t currentShield, int32_t maxLife);
    void LifeDepletedEvent(int32_t maxLife);
    void GameSpeedChangedEvent(Fixed speed);
    void IdleBoardRestoredEvent(int32_t playerIndex);
    void IdleChallengeStarted(int32_t wave, Bool32 isInfinite);
    void IdleBossWaiting(int32_t wave);
    void IdleWaveCleared(int32_t wave, Bool32 isFinal);
    void IdleWaveTimeOver(int32_t wave, Bool32 isBoss);
    void PlayerInGameUpgradeChanged(int32_t playerIndex, int32_t upgradeType, int32_t newLevel);
    void PlayerAddedEvent(int32_t playerIndex);
    // The new total goes first and the gained amount second. Both are int64_t, so only the order
    // tells them apart.
    void PlayerCoinChanged(int32_t slotIndex, int64_t newCoin, int64_t gained, uint8_t source);
    void ResourceSpendResolved(
        int32_t slotIndex, int32_t requestId, uint8_t resourceKind, int64_t amount, uint8_t accepted, uint8_t reason);
    void PlayerMagicStoneChanged(int32_t slotIndex, int64_t newMagicStone, int64_t gained);
    void PlayerPvpBattlePointChanged(int32_t slotIndex, int64_t newPvpBattlePoint, int64_t gained);
    void SlotControlModeChanged(int32_t slotIndex, uint8_t newMode);
    void PvpBattleActionAppliedEvent(int32_t casterLane, int32_t targetLane, int32_t actionIdx, int32_t cost);
    void PvpHeroRandomizeEvent(int32_t targetLane, EntityHandle heroEntity, Fixed randomValue);
    void PvpLaneLifeChangedEvent(int32_t lane, int32_t currentLife, int32_t maxLife, int32_t shield);
    void PvpLaneDeadEvent(int32_t lane, int32_t rank);
    void PvpLaneClearedEvent(int32_t lane, int32_t rank);
    void PvpMatchEndEvent(int32_t winnerLane);
    void PvpBanAppliedEvent(int32_t bannedCount);
    void SpellElementLockChangedEvent(int32_t playerIndex, uint8_t active, uint8_t allowedElement);
    void SpellSummonedEvent(int32_t spellIndex, int32_t playerIndex, uint8_t source, int32_t summonCount);
    // The new spell index comes before the old one, the reverse of SpellMergedEvent, which takes
    // the source before the result.
    void LockedSpellGrantedEvent(
        EntityHandle heroEntity, int32_t spellIndex, int32_t oldSpellIndex, int32_t playerIndex, int32_t amount);
    void SodaZoneChangedEvent(
        EntityHandle heroEntity, int32_t sodaType, Bool32 isInitial, int32_t playerIndex, Bool32 selfProc);
    void SodaSelfZoneChangedEvent(
        EntityHandle zoneEntity, EntityHandle ownerHero, int32_t sodaType, FixedVector2 position);
    void SpellMergedEvent(int32_t sourceSpellIndex, int32_t resultSpellIndex, int32_t playerIndex);
    void SpellConsumedEvent(int32_t spellIndex, int32_t playerIndex);
    void SpellExecutedEvent(int32_t spellIndex, int32_t skillIndex, int32_t playerIndex, EntityHandle targetEntity);
    void HeroSummonedEvent(EntityHandle entity, int32_t heroIndex, int32_t playerIndex);
    void HeroTransformedEvent(
        EntityHandle oldEntity, EntityHandle newEntity, int32_t newHeroIndex, int32_t playerIndex);
    void HeroDespawnedEvent(EntityHandle entity, int32_t playerIndex);
    void HeroAttackExecutedEvent(
        EntityHandle entity, EntityHandle targetEntity, int32_t skillIndex, int32_t playerIndex);
    void HeroMovedEvent(EntityHandle entity, int32_t playerIndex, FixedVector2 newPosition);
    void ProjectileSpawnedEvent(int32_t projectileId, int32_t playerIndex, int32_t skillIndex,
        FixedVector2 spawnPosition, FixedVector2 direction, Fixed speed);
    void ProjectileDespawnedEvent(int32_t projectileId, int32_t playerIndex);
    void ProjectileRedirectedEvent(
        int32_t projectileId, int32_t playerIndex, FixedVector2 position, FixedVector2 direction);
    void SkillInteractionEvent(
        EntityHandle heroEntity, int32_t skillIndex, int32_t actionKind, int32_t intPayload, int32_t playerIndex);
    // Arguments are grouped by kind, not by unit: both entities, then both players, then both
    // positions.
    void UnitSwappedEvent(EntityHandle entityA, EntityHandle entityB, int32_t playerIndexA, int32_t playerIndexB,
        FixedVector2 positionA, FixedVector2 positionB);
    void WaveStarted(int32_t stage, int32_t wave, int32_t maxWave, Fixed waveTime);
    void WaveFinished(int32_t stage, int32_t wave);
    void StageClearEvent(int32_t stage, Bool32 isClear);
    void WaveCountdownEvent(int32_t wave, Fixed remaining);
    void RandomBossDecidedEvent(int32_t bossWave, int32_t enemyIndex);
    // A caller with a zero-based index has to add one: the player other events call 0 is 1 here.
    void SpellGambledEvent(
        int32_t playerIndex, int32_t requestId, uint8_t grade, Bool32 isSuccess, int32_t spellIndex, Bool32 isRefunded);

private:
    /// Raises an `Event` zeroed and then given `values`, one for each of its fields in their order.
    template <typename Event, typename... Values> void Raise(const Values&... values);

    // A reference cannot be pointed at another frame, so a FrameEvents cannot be reassigned; a
    // different frame needs a new object.
    Lockstep::Frame& _frame;
};
