/*
 * Turns skill indices into animator triggers and keeps track of whether a skill animation is still
 * running. `Setup` must fill the trigger map before `Play` can find anything. `Play`,
 * `PlayTrigger` and `PlayState` first clear pending triggers, then start the animation and, except
 * for the basic attack, begin skill tracking. A tracked skill ends by a clip event, by the
 * receiver or by the watchdog in `OnUpdate`, and each of these goes through `EndSkill`, which
 * raises the event. Speed is written to the animator only when it changes.
 */
#include "game/battle/units/heroes/HeroAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/SkillAnimationEndReceiver.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(HeroAnimationController);

namespace {
bool Approximately(float a, float b)
{
    // The margin is relative, one millionth of the larger value, but at least 1e-6 so that numbers
    // near zero can match too. Around 2.0 it is 2e-6.
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

std::array<std::string, HeroAnimationController::MaxSkillSlot> MakeSkillSlotHashes()
{
    std::array<std::string, HeroAnimationController::MaxSkillSlot> names;
    // Array index 0 holds slot 1, "skillTrigger1"; `TriggerName` undoes this shift.
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = fmt::format(fmt::runtime(HeroAnimationController::SkillTriggerFormat), i + 1);
    return names;
}
} // namespace

const std::string HeroAnimationController::AttackHash = AttackTriggerName;
const std::string HeroAnimationController::AttackValueHash = AttackValueParamName;
const std::array<std::string, HeroAnimationController::MaxSkillSlot> HeroAnimationController::SkillSlotHashes
    = MakeSkillSlotHashes();
const std::array<std::string, HeroAnimationController::MaxSkillSlot + 1> HeroAnimationController::SkillStateNameHashes {
    "skill1", "skill2", "skill3", "skill4", "skill5", "overclock"
};

void HeroAnimationController::OnCreate()
{
    // A reference that is already set is kept; only an empty one is looked up among the children.
    if (!_animator)
        _animator = GetComponentInChildren<Engine::Animator>(true);
    if (!_endReceiver)
        _endReceiver = GetComponentInChildren<SkillAnimationEndReceiver>(true);
    // Taken before `SetFacing` can mirror the transform, because `RightSign` needs the sign the
    // body started with.
    _facingInitialSignX = _facingTarget && _facingTarget->LocalScale().x < 0 ? -1.0f : 1.0f;
}

void HeroAnimationController::OnEnable()
{
    Listen(true);
}

void HeroAnimationController::OnDisable()
{
    Listen(false);
}

// Unsubscribes in either case, so listening twice in a row does not leave a handler subscribed
// twice.
void HeroAnimationController::Listen(bool listen)
{
    if (_endReceiver)
        _endReceiver->OnSkillEnded.Unsubscribe(this, &HeroAnimationController::HandleEndReceived);
    if (_animator)
        _animator->ClipEventRaised().Unsubscribe(this, &HeroAnimationController::HandleClipEvent);
    if (!listen)
        return;
    if (_endReceiver)
        _endReceiver->OnSkillEnded.Subscribe(this, &HeroAnimationController::HandleEndReceived);
    if (_animator)
        _animator->ClipEventRaised().Subscribe(this, &HeroAnimationController::HandleClipEvent);
}

void HeroAnimationController::ApplyOverrideController(std::shared_ptr<const Engine::AnimatorController> controller)
{
    if (!_animator || !controller || !_animator->Controller())
        return;
    Engine::AnimatorOverrides overrides;
    // States are matched by name, but the override is keyed by this animator's own clip. If
    // "skill1" plays clip A here and clip B there, A is replaced by B; states with the same clip
    // key need no override.
    for (const Engine::AnimatorState& state : controller->States())
        if (const Engine::AnimatorState* own = _animator->Controller()->FindState(state.name))
            if (state.clip && own->clipKey != state.clipKey)
                overrides.clips[own->clipKey] = state.clip;
    _animator->ApplyOverrides(overrides);
    // -1 matches no speed of zero or more, so the next `ApplySpeed` writes the speed again.
    _lastAppliedSpeed = -1;
}

void HeroAnimationController::RestoreOriginalController()
{
    if (!_animator)
        return;
    _animator->RestoreOverrides();
    _lastAppliedSpeed = -1;
}

void HeroAnimationController::RebindAnimation(
    Engine::Ref<Engine::Animator> animator, Engine::Ref<SkillAnimationEndReceiver> endReceiver)
{
    if (!animator || animator == _animator)
        return;
    const bool live = IsActiveAndEnabled();
    // The old animator and receiver must be unsubscribed while the members still point to them.
    if (live)
        Listen(false);
    _animator = std::move(animator);
    _endReceiver = std::move(endReceiver);
    if (live)
        Listen(true);
    // A skill cut off by the swap raises no `OnSkillEnded`.
    EndSkillSilently();
    ResetAllTriggers();
    _lastAppliedSpeed = -1;
}

void HeroAnimationController::HandleClipEvent(const std::string& name)
{
    if (name != SkillEndEventName)
        return;
    if (_endReceiver)
        _endReceiver->OnSkillAnimationEnd();
    else
        HandleEndReceived();
}

void HeroAnimationController::HandleEndReceived()
{
    // Ignores an end that arrives after a cancel or after the watchdog has already ended the
    // skill, so one skill does not raise the event twice.
    if (_isSkillPlaying)
        EndSkill();
}

void HeroAnimationController::OnUpdate()
{
    ApplySpeed();
    if (_isSkillPlaying)
        TickWatchdog();
}

void HeroAnimationController::ApplySpeed()
{
    if (!_animator)
        return;
    // The two factors multiply: game speed 2 with an attack multiplier of 1.5 plays at 3.
    const float speed = GameSpeedHelper::CurrentSpeed() * _attackSpeedMultiplier;
    if (Approximately(speed, _lastAppliedSpeed))
        return;
    _animator->SetSpeed(speed);
    _lastAppliedSpeed = speed;
}

bool HeroAnimationController::IsInSkillState() const
{
    const auto& names = SkillStateNameHashes;
    const auto isSkill
        = [&](const std::string& state) { return std::find(names.begin(), names.end(), state) != names.end(); };
    if (isSkill(_animator->CurrentState().name))
        return true;
    // While blending, the state being entered counts as well, so a skill is recognised from the
    // start of its transition.
    if (_animator->IsInTransition())
        if (const auto next = _animator->NextState())
            return isSkill(next->name);
    return false;
}

// Ends a skill whose end event never came. A trigger may take a while to move the animator, so
// being outside a skill state counts as the end only after one has been seen. A skill that never
// reaches a listed state, such as another name given to `PlayState`, ends at the timeout, 3
// seconds by default.
void HeroAnimationController::TickWatchdog()
{
    _skillElapsed += Engine::Time::DeltaTime();
    if (_animator) {
        if (IsInSkillState()) {
            _watchdogSawSkillState = true;
        } else if (_watchdogSawSkillState) {
            EndSkill();
            return;
        }
    }
    if (_skillElapsed >= _skillTimeoutSeconds)
        EndSkill();
}

void HeroAnimationController::BeginSkill()
{
    _skillElapsed = 0;
    _isSkillPlaying = true;
    _watchdogSawSkillState = false;
}

void HeroAnimationController::EndSkillSilently()
{
    _isSkillPlaying = false;
    _skillElapsed = 0;
    _watchdogSawSkillState = false;
}

void HeroAnimationController::EndSkill()
{
    // State is cleared before the event is raised, so a listener may start the next skill without
    // it being wiped afterwards.
    EndSkillSilently();
    _onSkillEnded.Raise();
}

const std::string& HeroAnimationController::TriggerName(int trigger)
{
    // `trigger` must lie in 0 to `MaxSkillSlot`; 3 gives "skillTrigger3" at index 2.
    return trigger == 0 ? AttackHash : SkillSlotHashes[size_t(trigger - 1)];
}

// Needs a valid `_animator`. `found` tells a filled cache from a fresh one, whose `of` is null and
// could equal a null controller.
const HeroAnimationController::ParameterSlots& HeroAnimationController::Slots()
{
    const std::shared_ptr<const Engine::AnimatorController>& controller = _animator->ParameterController();
    if (_slots.found && _slots.of == controller)
        return _slots;
    _slots.of = controller;
    _slots.found = true;
    for (size_t trigger = 0; trigger < _slots.triggers.size(); ++trigger)
        _slots.triggers[trigger] = _animator->ParameterSlot(TriggerName(int(trigger)));
    _slots.attackValue = _animator->ParameterSlot(AttackValueHash);
    return _slots;
}

// Drops triggers that were set but not yet consumed, so an older request cannot fire after a newer
// one. Triggers the controller does not declare are skipped.
void HeroAnimationController::ResetAllTriggers()
{
    if (!_animator)
        return;
    for (const int slot : Slots().triggers)
        if (slot >= 0)
            _animator->SetFlagAt(slot, false);
}

void HeroAnimationController::SetAttackValue()
{
    if (!_animator)
        return;
    // Which attack clip plays is only seen: the view's generator.
    if (const int slot = Slots().attackValue; slot >= 0)
        _animator->SetFloatAt(slot, float(Engine::Random::View().Range(0, 2)));
}

void HeroAnimationController::SetTrigger(int trigger)
{
    // A trigger the controller does not declare is set by its name, as a value the animator keeps aside.
    if (const int slot = Slots().triggers[size_t(trigger)]; slot >= 0)
        _animator->SetFlagAt(slot, true);
    else
        _animator->SetTrigger(TriggerName(trigger));
}

void HeroAnimationController::Setup(const HeroDefData& data)
{
    _skillToTrigger.clear();
    EndSkillSilently();
    ResetAllTriggers();
    if (data.DefaultSkillIndex > 0)
        _skillToTrigger[data.DefaultSkillIndex] = 0;
    // The trigger follows the position in the list, gaps included. With default skill 100 and the
    // list 100, 205, 0, 310, the map becomes 100 to 0, 205 to 2 and 310 to 4. The default skill
    // keeps the attack trigger even when listed, and entries beyond slot 5 are ignored.
    const size_t count = std::min<size_t>(data.skillIndex.size(), MaxSkillSlot);
    for (size_t i = 0; i < count; ++i) {
        const int32_t skill = data.skillIndex[i];
        if (skill > 0 && skill != data.DefaultSkillIndex)
            _skillToTrigger[skill] = int(i + 1);
    }
}

std::string HeroAnimationController::TriggerOf(int32_t skillIndex) const
{
    const auto found = _skillToTrigger.find(skillIndex);
    return found == _skillToTrigger.end() ? std::string() : TriggerName(found->second);
}

void HeroAnimationController::Play(int32_t skillIndex)
{
    if (skillIndex < 1 || !_animator)
        return;
    const auto found = _skillToTrigger.find(skillIndex);
    if (found == _skillToTrigger.end())
        return;
    // Must come before `SetTrigger`, or it would clear the trigger just set.
    ResetAllTriggers();
    const bool isAttack = found->second == 0;
    if (isAttack)
        SetAttackValue();
    SetTrigger(found->second);
    // Basic attacks are not tracked, so they neither set `IsSkillPlaying` nor raise
    // `OnSkillEnded`.
    if (!isAttack)
        BeginSkill();
}

void HeroAnimationController::PlayAttack()
{
    if (!_animator)
        return;
    ResetAllTriggers();
    SetAttackValue();
    SetTrigger(0);
}

void HeroAnimationController::PlayTrigger(const std::string& triggerName)
{
    if (!_animator || triggerName.empty())
        return;
    ResetAllTriggers();
    _animator->SetTrigger(triggerName);
    // Tracked as a skill whatever the trigger is called.
    BeginSkill();
}

void HeroAnimationController::PlayState(const std::string& stateName, float crossFadeSeconds)
{
    if (!_animator || stateName.empty())
        return;
    ResetAllTriggers();
    // A fade of zero or less switches to the state at once.
    if (crossFadeSeconds > 0)
        _animator->CrossFade(stateName, crossFadeSeconds);
    else
        _animator->Play(stateName);
    BeginSkill();
}

// Raises no event. The sighting flag may stay set, since `BeginSkill` clears it and the watchdog
// does not run until then.
void HeroAnimationController::NotifySkillCancelled()
{
    _isSkillPlaying = false;
    _skillElapsed = 0;
}

float HeroAnimationController::RightSign() const
{
    // The x sign that means facing right: a body that starts facing left at scale 1 gives -1.
    return _initialFacingIsRight ? _facingInitialSignX : -_facingInitialSignX;
}

void HeroAnimationController::SetFacing(int32_t direction)
{
    if (direction == 0 || !_facingTarget)
        return;
    const float right = RightSign();
    glm::vec3 scale = _facingTarget->LocalScale();
    // Only the sign changes, the size stays: for that body, scale 1.5 turned right becomes -1.5.
    const float target = std::abs(scale.x) * (direction > 0 ? right : -right);
    if (Approximately(scale.x, target))
        return;
    scale.x = target;
    _facingTarget->SetLocalScale(scale);
    OnFacingChanged.Raise();
}

int32_t HeroAnimationController::GetFacing() const
{
    if (!_facingTarget)
        return 0;
    const float x = _facingTarget->LocalScale().x;
    // Yields 1 for right and -1 for left; 0 above means there is nothing to mirror.
    return (x < 0 ? -1.0f : 1.0f) == RightSign() ? 1 : -1;
}

void HeroAnimationController::SetAttackSpeedMultiplier(float multiplier)
{
    // A multiplier of 0.01 or less, negatives included, counts as normal speed, so it cannot stop
    // or reverse the animator.
    if (multiplier <= 0.01f)
        multiplier = 1;
    if (Approximately(multiplier, _attackSpeedMultiplier))
        return;
    _attackSpeedMultiplier = multiplier;
    _lastAppliedSpeed = -1;
}

// Ends a running skill without `OnSkillEnded`, but turning back to the right may still raise
// `OnFacingChanged`. Skills need a new `Setup` afterwards, because the trigger map is empty.
void HeroAnimationController::Clear()
{
    _skillToTrigger.clear();
    EndSkillSilently();
    _attackSpeedMultiplier = 1;
    _lastAppliedSpeed = -1;
    RestoreOriginalController();
    SetFacing(1);
    ResetAllTriggers();
}

} // namespace Morvane::Template
