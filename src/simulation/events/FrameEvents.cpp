/*
 * Turns each typed event call of the simulation into a zeroed struct and hands it to the frame. An
 * event method picks the struct type and passes its arguments to Raise, which clears the struct,
 * lets SetFieldsInOrder fill it and raises it on _frame. Arguments meet fields by position and not
 * by name, so the order in a method must follow the order in its struct. A wrong number of
 * arguments stops the build, but two swapped arguments of convertible types do not.
 */
#include "simulation/events/FrameEvents.h"

#include <cstring>
#include <tuple>

namespace {

/// Sets an event's fields from `values` in the order the event declares them; a count that differs does not build.
template <typename Event, typename... Values> void SetFieldsInOrder(Event& event, const Values&... values)
{
    constexpr size_t count = sizeof...(Values);
    // Without this check, zero or nine values would reach the last branch and fail there with a
    // less helpful message about the bindings.
    static_assert(count >= 1 && count <= 8, "an event of this many fields needs its own line here");
    // The branches that do not apply are discarded at compile time. With a plain if, all eight
    // bindings would have to match the same struct, which cannot be.
    if constexpr (count == 1) {
        // The reference matters: a plain auto would bind to a copy, and the event itself would
        // stay zero.
        auto& [a] = event;
        // Both sides are tuples of references, so this assigns straight into the fields and
        // converts types where they differ.
        std::tie(a) = std::tie(values...);
    } else if constexpr (count == 2) {
        auto& [a, b] = event;
        std::tie(a, b) = std::tie(values...);
    } else if constexpr (count == 3) {
        auto& [a, b, c] = event;
        std::tie(a, b, c) = std::tie(values...);
    } else if constexpr (count == 4) {
        auto& [a, b, c, d] = event;
        // For PlayerCoinChanged with slot 2, a total of 500, a gain of 40 and source 1, a to d
        // take 2, 500, 40 and 1 in that order.
        std::tie(a, b, c, d) = std::tie(values...);
    } else if constexpr (count == 5) {
        auto& [a, b, c, d, e] = event;
        std::tie(a, b, c, d, e) = std::tie(values...);
    } else if constexpr (count == 6) {
        auto& [a, b, c, d, e, f] = event;
        std::tie(a, b, c, d, e, f) = std::tie(values...);
    } else if constexpr (count == 7) {
        auto& [a, b, c, d, e, f, g] = event;
        std::tie(a, b, c, d, e, f, g) = std::tie(values...);
    } else {
        // The check above leaves just eight values for this branch. An event with nine fields
        // needs a branch of its own and a higher limit.
        auto& [a, b, c, d, e, f, g, h] = event;
        std::tie(a, b, c, d, e, f, g, h) = std::tie(values...);
    }
}

} // namespace

// Each event is zeroed before its fields are set, so that its padding compares equal when a re-simulated tick is
// matched with the prediction that showed it.
template <typename Event, typename... Values> void FrameEvents::Raise(const Values&... values)
{
    // The body of this template is in a source file, so code elsewhere raises events through the
    // methods below, which instantiate it here.
    Event event;
    // Clears the whole object, gaps included: an int32_t followed by an int64_t usually leaves
    // four bytes between them. It has to come before the fields are set, or it would wipe them,
    // and it needs event types that are plain data.
    std::memset(&event, 0, sizeof event);
    // Assigns field by field rather than replacing the whole struct, which leaves the cleared gaps
    // alone.
    SetFieldsInOrder(event, values...);
    _frame.Raise(event);
}

void FrameEvents::BountyCooldownStartedEvent(int32_t playerIndex, Fixed coolTime)
{
    Raise<EventBountyCooldownStartedEvent>(playerIndex, coolTime);
}

// The commander index comes before the player index; both are int32_t, so the compiler would not
// notice an exchange.
void FrameEvents::CaptainSpawnedEvent(EntityHandle entity, int32_t commanderIdx, int32_t playerIndex)
{
    Raise<EventCaptainSpawnedEvent>(entity, commanderIdx, playerIndex);
}

