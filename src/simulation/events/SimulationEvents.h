/*
 * Defines the records that carry simulation results to the presentation. Each record is a plain
 * struct whose id and synced flag are compile-time constants of the type, so generic code can read
 * them without an instance, and they take no room in the record. The remaining members are the
 * payload, and their order is a contract, because FrameEvents fills them by position. The `{}`
 * initialisers give a default-made record defined values. Records refer to entities by handle and
 * to heroes, spells, skills and enemies by index, so a listener resolves further details itself.
 */
#pragma once

// The events the simulation raises for the presentation, by number. Every event but three is synced: it reaches the
// presentation once, from the verified tick. The damage, debuff and stun-release events are also raised on predicted
// ticks. Fields named PlayerIndex are zero-based unless the raiser says one-based.

#include "simulation/SimulationTypes.h"

struct EventBountyCooldownStartedEvent {
    // Ids run from 1 to 62 in declaration order without gaps or repeats, and no event uses 0. A
    // new event needs a number of its own, since a repeated id would make two record types
    // indistinguishable by number.
    static constexpr int32_t EventId = 1;
    static constexpr bool Synced = true;
    int32_t PlayerIndex {};
    Fixed CoolTime {};
};

struct EventCaptainSpawnedEvent {
    static constexpr int32_t EventId = 2;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t CommanderIdx {};
    int32_t PlayerIndex {};
};

struct EventCaptainMovedEvent {
    static constexpr int32_t EventId = 3;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t PlayerIndex {};
    FixedVector2 NewPosition {};
};

struct EventCellUnlockResultEvent {
    static constexpr int32_t EventId = 4;
    static constexpr bool Synced = true;
    int32_t PlayerIndex {};
    // One byte, so indices stop at 255; 256 converted to this type would become 0.
    uint8_t CellIndex {};
    uint8_t Result {};
};

struct EventEnemySkillAttackEvent {
    static constexpr int32_t EventId = 5;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t SkillIndex {};
    int32_t PlayerIndex {};
};

// Names the entity and the skill but no player, as does EventEnemySkillInjectedEvent. The attack,
// cast and targets records do carry a PlayerIndex, so code shared between these events cannot rely
// on that field.
struct EventEnemySkillDamageAppliedEvent {
    static constexpr int32_t EventId = 6;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t SkillIndex {};
};

struct EventEnemySkillCastEvent {
    static constexpr int32_t EventId = 7;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t SkillIndex {};
    int32_t PlayerIndex {};
};

struct EventEnemySkillInjectedEvent {
    static constexpr int32_t EventId = 8;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t SkillIndex {};
};

struct EventEnemySkillTargetsEvent {
    static constexpr int32_t EventId = 9;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t SkillIndex {};
    int32_t PlayerIndex {};
};

struct EventEnemySpawnedEvent {
    static constexpr int32_t EventId = 10;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t EnemyIndex {};
    int32_t PlayerIndex {};
};

struct EventEnemyDamagedEvent {
    static constexpr int32_t EventId = 11;
    // With false, the event can come from a predicted tick as well as from the verified one, so a
    // listener should not assume exactly one event per hit.
    static constexpr bool Synced = false;
    EntityHandle Entity {};
    Fixed Damage {};
    Bool32 IsCritical {};
    FixedVector2 HitPosition {};
    int32_t PlayerIndex {};
    // Sent next to the damage, so a listener can set the health directly. Subtracting Damage from
    // a running total would go wrong if the same hit were seen twice.
    Fixed CurrentHp {};
};

// Synced, unlike the damage event, so Gold and MagicStone reach the presentation once even when
// the hits before the death were also shown from predicted ticks.
struct EventEnemyDiedEvent {
    static constexpr int32_t EventId = 12;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t EnemyIndex {};
    int32_t PlayerIndex {};
    int32_t Gold {};
    int32_t MagicStone {};
};

struct EventBountyTimedOutEvent {
    static constexpr int32_t EventId = 13;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t BountyIdx {};
    int32_t PlayerIndex {};
};

struct EventDebuffAppliedEvent {
    static constexpr int32_t EventId = 14;
    static constexpr bool Synced = false;
    EntityHandle Entity {};
    int32_t PlayerIndex {};
    uint8_t DebuffType {};
    Fixed Duration {};
    Fixed Value0 {};
    Fixed Value1 {};
    int32_t Stack {};
    // Travels with Stack, so a listener can show both without looking up the limit.
    int32_t MaxStack {};
};

