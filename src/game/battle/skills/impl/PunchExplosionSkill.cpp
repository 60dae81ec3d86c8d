/*
 * Runs two independent timers from one trigger: a delayed explosion and the expiry of an attack
 * buff with its held effect. Each has its own cancellation source, so restarting or stopping one
 * leaves the other to its own course. Activation caches the rates and the owner's buff handler;
 * deactivation cancels both timers and takes the buff back.
 */
#include "game/battle/skills/impl/PunchExplosionSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(PunchExplosionSkill);

BuffInfo PunchExplosionSkill::GetBuffInfo() const
{
    return BuffInfo::SelfAttack(_attackBuffRate, _buffSeconds);
}

void PunchExplosionSkill::OnCooldownActivate()
{
    _damageRate = GetSkillLevelValue(0) / 100.0f;
    _buffSeconds = GetSkillLevelValue(1);
    _attackBuffRate = GetSkillLevelValue(2) / 100.0f;
    const auto owner = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _buffHandler = owner ? owner->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
}

void PunchExplosionSkill::OnCooldownDeactivate()
{
    if (_explosionCts)
        _explosionCts->Cancel();
    _explosionCts.reset();
    if (_expiryCts)
        _expiryCts->Cancel();
    _expiryCts.reset();
    // Must come before the handler is cleared, because EndBuff removes the buff through it.
    EndBuff();
    _buffHandler = {};
}

void PunchExplosionSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    // A new trigger drops an explosion still waiting out its fire delay, so at most one is
    // pending.
    if (_explosionCts)
        _explosionCts->Cancel();
    _explosionCts.emplace();
    ExplodeAsync(target, _explosionCts->Token()).Forget();

    // The explosion is already under way here; an owner without a buff handler loses just the buff
    // and its effect.
    UnitBuffHandler* buffs = _buffHandler.TryGet();
    if (!buffs)
        return;
    buffs->ApplyBuff(Engine::Ref<IUnit>(this), GetBuffInfo());
    // The old expiry has to go, or it would end the renewed buff early: with 5 seconds and a
    // second punch at 3, the buff would stop at 5 instead of 8.
    if (_expiryCts)
        _expiryCts->Cancel();
    _expiryCts.emplace();
    ExpireBuffAsync(_expiryCts->Token()).Forget();
    const auto owner = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    if (owner)
        _buffEffect.Hold(*this, _buffEffectType, owner->Position(), owner);
}

Engine::Task<> PunchExplosionSkill::ExplodeAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token)
{
    if (_fireDelay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(_fireDelay, token);
    // The target merely gates the shot and is not handed to Fire; if it is gone after the delay,
    // nothing explodes.
    if (target && Projectiles())
        Projectiles()->Fire(CreateProjectileRequest(SkillDamage(_damageRate)));
}

Engine::Task<> PunchExplosionSkill::ExpireBuffAsync(Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_buffSeconds, token);
    EndBuff();
}

void PunchExplosionSkill::EndBuff()
{
    if (UnitBuffHandler* buffs = _buffHandler.TryGet())
        buffs->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
    _buffEffect.Release();
}

} // namespace Morvane::Template
