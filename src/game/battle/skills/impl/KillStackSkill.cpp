/*
 * Turns the hero's kill count into flat attack, body size and, from a threshold on, another
 * animator. An enemy death event leads to SyncFromKillCount, which adds the simulation's count to
 * a restored base and hands a higher total to ApplyKillCount; that updates the buff, scale and
 * animator and saves the total. OnEquip has to gather the node references and the restored base
 * before the first sync, and OnUnequip takes back the buff and the visible changes.
 */
#include "game/battle/skills/impl/KillStackSkill.h"

#include "engine/animation/AnimatorController.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/skills/SkillEffect.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/families/IdleSkillStateStore.h"
#include "game/battle/skills/services/AttackProcStackSync.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/units/common/IAllyUnit.h"
#include "game/battle/units/common/IAnimatorOverrideHost.h"
#include "game/battle/units/common/UnitInfo.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(KillStackSkill);

namespace {

// Sizes come from base and signs from current, so a body mirrored by a negative scale stays
// mirrored: current (-1, 1, 1), base (1, 1, 1) and factor 1.5 give (-1.5, 1.5, 1.5).
glm::vec3 ScaledKeepingSigns(glm::vec3 current, glm::vec3 base, float factor)
{
    for (int axis = 0; axis < 3; ++axis)
        current[axis] = std::copysign(std::fabs(base[axis]) * factor, current[axis]);
    return current;
}

} // namespace

void KillStackSkill::OnPassiveActivate()
{
    _flatAttackPerKill = Engine::TruncateToInt(GetSkillLevelValue(0));
    _maxAttackStackKill = Engine::TruncateToInt(GetSkillLevelValue(1));
    _accumulatedFlatAttack = 0;
    _killCount = 0;
    _restoredBase = 0;
    _maxStackAnimatorApplied = false;
}

int KillStackSkill::GetStackedKillCount(int killCount) const
{
    return _maxAttackStackKill >= 1 ? std::min(killCount, _maxAttackStackKill) : killCount;
}

void KillStackSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    _ownerTransform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    _buffHandler = _ownerTransform ? _ownerTransform->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
    const auto ally = Engine::RefCast<IAllyUnit>(owner);
    _bodyTransform = ally && ally->GetFacingTarget() ? ally->GetFacingTarget() : _ownerTransform;
    if (_bodyTransform)
        _baseScale = _bodyTransform->LocalScale();
    _animHost = _ownerTransform ? _ownerTransform->GetComponentInChildren<IAnimatorOverrideHost>(true)
                                : Engine::Ref<IAnimatorOverrideHost>();
    const Engine::Ref<KillStackSkill> self(this);
    _enemyDied = QuantumViewFrame::Events().Subscribe<EventEnemyDiedEvent>([self](const EventEnemyDiedEvent&) {
        if (self)
            self->SyncFromKillCount();
    });
    _stateStore.emplace(_context, OwnerEntity());
    // Only the part of the saved total that the simulation's counter does not hold is carried
    // over. A saved 40 with a counter of 10 gives a base of 30, so the sync starts at 40; a saved
    // 10 with a counter of 12 gives 0.
    _restoredBase = std::max(0, _stateStore->Load() - AttackProcStackSync::ReadKillCount(OwnerEntity()));
    SyncFromKillCount();
}

void KillStackSkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    // The subscription goes first, so that no later death reapplies the buff or the scale after
    // they have been taken back.
    _enemyDied = {};
    if (UnitBuffHandler* buffs = _buffHandler.TryGet())
        buffs->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
    if (Engine::Node* body = _bodyTransform.TryGet())
        body->SetLocalScale(ScaledKeepingSigns(body->LocalScale(), _baseScale, 1.0f));
    if (IAnimatorOverrideHost* host = _animHost.TryGet())
        host->RestoreOriginalController();
    _animHost = {};
    _maxStackAnimatorApplied = false;
    _buffHandler = {};
    _bodyTransform = {};
    _ownerTransform = {};
}