void FrameEvents::CaptainMovedEvent(EntityHandle entity, int32_t playerIndex, FixedVector2 newPosition)
{
    Raise<EventCaptainMovedEvent>(entity, playerIndex, newPosition);
}

void FrameEvents::CellUnlockResultEvent(int32_t playerIndex, uint8_t cellIndex, uint8_t result)
{
    Raise<EventCellUnlockResultEvent>(playerIndex, cellIndex, result);
}

// EnemySkillCastEvent and EnemySkillTargetsEvent take the same three arguments. The type named in
// the call to Raise is what tells the three events apart.
void FrameEvents::EnemySkillAttackEvent(EntityHandle entity, int32_t skillIndex, int32_t playerIndex)
{
    Raise<EventEnemySkillAttackEvent>(entity, skillIndex, playerIndex);
}

void FrameEvents::EnemySkillDamageAppliedEvent(EntityHandle entity, int32_t skillIndex)
{
    Raise<EventEnemySkillDamageAppliedEvent>(entity, skillIndex);
}

void FrameEvents::EnemySkillCastEvent(EntityHandle entity, int32_t skillIndex, int32_t playerIndex)
{
    Raise<EventEnemySkillCastEvent>(entity, skillIndex, playerIndex);
}

void FrameEvents::EnemySkillInjectedEvent(EntityHandle entity, int32_t skillIndex)
{
    Raise<EventEnemySkillInjectedEvent>(entity, skillIndex);
}

void FrameEvents::EnemySkillTargetsEvent(EntityHandle entity, int32_t skillIndex, int32_t playerIndex)
{
    Raise<EventEnemySkillTargetsEvent>(entity, skillIndex, playerIndex);
}

void FrameEvents::EnemySpawnedEvent(EntityHandle entity, int32_t enemyIndex, int32_t playerIndex)
{
    Raise<EventEnemySpawnedEvent>(entity, enemyIndex, playerIndex);
}

// Carries both the damage of the hit and the health value, so a listener need not work out one
// from the other.
void FrameEvents::EnemyDamagedEvent(EntityHandle entity, Fixed damage, Bool32 isCritical, FixedVector2 hitPosition,
    int32_t playerIndex, Fixed currentHp)
{
    Raise<EventEnemyDamagedEvent>(entity, damage, isCritical, hitPosition, playerIndex, currentHp);
}

// Four int32_t values follow the handle, so gold and magicStone could be exchanged without a build
// error.
void FrameEvents::EnemyDiedEvent(
    EntityHandle entity, int32_t enemyIndex, int32_t playerIndex, int32_t gold, int32_t magicStone)
{
    Raise<EventEnemyDiedEvent>(entity, enemyIndex, playerIndex, gold, magicStone);
}

void FrameEvents::BountyTimedOutEvent(EntityHandle entity, int32_t bountyIdx, int32_t playerIndex)
{
    Raise<EventBountyTimedOutEvent>(entity, bountyIdx, playerIndex);
}

// Has eight fields, the most that SetFieldsInOrder accepts.
void FrameEvents::DebuffAppliedEvent(EntityHandle entity, int32_t playerIndex, uint8_t debuffType, Fixed duration,
    Fixed value0, Fixed value1, int32_t stack, int32_t maxStack)
{
    Raise<EventDebuffAppliedEvent>(entity, playerIndex, debuffType, duration, value0, value1, stack, maxStack);
}

// With a single argument this takes the first branch of SetFieldsInOrder.
void FrameEvents::EnemyStunReleasedEvent(EntityHandle entity)
{
    Raise<EventEnemyStunReleasedEvent>(entity);
}

void FrameEvents::EnemyReachedGoalEvent(EntityHandle entity, int32_t enemyIndex, int32_t playerIndex)
{
    Raise<EventEnemyReachedGoalEvent>(entity, enemyIndex, playerIndex);
}