// Holds nothing but the handle, and it is not synced, so a repeat from another tick looks
// identical to the first. Handling it twice for the same entity should do no harm.
struct EventEnemyStunReleasedEvent {
    static constexpr int32_t EventId = 15;
    static constexpr bool Synced = false;
    EntityHandle Entity {};
};

struct EventEnemyReachedGoalEvent {
    static constexpr int32_t EventId = 16;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t EnemyIndex {};
    int32_t PlayerIndex {};
};

// Names no player or lane, so it cannot say whose life changed; EventPvpLaneLifeChangedEvent is
// the record with a Lane.
struct EventLifeChangedEvent {
    static constexpr int32_t EventId = 17;
    static constexpr bool Synced = true;
    int32_t CurrentLife {};
    int32_t CurrentShield {};
    int32_t MaxLife {};
};

struct EventLifeDepletedEvent {
    static constexpr int32_t EventId = 18;
    static constexpr bool Synced = true;
    int32_t MaxLife {};
};

struct EventGameSpeedChangedEvent {
    static constexpr int32_t EventId = 19;
    static constexpr bool Synced = true;
    Fixed Speed {};
};

struct EventIdleBoardRestoredEvent {
    static constexpr int32_t EventId = 20;
    static constexpr bool Synced = true;
    int32_t PlayerIndex {};
};

struct EventIdleChallengeStarted {
    static constexpr int32_t EventId = 21;
    static constexpr bool Synced = true;
    int32_t Wave {};
    Bool32 IsInfinite {};
};

struct EventIdleBossWaiting {
    static constexpr int32_t EventId = 22;
    static constexpr bool Synced = true;
    int32_t Wave {};
};

struct EventIdleWaveCleared {
    static constexpr int32_t EventId = 23;
    static constexpr bool Synced = true;
    int32_t Wave {};
    Bool32 IsFinal {};
};

struct EventIdleWaveTimeOver {
    static constexpr int32_t EventId = 24;
    static constexpr bool Synced = true;
    int32_t Wave {};
    Bool32 IsBoss {};
};

struct EventPlayerInGameUpgradeChanged {
    static constexpr int32_t EventId = 25;
    static constexpr bool Synced = true;
    int32_t PlayerIndex {};
    int32_t UpgradeType {};
    int32_t NewLevel {};
};

struct EventPlayerAddedEvent {
    static constexpr int32_t EventId = 26;
    static constexpr bool Synced = true;
    int32_t PlayerIndex {};
};

struct EventPlayerCoinChanged {
    static constexpr int32_t EventId = 27;
    static constexpr bool Synced = true;
    // The rule about zero-based values speaks of fields named PlayerIndex, not of SlotIndex, so
    // confirm the base at the raiser before using the two interchangeably.
    int32_t SlotIndex {};
    // Totals are 64-bit here, while the Gold of a single enemy death is 32-bit. Storing this value
    // in an int32_t could cut it short.
    int64_t NewCoin {};
    int64_t Gained {};
    uint8_t Source {};
};

struct EventResourceSpendResolved {
    static constexpr int32_t EventId = 28;
    static constexpr bool Synced = true;
    int32_t SlotIndex {};
    // Identifies the request being answered, so a listener can match an outcome to its request
    // when a slot has sent several.
    int32_t RequestId {};
    // One byte followed by an int64_t. Where int64_t is aligned to 8, this field sits at offset 8
    // and Amount at offset 16, leaving seven unused bytes. Comparing or hashing whole records as
    // bytes therefore depends on the padding being zeroed as well.
    uint8_t ResourceKind {};
    int64_t Amount {};
    uint8_t Accepted {};
    uint8_t Reason {};
};

struct EventPlayerMagicStoneChanged {
    static constexpr int32_t EventId = 29;
    static constexpr bool Synced = true;
    int32_t SlotIndex {};
    int64_t NewMagicStone {};
    int64_t Gained {};
};

struct EventPlayerPvpBattlePointChanged {
    static constexpr int32_t EventId = 30;
    static constexpr bool Synced = true;
    int32_t SlotIndex {};
    int64_t NewPvpBattlePoint {};
    int64_t Gained {};
};

struct EventSlotControlModeChanged {
    static constexpr int32_t EventId = 31;
    static constexpr bool Synced = true;
    int32_t SlotIndex {};
    uint8_t NewMode {};
};

struct EventPvpBattleActionAppliedEvent {
    static constexpr int32_t EventId = 32;
    static constexpr bool Synced = true;
    int32_t CasterLane {};
    int32_t TargetLane {};
    int32_t ActionIdx {};
    int32_t Cost {};
};

