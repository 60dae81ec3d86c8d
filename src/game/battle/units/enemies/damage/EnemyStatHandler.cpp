/*
 * Handles both halves of a hit. TakeDamage prices it against the predicted frame and hands it to
 * the sender, leaving the ledger alone; OnViewDamage later brings the ledger up to date with the
 * confirmed HP and plays the reactions. The halves meet in the HP-ratio tracker, where the sender
 * reserves a value and the confirmed hit consumes it. OnCreate has to come before the first priced
 * hit, as it builds the resolver and the sender, and Initialize starts each life afresh.
 */
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"

#include "engine/base/Rounding.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/stats/EnemyDamageCalculator.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/UnitEffectHandler.h"
#include "game/battle/units/enemies/EnemyData.h"
#include "game/battle/units/enemies/EnemyInfo.h"
#include "game/battle/units/enemies/damage/EnemyDamageFloatingPresenter.h"
#include "game/battle/units/enemies/motion/EnemyMover.h"
#include "game/battle/units/enemies/status/EnemyDebuffHandler.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/sound/ISoundService.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyStatHandler);

namespace {
// Uses the sender's threshold, so the effect and the sent hit agree on which positions count as
// not given.
bool IsZero(const glm::vec2& v)
{
    return v.x * v.x + v.y * v.y < 1e-10f;
}
} // namespace

void EnemyStatHandler::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _effectEventChannel = hub->GetEvent<EffectEventChannel>();
    _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    _unitEffectHandler = GetComponent<UnitEffectHandler>();
    _debuffHandler = GetComponent<EnemyDebuffHandler>();
    _mover = GetComponent<EnemyMover>();
    const Engine::Ref<WorldUIEventChannel> worldUI = hub->GetEvent<WorldUIEventChannel>();
    const Engine::Ref<IPrefabService> prefabs = GlobalServiceLocator::Instance().Get<IPrefabService>();
    if (worldUI && prefabs)
        _damageFloatingPresenter = Engine::New<EnemyDamageFloatingPresenter>(worldUI, prefabs);
    _bonusResolver.emplace(_debuffHandler, _hpLedger);
    // The sender keeps a reference to this object's tracker, so what it reserves is what
    // OnViewDamage consumes.
    _damageSender.emplace(_hpRatioTracker);
}

glm::vec3 EnemyStatHandler::EnemyPosition() const
{
    return GetNode().Position();
}

int64_t EnemyStatHandler::GetLatestCurrentHp() const
{
    // With no predicted frame or no mover, the ledger's HP is returned.
    return _hpLedger.GetLatestCurrentHp(
        QuantumViewFrame::Predicted(), _mover ? _mover->EntityRef() : Lockstep::EntityHandle {});
}

void EnemyStatHandler::Initialize(const EnemyInfo& info, const EnemyData&)
{
    _defense = info.Defense;
    _enemyType = info.EnemyType;
    _hpLedger.Initialize(info.MaxHp);
    if (_bonusResolver)
        _bonusResolver->Setup(info.EnemyType, info.Lane, info.IsUniqueSpawn);
    // Values still pending from an earlier life could otherwise match this one's hits.
    _hpRatioTracker.Reset();
    // So far in the past that the first hit's number passes the interval check.
    _lastFloatingTime = std::numeric_limits<float>::lowest();
    // Raised once the ledger is full, so that listeners start from the new maximum; a subscribed
    // bar handler asks for its bar on this event.
    OnHpChanged.Raise(_hpLedger.CurrentHp(), _hpLedger.MaxHp());
}

void EnemyStatHandler::TakeDamage(const DamageInfo& info)
{
    // Without a mover there is no entity to name, and the hit is dropped.
    if (const EnemyMover* mover = _mover.TryGet())
        TakeDamage(info, mover->EntityRef());
}

void EnemyStatHandler::TakeDamage(const DamageInfo& info, Lockstep::EntityHandle entity)
{
    TakeDamage(info, entity, AttackerOf(info));
}

