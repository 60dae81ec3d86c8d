/*
 * Turns reports about enemies and the base's lives into events, one event for each method. Values
 * pass straight through and nothing is remembered, so a caller reports the full current state each
 * time.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>

namespace Morvane::Template {

class IEnemy;
class IUnit;

/// Enemies spawning, dying and being hit, and the base's lives.
class EnemyEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<Engine::Ref<IEnemy>> OnSpawnEnemy;
    ChannelEvent<Engine::Ref<IEnemy>> OnEnemyDeath;
    // The number is the health left after the hit, not the damage dealt.
    ChannelEvent<Engine::Ref<IEnemy>, int64_t> OnEnemyTakeDamage;
    ChannelEvent<Engine::Ref<IEnemy>, int64_t> OnBossTakeDamage;
    ChannelEvent<int32_t> OnAliveEnemyCountChanged;
    // Current, shield, max. All three share a type, so swapped arguments still compile.
    ChannelEvent<int32_t, int32_t, int32_t> OnLifeChanged;
    ChannelEvent<> OnLifeDepleted;
    // The victim travels as an entity handle, unlike the events above, which carry a reference to
    // the enemy.
    ChannelEvent<Engine::Ref<IUnit>, Lockstep::EntityHandle> OnEnemyHit;

    void SpawnEnemy(const Engine::Ref<IEnemy>& enemy) const { OnSpawnEnemy.Raise(enemy); }
    void EnemyDeath(const Engine::Ref<IEnemy>& enemy) const { OnEnemyDeath.Raise(enemy); }
    void HitEnemyTakeDamage(const Engine::Ref<IEnemy>& enemy, int64_t remainHp) const
    {
        OnEnemyTakeDamage.Raise(enemy, remainHp);
    }
    // Raises the boss event alone, so a listener interested in both kinds of hit must subscribe to
    // both.
    void HitBossTakeDamage(const Engine::Ref<IEnemy>& enemy, int64_t remainHp) const
    {
        OnBossTakeDamage.Raise(enemy, remainHp);
    }
    void UpdateAliveEnemyCount(int32_t aliveCount) const { OnAliveEnemyCountChanged.Raise(aliveCount); }
    void UpdateLife(int32_t current, int32_t shield, int32_t max) const { OnLifeChanged.Raise(current, shield, max); }
    void LifeDepleted() const { OnLifeDepleted.Raise(); }
    void NotifyEnemyHit(const Engine::Ref<IUnit>& attacker, Lockstep::EntityHandle victim) const
    {
        OnEnemyHit.Raise(attacker, victim);
    }
};

} // namespace Morvane::Template