// The shield stands between current and maximum life here, while PvpLaneLifeChangedEvent puts it
// last. Copying an argument list from one to the other would compile and mix up the values.
void FrameEvents::LifeChangedEvent(int32_t currentLife, int32_t currentShield, int32_t maxLife)
{
    Raise<EventLifeChangedEvent>(currentLife, currentShield, maxLife);
}

void FrameEvents::LifeDepletedEvent(int32_t maxLife)
{
    Raise<EventLifeDepletedEvent>(maxLife);
}

void FrameEvents::GameSpeedChangedEvent(Fixed speed)
{
    Raise<EventGameSpeedChangedEvent>(speed);
}

void FrameEvents::IdleBoardRestoredEvent(int32_t playerIndex)
{
    Raise<EventIdleBoardRestoredEvent>(playerIndex);
}

void FrameEvents::IdleChallengeStarted(int32_t wave, Bool32 isInfinite)
{
    Raise<EventIdleChallengeStarted>(wave, isInfinite);
}

void FrameEvents::IdleBossWaiting(int32_t wave)
{
    Raise<EventIdleBossWaiting>(wave);
}

void FrameEvents::IdleWaveCleared(int32_t wave, Bool32 isFinal)
{
    Raise<EventIdleWaveCleared>(wave, isFinal);
}

void FrameEvents::IdleWaveTimeOver(int32_t wave, Bool32 isBoss)
{
    Raise<EventIdleWaveTimeOver>(wave, isBoss);
}

void FrameEvents::PlayerInGameUpgradeChanged(int32_t playerIndex, int32_t upgradeType, int32_t newLevel)
{
    Raise<EventPlayerInGameUpgradeChanged>(playerIndex, upgradeType, newLevel);
}

void FrameEvents::PlayerAddedEvent(int32_t playerIndex)
{
    Raise<EventPlayerAddedEvent>(playerIndex);
}

// The new total comes before the gain, and both are int64_t. Unlike the magic stone and battle
// point events, this one also tells the source.
void FrameEvents::PlayerCoinChanged(int32_t slotIndex, int64_t newCoin, int64_t gained, uint8_t source)
{
    Raise<EventPlayerCoinChanged>(slotIndex, newCoin, gained, source);
}

// Reports refusals as well as successes: accepted tells which it was and reason goes with it. Both
// are bytes side by side, so their order needs care.
void FrameEvents::ResourceSpendResolved(
    int32_t slotIndex, int32_t requestId, uint8_t resourceKind, int64_t amount, uint8_t accepted, uint8_t reason)
{
    Raise<EventResourceSpendResolved>(slotIndex, requestId, resourceKind, amount, accepted, reason);
}

void FrameEvents::PlayerMagicStoneChanged(int32_t slotIndex, int64_t newMagicStone, int64_t gained)
{
    Raise<EventPlayerMagicStoneChanged>(slotIndex, newMagicStone, gained);
}

void FrameEvents::PlayerPvpBattlePointChanged(int32_t slotIndex, int64_t newPvpBattlePoint, int64_t gained)
{
    Raise<EventPlayerPvpBattlePointChanged>(slotIndex, newPvpBattlePoint, gained);
}

void FrameEvents::SlotControlModeChanged(int32_t slotIndex, uint8_t newMode)
{
    Raise<EventSlotControlModeChanged>(slotIndex, newMode);
}

// The caster comes first, the reverse of the field order in PvpBattlePointCommand, and the action
// index is int32_t here but a byte there.
void FrameEvents::PvpBattleActionAppliedEvent(int32_t casterLane, int32_t targetLane, int32_t actionIdx, int32_t cost)
{
    Raise<EventPvpBattleActionAppliedEvent>(casterLane, targetLane, actionIdx, cost);
}

// The lane precedes the hero's handle, unlike the hero events below, which start with the handle.
void FrameEvents::PvpHeroRandomizeEvent(int32_t targetLane, EntityHandle heroEntity, Fixed randomValue)
{
    Raise<EventPvpHeroRandomizeEvent>(targetLane, heroEntity, randomValue);
}

