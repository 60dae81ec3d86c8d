/*
 * Turns a mana trigger or a bot's call into a command that asks the simulation for a fire-only
 * spell lock. The look comes back the other way: lock events for this player apply or restore the
 * animator controller. Activation finds the animation host and effect channel before it
 * subscribes, because the handler uses both.
 */
#include "game/battle/skills/impl/FlameApotheosisSkill.h"

#include "engine/animation/AnimatorController.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/impl/SpellSacrificeSkill.h"
#include "game/battle/units/common/IAnimatorOverrideHost.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/DeterministicFP.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/commands/SpellElementLockCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FlameApotheosisSkill);

void FlameApotheosisSkill::OnManaActivate()
{
    _baseDuration = GetSkillLevelValue(0);
    _fireDamageBonusRate = GetSkillLevelValue(1) / 100.0f;
    const auto owner = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _animHost
        = owner ? owner->GetComponentInChildren<IAnimatorOverrideHost>(true) : Engine::Ref<IAnimatorOverrideHost>();
    _effectEventChannel = EventHub::HasInstance() ? EventHub::Instance()->GetEvent<EffectEventChannel>()
                                                  : Engine::Ref<EffectEventChannel>();
    const Engine::Ref<FlameApotheosisSkill> self(this);
    _lockSubscription = QuantumViewFrame::Events().Subscribe<EventSpellElementLockChangedEvent>(
        [self](const EventSpellElementLockChangedEvent& e) {
            // The reference is resolved at each event, and an event that finds no skill behind it
            // is dropped.
            if (FlameApotheosisSkill* skill = self.TryGet())
                skill->HandleLockChanged(e);
        });
    // A rejoining or late-built view catches up with a lock already running.
    if (IsLockActiveInSimulation())
        ApplyOverride();
}

void FlameApotheosisSkill::OnDeactivate()
{
    ManaSkillBase::OnDeactivate();
    // Restored here because the subscription ends below: the event that closes a running lock
    // would no longer reach this skill.
    if (_animHost)
        _animHost->RestoreOriginalController();
    _animHost = {};
    _sacrificeSkill = {};
    _lockSubscription = {};
}

float FlameApotheosisSkill::GetSacrificeDurationBonus()
{
    // Looked up on first need and kept until deactivation. A failed search is not remembered, so a
    // sacrifice skill added later is found by the next cast.
    if (!_sacrificeSkill) {
        const auto owner = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
        _sacrificeSkill
            = owner ? owner->GetComponentInChildren<SpellSacrificeSkill>(true) : Engine::Ref<SpellSacrificeSkill>();
    }
    return _sacrificeSkill ? _sacrificeSkill->UltimateDurationBonus() : 0.0f;
}

void FlameApotheosisSkill::SendElementLockCommand()
{
    // A base of 10 seconds with a bonus of 2.5 asks for 12.5; a total of zero or less sends
    // nothing.
    const float duration = _baseDuration + GetSacrificeDurationBonus();
    if (duration <= 0.0f)
        return;
    auto command = std::make_unique<SpellElementLockCommand>();
    // Commands and events number players from 1, the context from 0, so slot 0 is sent as 1.
    // HandleLockChanged applies the same shift.
    command->PlayerIndex = _context.OwnerPlayerIndex + 1;
    command->AllowedElement = static_cast<uint8_t>(ESpellElement::Fire);
    command->Duration = DeterministicFP::FromFloat(duration);
    command->DamageBonus = DeterministicFP::FromFloat(_fireDamageBonusRate);
    command->HeroEntity = OwnerEntity();
    UnitOpCommandSender::Send(std::move(command));
}

bool FlameApotheosisSkill::IsLockActiveInSimulation() const
{
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    const Lockstep::Frame* frame = game ? game->Predicted() : nullptr;
    const int slot = _context.OwnerPlayerIndex;
    // The timer array is indexed by the context's own slot, without the shift used in commands.
    // Slots outside 0 to 3 are turned away before the access, and no running game or predicted
    // frame counts as no lock.
    if (!frame || slot < 0 || slot >= ELEMENT_LOCK_SLOT_COUNT)
        return false;
    return ::Globals(*frame).SpellElementLockTimer[static_cast<size_t>(slot)].Raw > 0;
}

void FlameApotheosisSkill::HandleLockChanged(const EventSpellElementLockChangedEvent& e)
{
    if (e.PlayerIndex != _context.OwnerPlayerIndex + 1)
        return;
    if (e.Active) {
        // The effect belongs to the start of a lock only; the catch-up in OnManaActivate applies
        // the override without it.
        if (_triggerEffectType != EEffectType::None && _effectEventChannel)
            _effectEventChannel->SpawnEffect(_triggerEffectType, OwnerPosition(), {});
        ApplyOverride();
    } else if (_animHost) {
        _animHost->RestoreOriginalController();
    }
}

void FlameApotheosisSkill::ApplyOverride()
{
    if (!_animHost || _apotheosisOverrideController.empty())
        return;
    // If the controller does not load, the hero keeps the one in use.
    if (const auto controller = Engine::AnimatorController::Load(_apotheosisOverrideController))
        _animHost->ApplyOverrideController(controller);
}

} // namespace Morvane::Template
