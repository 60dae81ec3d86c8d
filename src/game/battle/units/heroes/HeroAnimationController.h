#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/units/common/IAnimation.h"
#include "game/battle/units/common/IAnimationStatePlayer.h"
#include "game/battle/units/common/IAnimatorOverrideHost.h"
#include "game/battle/units/heroes/IHeroAnimation.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class Animator;
class Node;
} // namespace Engine

namespace Morvane::Template {

class SkillAnimationEndReceiver;

/// Drives a hero's animator: the basic attack and up to five skills by trigger, a watchdog that tells when a skill
/// animation is over, animator speed that follows the game speed and the hero's attack speed, and the facing by
/// mirroring a transform.
class HeroAnimationController final : public Engine::Component,
                                      public IHeroAnimation,
                                      public IAnimationStatePlayer,
                                      public IAnimatorOverrideHost,
                                      public IAnimation {
public:
    FIELDS(HeroAnimationController, _animator, _endReceiver, _facingTarget, _initialFacingIsRight, _skillTimeoutSeconds)

    static constexpr const char* AttackTriggerName = "attackTrigger";
    static constexpr const char* AttackValueParamName = "AttackValue";
    static constexpr int MaxSkillSlot = 5;
    static constexpr const char* SkillTriggerFormat = "skillTrigger{0}";
    // The animator's keys. The engine's animator finds triggers, parameters and states by name, so a key is the name.
    static const std::string AttackHash;
    static const std::string AttackValueHash;
    /// The triggers of skill slots 1 to 5.
    static const std::array<std::string, MaxSkillSlot> SkillSlotHashes;
    /// The states that count as a skill playing: "skill1" to "skill5" and "overclock".
    static const std::array<std::string, MaxSkillSlot + 1> SkillStateNameHashes;
    /// The clip event at the end of skill clips.
    static constexpr const char* SkillEndEventName = "OnSkillAnimationEnd";

    Engine::Event<>& OnSkillEnded() override { return _onSkillEnded; }
    bool IsSkillPlaying() const override { return _isSkillPlaying; }
    void Setup(const HeroDefData& data) override;
    void Play(int32_t skillIndex) override;
    void PlayAttack() override;
    void NotifySkillCancelled() override;
    void SetFacing(int32_t direction) override;
    int32_t GetFacing() const override;
    void Clear() override;
    void Idle() override { ResetAllTriggers(); }

    void PlayTrigger(const std::string& triggerName) override;
    void PlayState(const std::string& stateName, float crossFadeSeconds) override;

    /// The given controller's clips replace this animator's clips of the states of the same names.
    void ApplyOverrideController(std::shared_ptr<const Engine::AnimatorController> controller) override;
    void RestoreOriginalController() override;
    /// A new body with its own animator: triggers and skill state start over, the trigger map and facing stay.
    void RebindAnimation(Engine::Ref<Engine::Animator> animator, Engine::Ref<SkillAnimationEndReceiver> endReceiver);

    Engine::Ref<Engine::Node> FacingTarget() const { return _facingTarget; }
    Engine::Event<> OnFacingChanged;
    void SetAttackSpeedMultiplier(float multiplier);
    float AttackSpeedMultiplier() const { return _attackSpeedMultiplier; }
    Engine::Ref<Engine::Animator> Animator() const { return _animator; }
    /// The trigger a skill index plays; empty without one.
    std::string TriggerOf(int32_t skillIndex) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ApplySpeed();
    void TickWatchdog();
    bool IsInSkillState() const;
    void BeginSkill();
    void EndSkillSilently();
    void EndSkill();
    void SetAttackValue();
    void ResetAllTriggers();
    /// Sets a trigger: 0 the attack's, 1 to `MaxSkillSlot` the skill slots'.
    void SetTrigger(int trigger);
    static const std::string& TriggerName(int trigger);
    /// Where the triggers and the attack value sit among the animator's parameters, found again whenever the
    /// animator's controller is another: an attack resets six triggers, sets one and a value, and finding each by
    /// its name was most of what the animation asked of an attack.
    struct ParameterSlots {
        std::shared_ptr<const Engine::AnimatorController> of; // kept, so that a new controller is never taken for it
        bool found = false;
        std::array<int, MaxSkillSlot + 1> triggers {}; // by trigger; -1 for one the controller does not declare
        int attackValue = -1;
    };
    const ParameterSlots& Slots();
    float RightSign() const;
    void HandleClipEvent(const std::string& name);
    void HandleEndReceived();
    void Listen(bool listen);

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<SkillAnimationEndReceiver> _endReceiver;
    Engine::Ref<Engine::Node> _facingTarget;
    bool _initialFacingIsRight = true;
    float _skillTimeoutSeconds = 3;

    Engine::Event<> _onSkillEnded;
    std::map<int32_t, int> _skillToTrigger; // skill index -> trigger, as `SetTrigger` numbers them
    ParameterSlots _slots;
    float _skillElapsed = 0;
    float _lastAppliedSpeed = -1;
    float _attackSpeedMultiplier = 1;
    float _facingInitialSignX = 1;
    bool _isSkillPlaying = false;
    bool _watchdogSawSkillState = false;
};

} // namespace Morvane::Template