// Takes the lane first, then current life, maximum life and shield.
void FrameEvents::PvpLaneLifeChangedEvent(int32_t lane, int32_t currentLife, int32_t maxLife, int32_t shield)
{
    Raise<EventPvpLaneLifeChangedEvent>(lane, currentLife, maxLife, shield);
}

// Has the same arguments as PvpLaneClearedEvent, so the event type alone says whether the lane
// died or was cleared.
void FrameEvents::PvpLaneDeadEvent(int32_t lane, int32_t rank)
{
    Raise<EventPvpLaneDeadEvent>(lane, rank);
}

void FrameEvents::PvpLaneClearedEvent(int32_t lane, int32_t rank)
{
    Raise<EventPvpLaneClearedEvent>(lane, rank);
}

void FrameEvents::PvpMatchEndEvent(int32_t winnerLane)
{
    Raise<EventPvpMatchEndEvent>(winnerLane);
}

void FrameEvents::PvpBanAppliedEvent(int32_t bannedCount)
{
    Raise<EventPvpBanAppliedEvent>(bannedCount);
}

// The active flag precedes the element and both are bytes; exchanged, they would still build.
void FrameEvents::SpellElementLockChangedEvent(int32_t playerIndex, uint8_t active, uint8_t allowedElement)
{
    Raise<EventSpellElementLockChangedEvent>(playerIndex, active, allowedElement);
}

void FrameEvents::SpellSummonedEvent(int32_t spellIndex, int32_t playerIndex, uint8_t source, int32_t summonCount)
{
    Raise<EventSpellSummonedEvent>(spellIndex, playerIndex, source, summonCount);
}

// The new spell comes before the old one, the opposite of HeroTransformedEvent, where the old
// entity comes first.
void FrameEvents::LockedSpellGrantedEvent(
    EntityHandle heroEntity, int32_t spellIndex, int32_t oldSpellIndex, int32_t playerIndex, int32_t amount)
{
    Raise<EventLockedSpellGrantedEvent>(heroEntity, spellIndex, oldSpellIndex, playerIndex, amount);
}

void FrameEvents::SodaZoneChangedEvent(
    EntityHandle heroEntity, int32_t sodaType, Bool32 isInitial, int32_t playerIndex, Bool32 selfProc)
{
    Raise<EventSodaZoneChangedEvent>(heroEntity, sodaType, isInitial, playerIndex, selfProc);
}

// The two handles are the zone's own and its hero's, in that order. No player index is passed, so
// the owner is known through the hero.
void FrameEvents::SodaSelfZoneChangedEvent(
    EntityHandle zoneEntity, EntityHandle ownerHero, int32_t sodaType, FixedVector2 position)
{
    Raise<EventSodaSelfZoneChangedEvent>(zoneEntity, ownerHero, sodaType, position);
}

void FrameEvents::SpellMergedEvent(int32_t sourceSpellIndex, int32_t resultSpellIndex, int32_t playerIndex)
{
    Raise<EventSpellMergedEvent>(sourceSpellIndex, resultSpellIndex, playerIndex);
}

void FrameEvents::SpellConsumedEvent(int32_t spellIndex, int32_t playerIndex)
{
    Raise<EventSpellConsumedEvent>(spellIndex, playerIndex);
}

// The target handle comes last here but second in HeroAttackExecutedEvent.
void FrameEvents::SpellExecutedEvent(
    int32_t spellIndex, int32_t skillIndex, int32_t playerIndex, EntityHandle targetEntity)
{
    Raise<EventSpellExecutedEvent>(spellIndex, skillIndex, playerIndex, targetEntity);
}

void FrameEvents::HeroSummonedEvent(EntityHandle entity, int32_t heroIndex, int32_t playerIndex)
{
    Raise<EventHeroSummonedEvent>(entity, heroIndex, playerIndex);
}

void FrameEvents::HeroTransformedEvent(
    EntityHandle oldEntity, EntityHandle newEntity, int32_t newHeroIndex, int32_t playerIndex)
{
    Raise<EventHeroTransformedEvent>(oldEntity, newEntity, newHeroIndex, playerIndex);
}