void EnemyStatHandler::TakeDamage(const DamageInfo& info, Lockstep::EntityHandle entity, const DamageAttacker& attacker)
{
    if (_bonusResolver)
        _bonusResolver->FetchAhead();
    Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    const Lockstep::Frame* frame = game ? game->Predicted() : nullptr;
    // Checked before the notification and the effect, so that a hit on an enemy no longer in the
    // predicted frame leaves no trace.
    if (!game || !frame || !entity || !frame->Exists(entity))
        return;
    if (_enemyEventChannel)
        _enemyEventChannel->NotifyEnemyHit(info.Owner, entity);
    // Shown at once where the hit is priced; the flash, number and sound wait for the confirmed
    // damage.
    SpawnHitEffect(info);
    const EnemyDamageModifiers modifiers = _bonusResolver->Resolve(info, frame, entity, attacker.Slot);
    const auto [damage, isCritical] = EnemyDamageCalculator::Calculate(
        info, _defense, modifiers.DefenseReduction, _enemyType == EEnemyType::Boss, modifiers.DamageBuff);
    _damageSender->Send(*game, entity, info, damage, isCritical, attacker);
}

void EnemyStatHandler::SpawnHitEffect(const DamageInfo& info)
{
    if (info.HitEffectType == EEffectType::None || !_effectEventChannel)
        return;
    // A hit without a position shows its effect at the enemy itself.
    const glm::vec3 position
        = IsZero(info.HitPosition) ? EnemyPosition() : glm::vec3(info.HitPosition.x, info.HitPosition.y, 0);
    _effectEventChannel->SpawnEffect(info.HitEffectType, position, {});
}

void EnemyStatHandler::HitSound()
{
    if (_soundService)
        _soundService->Play(ESoundType::SFX_Hit_Enemy, true, false, false, 1, 1, 0.1f, true);
}

void EnemyStatHandler::OnViewDamage(float damage, int64_t remainHp, bool isCritical, const glm::vec2& hitPosition)
{
    _hpLedger.SyncRemainHp(remainHp);
    OnHpChanged.Raise(_hpLedger.CurrentHp(), _hpLedger.MaxHp());
    // Damage of 0.8 truncates to 0: the HP above is already updated, but no flash, number, sound
    // or OnHit follows.
    const int64_t displayed = Engine::TruncateToInt<int64_t>(damage);
    if (displayed < 1)
        return;
    if (_unitEffectHandler)
        _unitEffectHandler->PlayHitEffect();
    // Consumed even when the interval below suppresses the number; a value left behind could mark
    // a later normal hit of equal damage as HP-ratio damage.
    const bool isHpRatio = _hpRatioTracker.TryConsume(displayed);
    const glm::vec3 position = EnemyPosition();
    const double now = Engine::Time::UnscaledTime();
    // Only a number let through moves the time. Of hits at 1.00, 1.03 and 1.06 s, the second is
    // skipped and the third passes, 0.06 s after the first. The sound and OnHit are not limited
    // this way.
    if (now - _lastFloatingTime >= FloatingCallInterval) {
        _lastFloatingTime = now;
        if (_damageFloatingPresenter) {
            DamageInfo shown;
            shown.Damage = displayed;
            shown.HitPosition = hitPosition;
            shown.SourceKind = isHpRatio ? EDamageSourceKind::HpRatio : EDamageSourceKind::Normal;
            _damageFloatingPresenter->ShowAsync(shown, isCritical, position, *this);
        }
    }
    HitSound();
    // An enemy at x = 5 hit at x = 3 gives +2: the vector points from the hit to the enemy.
    OnHit.Raise(glm::vec2(position.x - hitPosition.x, position.y - hitPosition.y));
}

void EnemyStatHandler::OnViewDeath()
{
    // Set before the event, so that a listener asking for the current HP gets 0.
    _hpLedger.MarkDead();
    OnDeath.Raise();
}

} // namespace Morvane::Template
