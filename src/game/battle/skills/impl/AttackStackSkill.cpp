/*
 * Holds a stack count and turns it into an attack buff on the owner. Local gains pass through
 * `GainStack` or `ApplyBotAttackStack`, which clamp, apply the buff, show the effect and then
 * publish. Other clients hear of a gain through `HandleRemoteInteraction` and read the new count
 * from the simulation.
 */
#include "game/battle/skills/impl/AttackStackSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/SkillEffect.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/families/IdleSkillStateStore.h"
#include "game/battle/skills/services/AttackProcStackSync.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(AttackStackSkill);

// A maximum below 1 means no cap; otherwise 7 with a maximum of 5 gives 5.
int AttackStackSkill::ClampStack(int value) const
{
    return _maxStack >= 1 ? std::min(value, _maxStack) : value;
}

void AttackStackSkill::OnActivate()
{
    _procChance = GetSkillLevelValue(0) / 100.0f;
    _attackRatePerStack = GetSkillLevelValue(1) / 100.0f;
    _maxStack = Engine::TruncateToInt(GetSkillLevelValue(2));
    _stack = 0;
    _ownerTransform = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _buffHandler = _ownerTransform ? _ownerTransform->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
    _stateStore.emplace(_context, OwnerEntity());
    // Takes the larger of the simulation's count and the kept one: 3 and 5 restore 5. It needs
    // `_maxStack` and the state store, so both are set first.
    _stack = ClampStack(std::max(AttackProcStackSync::ReadStack(OwnerEntity()), _stateStore->Load()));
    ListenSkillInteractions(true);
    ApplyAttackBuff();
}

// Removes the buff under the same source that applied it, which has to happen before the handler
// reference is dropped. The saved count is left alone.
void AttackStackSkill::OnDeactivate()
{
    ListenSkillInteractions(false);
    if (UnitBuffHandler* buffs = _buffHandler.TryGet())
        buffs->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
    _buffHandler = {};
    _ownerTransform = {};
}

void AttackStackSkill::GainStack(int amount)
{
    _stack = ClampStack(_stack + amount);
    ApplyStackChanged(true);
    Publish();
}

// Sets the count outright, where `GainStack` adds to it; a negative count is ignored.
void AttackStackSkill::ApplyBotAttackStack(int stack)
{
    if (stack < 0)
        return;
    _stack = ClampStack(stack);
    ApplyStackChanged(true);
    Publish();
}

void AttackStackSkill::Publish()
{
    if (!IsLocalAuthority())
        return;
    // Sends the total after clamping, not the amount gained, and saves that same total.
    AttackProcStackSync::SendGain(OwnerEntity(), _context.SkillIndex, _stack);
    if (_stateStore)
        _stateStore->Save(_stack);
}

void AttackStackSkill::SyncFromSimulation()
{
    const int stored = AttackProcStackSync::ReadStack(OwnerEntity());
    // The count only moves up here. A stored 3 against a local 5 is ignored, so an older value
    // cannot take stacks away.
    if (stored <= _stack)
        return;
    _stack = ClampStack(stored);
    // Applies the buff directly rather than through `ApplyStackChanged`, so a synced gain shows no
    // effect.
    ApplyAttackBuff();
}

void AttackStackSkill::HandleRemoteInteraction(const EventSkillInteractionEvent& interaction)
{
    if (interaction.ActionKind == AttackProcStackSync::ActionGain)
        SyncFromSimulation();
}

void AttackStackSkill::ApplyStackChanged(bool playEffect)
{
    ApplyAttackBuff();
    if (playEffect && _ownerTransform)
        SkillEffect::Show(*this, _stackEffectType, _ownerTransform->Position());
}

BuffInfo AttackStackSkill::GetBuffInfo() const
{
    // At 5 percent per stack, 4 stacks give 0.2. The value covers the whole count, so each
    // application passes the full bonus and not an increment.
    return BuffInfo::SelfAttack(_attackRatePerStack * static_cast<float>(_stack));
}

void AttackStackSkill::ApplyAttackBuff()
{
    if (UnitBuffHandler* buffs = _buffHandler.TryGet())
        buffs->ApplyBuff(Engine::Ref<IUnit>(this), GetBuffInfo());
}

} // namespace Morvane::Template