void FrameEvents::HeroDespawnedEvent(EntityHandle entity, int32_t playerIndex)
{
    Raise<EventHeroDespawnedEvent>(entity, playerIndex);
}

void FrameEvents::HeroAttackExecutedEvent(
    EntityHandle entity, EntityHandle targetEntity, int32_t skillIndex, int32_t playerIndex)
{
    Raise<EventHeroAttackExecutedEvent>(entity, targetEntity, skillIndex, playerIndex);
}

void FrameEvents::HeroMovedEvent(EntityHandle entity, int32_t playerIndex, FixedVector2 newPosition)
{
    Raise<EventHeroMovedEvent>(entity, playerIndex, newPosition);
}

// Compared with ProjectileSpawnCommand, a player index is added between the projectile id and the
// skill. Position and direction share a type, so their order is not checked.
void FrameEvents::ProjectileSpawnedEvent(int32_t projectileId, int32_t playerIndex, int32_t skillIndex,
    FixedVector2 spawnPosition, FixedVector2 direction, Fixed speed)
{
    Raise<EventProjectileSpawnedEvent>(projectileId, playerIndex, skillIndex, spawnPosition, direction, speed);
}

void FrameEvents::ProjectileDespawnedEvent(int32_t projectileId, int32_t playerIndex)
{
    Raise<EventProjectileDespawnedEvent>(projectileId, playerIndex);
}

void FrameEvents::ProjectileRedirectedEvent(
    int32_t projectileId, int32_t playerIndex, FixedVector2 position, FixedVector2 direction)
{
    Raise<EventProjectileRedirectedEvent>(projectileId, playerIndex, position, direction);
}

// Repeats the four fields of SkillInteractionCommand in the same order and adds the player at the
// end.
void FrameEvents::SkillInteractionEvent(
    EntityHandle heroEntity, int32_t skillIndex, int32_t actionKind, int32_t intPayload, int32_t playerIndex)
{
    Raise<EventSkillInteractionEvent>(heroEntity, skillIndex, actionKind, intPayload, playerIndex);
}

// An exchange of A and B has to be made in all three pairs, or a unit is reported with the other
// one's player or position.
void FrameEvents::UnitSwappedEvent(EntityHandle entityA, EntityHandle entityB, int32_t playerIndexA,
    int32_t playerIndexB, FixedVector2 positionA, FixedVector2 positionB)
{
    Raise<EventUnitSwappedEvent>(entityA, entityB, playerIndexA, playerIndexB, positionA, positionB);
}

// Stage, wave and the last wave are all int32_t, so their order here has to match the struct.
void FrameEvents::WaveStarted(int32_t stage, int32_t wave, int32_t maxWave, Fixed waveTime)
{
    Raise<EventWaveStarted>(stage, wave, maxWave, waveTime);
}

void FrameEvents::WaveFinished(int32_t stage, int32_t wave)
{
    Raise<EventWaveFinished>(stage, wave);
}

void FrameEvents::StageClearEvent(int32_t stage, Bool32 isClear)
{
    Raise<EventStageClearEvent>(stage, isClear);
}

void FrameEvents::WaveCountdownEvent(int32_t wave, Fixed remaining)
{
    Raise<EventWaveCountdownEvent>(wave, remaining);
}

void FrameEvents::RandomBossDecidedEvent(int32_t bossWave, int32_t enemyIndex)
{
    Raise<EventRandomBossDecidedEvent>(bossWave, enemyIndex);
}

// One event covers a win, a failure that is paid back and a plain failure, so isSuccess and
// isRefunded are read together. The player, request id and grade are also fields of
// SpellGambleCommand, there with the grade ahead of the request id.
void FrameEvents::SpellGambledEvent(
    int32_t playerIndex, int32_t requestId, uint8_t grade, Bool32 isSuccess, int32_t spellIndex, Bool32 isRefunded)
{
    Raise<EventSpellGambledEvent>(playerIndex, requestId, grade, isSuccess, spellIndex, isRefunded);
}
