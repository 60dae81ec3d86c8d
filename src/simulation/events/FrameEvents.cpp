#include "simulation/events/FrameEvents.h"

#include <cstring>

// Each event is zeroed before its fields are set, so that its padding compares equal when a re-simulated tick is
// matched with the prediction that showed it.

void FrameEvents::BountyCooldownStartedEvent(int32_t playerIndex, Fixed coolTime)
{
    EventBountyCooldownStartedEvent event;
    std::memset(&event, 0, sizeof event);
    event.PlayerIndex = playerIndex;
    event.CoolTime = coolTime;
    _frame.Raise(event);
}

void FrameEvents::CaptainSpawnedEvent(EntityHandle entity, int32_t commanderIdx, int32_t playerIndex)
{
    EventCaptainSpawnedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.CommanderIdx = commanderIdx;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::CaptainMovedEvent(EntityHandle entity, int32_t playerIndex, FixedVector2 newPosition)
{
    EventCaptainMovedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.PlayerIndex = playerIndex;
    event.NewPosition = newPosition;
    _frame.Raise(event);
}

void FrameEvents::CellUnlockResultEvent(int32_t playerIndex, uint8_t cellIndex, uint8_t result)
{
    EventCellUnlockResultEvent event;
    std::memset(&event, 0, sizeof event);
    event.PlayerIndex = playerIndex;
    event.CellIndex = cellIndex;
    event.Result = result;
    _frame.Raise(event);
}

void FrameEvents::EnemySkillAttackEvent(EntityHandle entity, int32_t skillIndex, int32_t playerIndex)
{
    EventEnemySkillAttackEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.SkillIndex = skillIndex;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::EnemySkillDamageAppliedEvent(EntityHandle entity, int32_t skillIndex)
{
    EventEnemySkillDamageAppliedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.SkillIndex = skillIndex;
    _frame.Raise(event);
}

void FrameEvents::EnemySkillCastEvent(EntityHandle entity, int32_t skillIndex, int32_t playerIndex)
{
    EventEnemySkillCastEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.SkillIndex = skillIndex;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::EnemySkillInjectedEvent(EntityHandle entity, int32_t skillIndex)
{
    EventEnemySkillInjectedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.SkillIndex = skillIndex;
    _frame.Raise(event);
}

void FrameEvents::EnemySkillTargetsEvent(EntityHandle entity, int32_t skillIndex, int32_t playerIndex)
{
    EventEnemySkillTargetsEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.SkillIndex = skillIndex;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::EnemySpawnedEvent(EntityHandle entity, int32_t enemyIndex, int32_t playerIndex)
{
    EventEnemySpawnedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.EnemyIndex = enemyIndex;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::EnemyDamagedEvent(EntityHandle entity, Fixed damage, Bool32 isCritical, FixedVector2 hitPosition,
    int32_t playerIndex, Fixed currentHp)
{
    EventEnemyDamagedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.Damage = damage;
    event.IsCritical = isCritical;
    event.HitPosition = hitPosition;
    event.PlayerIndex = playerIndex;
    event.CurrentHp = currentHp;
    _frame.Raise(event);
}

void FrameEvents::EnemyDiedEvent(
    EntityHandle entity, int32_t enemyIndex, int32_t playerIndex, int32_t gold, int32_t magicStone)
{
    EventEnemyDiedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.EnemyIndex = enemyIndex;
    event.PlayerIndex = playerIndex;
    event.Gold = gold;
    event.MagicStone = magicStone;
    _frame.Raise(event);
}

void FrameEvents::BountyTimedOutEvent(EntityHandle entity, int32_t bountyIdx, int32_t playerIndex)
{
    EventBountyTimedOutEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.BountyIdx = bountyIdx;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::DebuffAppliedEvent(EntityHandle entity, int32_t playerIndex, uint8_t debuffType, Fixed duration,
    Fixed value0, Fixed value1, int32_t stack, int32_t maxStack)
{
    EventDebuffAppliedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.PlayerIndex = playerIndex;
    event.DebuffType = debuffType;
    event.Duration = duration;
    event.Value0 = value0;
    event.Value1 = value1;
    event.Stack = stack;
    event.MaxStack = maxStack;
    _frame.Raise(event);
}

void FrameEvents::EnemyStunReleasedEvent(EntityHandle entity)
{
    EventEnemyStunReleasedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    _frame.Raise(event);
}

void FrameEvents::EnemyReachedGoalEvent(EntityHandle entity, int32_t enemyIndex, int32_t playerIndex)
{
    EventEnemyReachedGoalEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.EnemyIndex = enemyIndex;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::LifeChangedEvent(int32_t currentLife, int32_t currentShield, int32_t maxLife)
{
    EventLifeChangedEvent event;
    std::memset(&event, 0, sizeof event);
    event.CurrentLife = currentLife;
    event.CurrentShield = currentShield;
    event.MaxLife = maxLife;
    _frame.Raise(event);
}

void FrameEvents::LifeDepletedEvent(int32_t maxLife)
{
    EventLifeDepletedEvent event;
    std::memset(&event, 0, sizeof event);
    event.MaxLife = maxLife;
    _frame.Raise(event);
}

void FrameEvents::GameSpeedChangedEvent(Fixed speed)
{
    EventGameSpeedChangedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Speed = speed;
    _frame.Raise(event);
}

void FrameEvents::IdleBoardRestoredEvent(int32_t playerIndex)
{
    EventIdleBoardRestoredEvent event;
    std::memset(&event, 0, sizeof event);
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::IdleChallengeStarted(int32_t wave, Bool32 isInfinite)
{
    EventIdleChallengeStarted event;
    std::memset(&event, 0, sizeof event);
    event.Wave = wave;
    event.IsInfinite = isInfinite;
    _frame.Raise(event);
}

void FrameEvents::IdleBossWaiting(int32_t wave)
{
    EventIdleBossWaiting event;
    std::memset(&event, 0, sizeof event);
    event.Wave = wave;
    _frame.Raise(event);
}

void FrameEvents::IdleWaveCleared(int32_t wave, Bool32 isFinal)
{
    EventIdleWaveCleared event;
    std::memset(&event, 0, sizeof event);
    event.Wave = wave;
    event.IsFinal = isFinal;
    _frame.Raise(event);
}

void FrameEvents::IdleWaveTimeOver(int32_t wave, Bool32 isBoss)
{
    EventIdleWaveTimeOver event;
    std::memset(&event, 0, sizeof event);
    event.Wave = wave;
    event.IsBoss = isBoss;
    _frame.Raise(event);
}

void FrameEvents::PlayerInGameUpgradeChanged(int32_t playerIndex, int32_t upgradeType, int32_t newLevel)
{
    EventPlayerInGameUpgradeChanged event;
    std::memset(&event, 0, sizeof event);
    event.PlayerIndex = playerIndex;
    event.UpgradeType = upgradeType;
    event.NewLevel = newLevel;
    _frame.Raise(event);
}

void FrameEvents::PlayerAddedEvent(int32_t playerIndex)
{
    EventPlayerAddedEvent event;
    std::memset(&event, 0, sizeof event);
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::PlayerCoinChanged(int32_t slotIndex, int64_t newCoin, int64_t gained, uint8_t source)
{
    EventPlayerCoinChanged event;
    std::memset(&event, 0, sizeof event);
    event.SlotIndex = slotIndex;
    event.NewCoin = newCoin;
    event.Gained = gained;
    event.Source = source;
    _frame.Raise(event);
}

void FrameEvents::ResourceSpendResolved(
    int32_t slotIndex, int32_t requestId, uint8_t resourceKind, int64_t amount, uint8_t accepted, uint8_t reason)
{
    EventResourceSpendResolved event;
    std::memset(&event, 0, sizeof event);
    event.SlotIndex = slotIndex;
    event.RequestId = requestId;
    event.ResourceKind = resourceKind;
    event.Amount = amount;
    event.Accepted = accepted;
    event.Reason = reason;
    _frame.Raise(event);
}

void FrameEvents::PlayerMagicStoneChanged(int32_t slotIndex, int64_t newMagicStone, int64_t gained)
{
    EventPlayerMagicStoneChanged event;
    std::memset(&event, 0, sizeof event);
    event.SlotIndex = slotIndex;
    event.NewMagicStone = newMagicStone;
    event.Gained = gained;
    _frame.Raise(event);
}

void FrameEvents::PlayerPvpBattlePointChanged(int32_t slotIndex, int64_t newPvpBattlePoint, int64_t gained)
{
    EventPlayerPvpBattlePointChanged event;
    std::memset(&event, 0, sizeof event);
    event.SlotIndex = slotIndex;
    event.NewPvpBattlePoint = newPvpBattlePoint;
    event.Gained = gained;
    _frame.Raise(event);
}

void FrameEvents::SlotControlModeChanged(int32_t slotIndex, uint8_t newMode)
{
    EventSlotControlModeChanged event;
    std::memset(&event, 0, sizeof event);
    event.SlotIndex = slotIndex;
    event.NewMode = newMode;
    _frame.Raise(event);
}

void FrameEvents::PvpBattleActionAppliedEvent(int32_t casterLane, int32_t targetLane, int32_t actionIdx, int32_t cost)
{
    EventPvpBattleActionAppliedEvent event;
    std::memset(&event, 0, sizeof event);
    event.CasterLane = casterLane;
    event.TargetLane = targetLane;
    event.ActionIdx = actionIdx;
    event.Cost = cost;
    _frame.Raise(event);
}

void FrameEvents::PvpHeroRandomizeEvent(int32_t targetLane, EntityHandle heroEntity, Fixed randomValue)
{
    EventPvpHeroRandomizeEvent event;
    std::memset(&event, 0, sizeof event);
    event.TargetLane = targetLane;
    event.HeroEntity = heroEntity;
    event.RandomValue = randomValue;
    _frame.Raise(event);
}

void FrameEvents::PvpLaneLifeChangedEvent(int32_t lane, int32_t currentLife, int32_t maxLife, int32_t shield)
{
    EventPvpLaneLifeChangedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Lane = lane;
    event.CurrentLife = currentLife;
    event.MaxLife = maxLife;
    event.Shield = shield;
    _frame.Raise(event);
}

void FrameEvents::PvpLaneDeadEvent(int32_t lane, int32_t rank)
{
    EventPvpLaneDeadEvent event;
    std::memset(&event, 0, sizeof event);
    event.Lane = lane;
    event.Rank = rank;
    _frame.Raise(event);
}

void FrameEvents::PvpLaneClearedEvent(int32_t lane, int32_t rank)
{
    EventPvpLaneClearedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Lane = lane;
    event.Rank = rank;
    _frame.Raise(event);
}

void FrameEvents::PvpMatchEndEvent(int32_t winnerLane)
{
    EventPvpMatchEndEvent event;
    std::memset(&event, 0, sizeof event);
    event.WinnerLane = winnerLane;
    _frame.Raise(event);
}

void FrameEvents::PvpBanAppliedEvent(int32_t bannedCount)
{
    EventPvpBanAppliedEvent event;
    std::memset(&event, 0, sizeof event);
    event.BannedCount = bannedCount;
    _frame.Raise(event);
}

void FrameEvents::SpellElementLockChangedEvent(int32_t playerIndex, uint8_t active, uint8_t allowedElement)
{
    EventSpellElementLockChangedEvent event;
    std::memset(&event, 0, sizeof event);
    event.PlayerIndex = playerIndex;
    event.Active = active;
    event.AllowedElement = allowedElement;
    _frame.Raise(event);
}

void FrameEvents::SpellSummonedEvent(int32_t spellIndex, int32_t playerIndex, uint8_t source, int32_t summonCount)
{
    EventSpellSummonedEvent event;
    std::memset(&event, 0, sizeof event);
    event.SpellIndex = spellIndex;
    event.PlayerIndex = playerIndex;
    event.Source = source;
    event.SummonCount = summonCount;
    _frame.Raise(event);
}

void FrameEvents::LockedSpellGrantedEvent(
    EntityHandle heroEntity, int32_t spellIndex, int32_t oldSpellIndex, int32_t playerIndex, int32_t amount)
{
    EventLockedSpellGrantedEvent event;
    std::memset(&event, 0, sizeof event);
    event.HeroEntity = heroEntity;
    event.SpellIndex = spellIndex;
    event.OldSpellIndex = oldSpellIndex;
    event.PlayerIndex = playerIndex;
    event.Amount = amount;
    _frame.Raise(event);
}

void FrameEvents::SodaZoneChangedEvent(
    EntityHandle heroEntity, int32_t sodaType, Bool32 isInitial, int32_t playerIndex, Bool32 selfProc)
{
    EventSodaZoneChangedEvent event;
    std::memset(&event, 0, sizeof event);
    event.HeroEntity = heroEntity;
    event.SodaType = sodaType;
    event.IsInitial = isInitial;
    event.PlayerIndex = playerIndex;
    event.SelfProc = selfProc;
    _frame.Raise(event);
}

void FrameEvents::SodaSelfZoneChangedEvent(
    EntityHandle zoneEntity, EntityHandle ownerHero, int32_t sodaType, FixedVector2 position)
{
    EventSodaSelfZoneChangedEvent event;
    std::memset(&event, 0, sizeof event);
    event.ZoneEntity = zoneEntity;
    event.OwnerHero = ownerHero;
    event.SodaType = sodaType;
    event.Position = position;
    _frame.Raise(event);
}

void FrameEvents::SpellMergedEvent(int32_t sourceSpellIndex, int32_t resultSpellIndex, int32_t playerIndex)
{
    EventSpellMergedEvent event;
    std::memset(&event, 0, sizeof event);
    event.SourceSpellIndex = sourceSpellIndex;
    event.ResultSpellIndex = resultSpellIndex;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::SpellConsumedEvent(int32_t spellIndex, int32_t playerIndex)
{
    EventSpellConsumedEvent event;
    std::memset(&event, 0, sizeof event);
    event.SpellIndex = spellIndex;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::SpellExecutedEvent(
    int32_t spellIndex, int32_t skillIndex, int32_t playerIndex, EntityHandle targetEntity)
{
    EventSpellExecutedEvent event;
    std::memset(&event, 0, sizeof event);
    event.SpellIndex = spellIndex;
    event.SkillIndex = skillIndex;
    event.PlayerIndex = playerIndex;
    event.TargetEntity = targetEntity;
    _frame.Raise(event);
}

void FrameEvents::HeroSummonedEvent(EntityHandle entity, int32_t heroIndex, int32_t playerIndex)
{
    EventHeroSummonedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.HeroIndex = heroIndex;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::HeroTransformedEvent(
    EntityHandle oldEntity, EntityHandle newEntity, int32_t newHeroIndex, int32_t playerIndex)
{
    EventHeroTransformedEvent event;
    std::memset(&event, 0, sizeof event);
    event.OldEntity = oldEntity;
    event.NewEntity = newEntity;
    event.NewHeroIndex = newHeroIndex;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::HeroDespawnedEvent(EntityHandle entity, int32_t playerIndex)
{
    EventHeroDespawnedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::HeroAttackExecutedEvent(
    EntityHandle entity, EntityHandle targetEntity, int32_t skillIndex, int32_t playerIndex)
{
    EventHeroAttackExecutedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.TargetEntity = targetEntity;
    event.SkillIndex = skillIndex;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::HeroMovedEvent(EntityHandle entity, int32_t playerIndex, FixedVector2 newPosition)
{
    EventHeroMovedEvent event;
    std::memset(&event, 0, sizeof event);
    event.Entity = entity;
    event.PlayerIndex = playerIndex;
    event.NewPosition = newPosition;
    _frame.Raise(event);
}

void FrameEvents::ProjectileSpawnedEvent(int32_t projectileId, int32_t playerIndex, int32_t skillIndex,
    FixedVector2 spawnPosition, FixedVector2 direction, Fixed speed)
{
    EventProjectileSpawnedEvent event;
    std::memset(&event, 0, sizeof event);
    event.ProjectileId = projectileId;
    event.PlayerIndex = playerIndex;
    event.SkillIndex = skillIndex;
    event.SpawnPosition = spawnPosition;
    event.Direction = direction;
    event.Speed = speed;
    _frame.Raise(event);
}

void FrameEvents::ProjectileDespawnedEvent(int32_t projectileId, int32_t playerIndex)
{
    EventProjectileDespawnedEvent event;
    std::memset(&event, 0, sizeof event);
    event.ProjectileId = projectileId;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::ProjectileRedirectedEvent(
    int32_t projectileId, int32_t playerIndex, FixedVector2 position, FixedVector2 direction)
{
    EventProjectileRedirectedEvent event;
    std::memset(&event, 0, sizeof event);
    event.ProjectileId = projectileId;
    event.PlayerIndex = playerIndex;
    event.Position = position;
    event.Direction = direction;
    _frame.Raise(event);
}

void FrameEvents::SkillInteractionEvent(
    EntityHandle heroEntity, int32_t skillIndex, int32_t actionKind, int32_t intPayload, int32_t playerIndex)
{
    EventSkillInteractionEvent event;
    std::memset(&event, 0, sizeof event);
    event.HeroEntity = heroEntity;
    event.SkillIndex = skillIndex;
    event.ActionKind = actionKind;
    event.IntPayload = intPayload;
    event.PlayerIndex = playerIndex;
    _frame.Raise(event);
}

void FrameEvents::UnitSwappedEvent(EntityHandle entityA, EntityHandle entityB, int32_t playerIndexA,
    int32_t playerIndexB, FixedVector2 positionA, FixedVector2 positionB)
{
    EventUnitSwappedEvent event;
    std::memset(&event, 0, sizeof event);
    event.EntityA = entityA;
    event.EntityB = entityB;
    event.PlayerIndexA = playerIndexA;
    event.PlayerIndexB = playerIndexB;
    event.PositionA = positionA;
    event.PositionB = positionB;
    _frame.Raise(event);
}

void FrameEvents::WaveStarted(int32_t stage, int32_t wave, int32_t maxWave, Fixed waveTime)
{
    EventWaveStarted event;
    std::memset(&event, 0, sizeof event);
    event.Stage = stage;
    event.Wave = wave;
    event.MaxWave = maxWave;
    event.WaveTime = waveTime;
    _frame.Raise(event);
}

void FrameEvents::WaveFinished(int32_t stage, int32_t wave)
{
    EventWaveFinished event;
    std::memset(&event, 0, sizeof event);
    event.Stage = stage;
    event.Wave = wave;
    _frame.Raise(event);
}

void FrameEvents::StageClearEvent(int32_t stage, Bool32 isClear)
{
    EventStageClearEvent event;
    std::memset(&event, 0, sizeof event);
    event.Stage = stage;
    event.IsClear = isClear;
    _frame.Raise(event);
}

void FrameEvents::WaveCountdownEvent(int32_t wave, Fixed remaining)
{
    EventWaveCountdownEvent event;
    std::memset(&event, 0, sizeof event);
    event.Wave = wave;
    event.Remaining = remaining;
    _frame.Raise(event);
}

void FrameEvents::RandomBossDecidedEvent(int32_t bossWave, int32_t enemyIndex)
{
    EventRandomBossDecidedEvent event;
    std::memset(&event, 0, sizeof event);
    event.BossWave = bossWave;
    event.EnemyIndex = enemyIndex;
    _frame.Raise(event);
}

void FrameEvents::SpellGambledEvent(
    int32_t playerIndex, int32_t requestId, uint8_t grade, Bool32 isSuccess, int32_t spellIndex, Bool32 isRefunded)
{
    EventSpellGambledEvent event;
    std::memset(&event, 0, sizeof event);
    event.PlayerIndex = playerIndex;
    event.RequestId = requestId;
    event.Grade = grade;
    event.IsSuccess = isSuccess;
    event.SpellIndex = spellIndex;
    event.IsRefunded = isRefunded;
    _frame.Raise(event);
}