void KillStackSkill::SyncFromKillCount()
{
    const int total = _restoredBase + AttackProcStackSync::ReadKillCount(OwnerEntity());
    // Any enemy's death triggers the sync, so the total has often not moved; a lower reading never
    // takes stacks away.
    if (total <= _killCount)
        return;
    HeroUseMissionCounter::Count(_context, total - _killCount);
    ApplyKillCount(total);
}

void KillStackSkill::ApplyBotKillStack(int count)
{
    // Adds to the current total without reading the simulation's counter or reporting to the
    // mission counter.
    if (count > 0)
        ApplyKillCount(_killCount + count);
}

void KillStackSkill::ApplyKillCount(int killCount)
{
    const int old = _killCount;
    _killCount = killCount;
    // Both counts are compared after the limit. With a limit of 50, going from 50 to 51 kills
    // leaves the buff alone but still updates the scale, the animator and the saved total.
    if (GetStackedKillCount(killCount) > GetStackedKillCount(old)) {
        _accumulatedFlatAttack = GetStackedKillCount(killCount) * _flatAttackPerKill;
        if (!ApplyAttackBuff())
            return;
        SpawnBuffStackEffect();
    }
    UpdateBodyScale();
    ApplyMaxStackAnimatorIfNeeded();
    if (_stateStore)
        _stateStore->Save(_killCount);
}

void KillStackSkill::SpawnBuffStackEffect()
{
    if (_ownerTransform)
        SkillEffect::Show(*this, _buffStackEffectType, _ownerTransform->Position());
}

void KillStackSkill::ApplyMaxStackAnimatorIfNeeded()
{
    // The scale's kill count, not the attack limit, decides when to swap. The flag is set only
    // once a controller has loaded, so a failed load is tried again at a later kill.
    if (_maxStackAnimatorApplied || !_animHost || _maxStackOverrideController.empty() || _killCount < _maxKillForScale)
        return;
    if (const auto controller = Engine::AnimatorController::Load(_maxStackOverrideController)) {
        _animHost->ApplyOverrideController(controller);
        _maxStackAnimatorApplied = true;
    }
}

float KillStackSkill::BuffRate() const
{
    const auto info = _context.UnitInfo;
    if (!info || info->BaseStat().Attack <= 0)
        return 0.0f;
    // The buff takes a rate, so the flat bonus is divided by base attack: 20 stacked kills at 5
    // each on a base of 200 give 100 / 200 = 0.5.
    return static_cast<float>(_accumulatedFlatAttack) / static_cast<float>(info->BaseStat().Attack);
}

bool KillStackSkill::ApplyAttackBuff()
{
    UnitBuffHandler* buffs = _buffHandler.TryGet();
    if (!buffs || !_context.UnitInfo || _context.UnitInfo->BaseStat().Attack <= 0)
        return false;
    buffs->ApplyBuff(Engine::Ref<IUnit>(this), GetBuffInfo());
    return true;
}

BuffInfo KillStackSkill::GetBuffInfo() const
{
    return BuffInfo::SelfAttack(BuffRate());
}

void KillStackSkill::UpdateBodyScale()
{
    Engine::Node* body = _bodyTransform.TryGet();
    if (!body || _maxAdditionalScaleRate <= 0.0f)
        return;
    // With the defaults, 50 kills give a progress of 0.5 and 1.5 times the base size, and growth
    // stops at double from 100 kills on. Scaling starts from the base size each time, so repeated
    // calls do not compound.
    const float divisor = _maxKillForScale >= 2 ? static_cast<float>(_maxKillForScale) : 1.0f;
    const float progress = std::clamp(static_cast<float>(_killCount) / divisor, 0.0f, 1.0f);
    body->SetLocalScale(ScaledKeepingSigns(body->LocalScale(), _baseScale, 1.0f + _maxAdditionalScaleRate * progress));
}

} // namespace Morvane::Template