struct EventPvpHeroRandomizeEvent {
    static constexpr int32_t EventId = 33;
    static constexpr bool Synced = true;
    int32_t TargetLane {};
    EntityHandle HeroEntity {};
    // The value is part of the record, so a listener can use the simulation's number; drawing its
    // own could give a different one.
    Fixed RandomValue {};
};

struct EventPvpLaneLifeChangedEvent {
    static constexpr int32_t EventId = 34;
    static constexpr bool Synced = true;
    int32_t Lane {};
    int32_t CurrentLife {};
    int32_t MaxLife {};
    // Last here, after MaxLife, whereas EventLifeChangedEvent puts the shield between the current
    // life and the maximum.
    int32_t Shield {};
};

struct EventPvpLaneDeadEvent {
    static constexpr int32_t EventId = 35;
    static constexpr bool Synced = true;
    int32_t Lane {};
    int32_t Rank {};
};

// Has the same fields as EventPvpLaneDeadEvent, so only the type and its id tell the two outcomes
// apart.
struct EventPvpLaneClearedEvent {
    static constexpr int32_t EventId = 36;
    static constexpr bool Synced = true;
    int32_t Lane {};
    int32_t Rank {};
};

struct EventPvpMatchEndEvent {
    static constexpr int32_t EventId = 37;
    static constexpr bool Synced = true;
    int32_t WinnerLane {};
};

struct EventPvpBanAppliedEvent {
    static constexpr int32_t EventId = 38;
    static constexpr bool Synced = true;
    int32_t BannedCount {};
};

struct EventSpellElementLockChangedEvent {
    static constexpr int32_t EventId = 39;
    static constexpr bool Synced = true;
    int32_t PlayerIndex {};
    uint8_t Active {};
    uint8_t AllowedElement {};
};

struct EventSpellSummonedEvent {
    static constexpr int32_t EventId = 40;
    static constexpr bool Synced = true;
    int32_t SpellIndex {};
    int32_t PlayerIndex {};
    uint8_t Source {};
    int32_t SummonCount {};
};

// Carries both the new and the old spell index, so a listener can replace one with the other
// without remembering what was there.
struct EventLockedSpellGrantedEvent {
    static constexpr int32_t EventId = 41;
    static constexpr bool Synced = true;
    EntityHandle HeroEntity {};
    int32_t SpellIndex {};
    int32_t OldSpellIndex {};
    int32_t PlayerIndex {};
    int32_t Amount {};
};

struct EventSodaZoneChangedEvent {
    static constexpr int32_t EventId = 42;
    static constexpr bool Synced = true;
    EntityHandle HeroEntity {};
    int32_t SodaType {};
    Bool32 IsInitial {};
    int32_t PlayerIndex {};
    Bool32 SelfProc {};
};

// Has handles for the zone and its owner and includes the position, while
// EventSodaZoneChangedEvent has a single hero handle and no position.
struct EventSodaSelfZoneChangedEvent {
    static constexpr int32_t EventId = 43;
    static constexpr bool Synced = true;
    EntityHandle ZoneEntity {};
    EntityHandle OwnerHero {};
    int32_t SodaType {};
    FixedVector2 Position {};
};

// Holds one source index only, so a listener learns which spell was merged but not how many copies
// went into the result.
struct EventSpellMergedEvent {
    static constexpr int32_t EventId = 44;
    static constexpr bool Synced = true;
    int32_t SourceSpellIndex {};
    int32_t ResultSpellIndex {};
    int32_t PlayerIndex {};
};

struct EventSpellConsumedEvent {
    static constexpr int32_t EventId = 45;
    static constexpr bool Synced = true;
    int32_t SpellIndex {};
    int32_t PlayerIndex {};
};

struct EventSpellExecutedEvent {
    static constexpr int32_t EventId = 46;
    static constexpr bool Synced = true;
    int32_t SpellIndex {};
    int32_t SkillIndex {};
    int32_t PlayerIndex {};
    // The target comes last here, but before SkillIndex in EventHeroAttackExecutedEvent, so the
    // two records are not filled alike.
    EntityHandle TargetEntity {};
};

struct EventHeroSummonedEvent {
    static constexpr int32_t EventId = 47;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t HeroIndex {};
    int32_t PlayerIndex {};
};

// Both handles are needed because the hero continues under a different entity: whatever a listener
// keeps under OldEntity has to move to NewEntity. The previous hero index is not included.
struct EventHeroTransformedEvent {
    static constexpr int32_t EventId = 48;
    static constexpr bool Synced = true;
    EntityHandle OldEntity {};
    EntityHandle NewEntity {};
    int32_t NewHeroIndex {};
    int32_t PlayerIndex {};
};

struct EventHeroDespawnedEvent {
    static constexpr int32_t EventId = 49;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t PlayerIndex {};
};

struct EventHeroAttackExecutedEvent {
    static constexpr int32_t EventId = 50;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    EntityHandle TargetEntity {};
    int32_t SkillIndex {};
    int32_t PlayerIndex {};
};

struct EventHeroMovedEvent {
    static constexpr int32_t EventId = 51;
    static constexpr bool Synced = true;
    EntityHandle Entity {};
    int32_t PlayerIndex {};
    FixedVector2 NewPosition {};
};

// Projectiles are known by an integer id, not an entity handle, and the redirect and despawn
// records use the same id field. No record reports a projectile's position tick by tick, so the
// spawn position, direction and speed are what a listener has for drawing the flight.
struct EventProjectileSpawnedEvent {
    static constexpr int32_t EventId = 52;
    static constexpr bool Synced = true;
    int32_t ProjectileId {};
    int32_t PlayerIndex {};
    int32_t SkillIndex {};
    FixedVector2 SpawnPosition {};
    FixedVector2 Direction {};
    Fixed Speed {};
};

struct EventProjectileDespawnedEvent {
    static constexpr int32_t EventId = 53;
    static constexpr bool Synced = true;
    int32_t ProjectileId {};
    int32_t PlayerIndex {};
};

// Gives a new position and direction but no speed, so a listener has to keep the Speed from the
// spawn record.
struct EventProjectileRedirectedEvent {
    static constexpr int32_t EventId = 54;
    static constexpr bool Synced = true;
    int32_t ProjectileId {};
    int32_t PlayerIndex {};
    FixedVector2 Position {};
    FixedVector2 Direction {};
};

struct EventSkillInteractionEvent {
    static constexpr int32_t EventId = 55;
    static constexpr bool Synced = true;
    EntityHandle HeroEntity {};
    int32_t SkillIndex {};
    int32_t ActionKind {};
    int32_t IntPayload {};
    int32_t PlayerIndex {};
};

// Fields with the same letter describe the same unit. Each side has its own player index, so the
// record can express a swap between two players.
struct EventUnitSwappedEvent {
    static constexpr int32_t EventId = 56;
    static constexpr bool Synced = true;
    EntityHandle EntityA {};
    EntityHandle EntityB {};
    int32_t PlayerIndexA {};
    int32_t PlayerIndexB {};
    FixedVector2 PositionA {};
    FixedVector2 PositionB {};
};

struct EventWaveStarted {
    static constexpr int32_t EventId = 57;
    static constexpr bool Synced = true;
    int32_t Stage {};
    int32_t Wave {};
    int32_t MaxWave {};
    Fixed WaveTime {};
};

// Repeats only Stage and Wave; MaxWave and WaveTime have to be kept from EventWaveStarted if they
// are still needed.
struct EventWaveFinished {
    static constexpr int32_t EventId = 58;
    static constexpr bool Synced = true;
    int32_t Stage {};
    int32_t Wave {};
};

struct EventStageClearEvent {
    static constexpr int32_t EventId = 59;
    static constexpr bool Synced = true;
    int32_t Stage {};
    Bool32 IsClear {};
};

// Synced, so Remaining moves on with verified ticks only; a smoother display has to fill in the
// time between events itself.
struct EventWaveCountdownEvent {
    static constexpr int32_t EventId = 60;
    static constexpr bool Synced = true;
    int32_t Wave {};
    Fixed Remaining {};
};

struct EventRandomBossDecidedEvent {
    static constexpr int32_t EventId = 61;
    static constexpr bool Synced = true;
    int32_t BossWave {};
    int32_t EnemyIndex {};
};

/// The outcome of a gamble, raised before the won spell's summon. PlayerIndex is one-based; SpellIndex is 0 when
/// nothing was won.
struct EventSpellGambledEvent {
    static constexpr int32_t EventId = 62;
    static constexpr bool Synced = true;
    int32_t PlayerIndex {};
    int32_t RequestId {};
    uint8_t Grade {};
    Bool32 IsSuccess {};
    int32_t SpellIndex {};
    // Kept apart from IsSuccess, so a listener can tell a plain loss from one whose cost was
    // returned.
    Bool32 IsRefunded {};
};
