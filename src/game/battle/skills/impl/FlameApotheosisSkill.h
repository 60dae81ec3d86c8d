#pragma once

#include "engine/reflect/GlmTypes.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/core/effects/EEffectType.h"
#include "lockstep/EventDispatcher.h"

#include <string>

struct EventSpellElementLockChangedEvent;

namespace Morvane::Template {

class EffectEventChannel;
class IAnimatorOverrideHost;
class SpellSacrificeSkill;

/// The fire hero's ultimate: a spell-element lock for its player's slot in the simulation, fire only, during which
/// fire spells deal more. Every sacrifice stack lengthens it. The hero looks ablaze while any such lock runs.
/// Values: 0 seconds of the lock, 1 fire damage bonus in percent.
class FlameApotheosisSkill final : public ManaSkillBase {
public:
    FIELDS(FlameApotheosisSkill, _apotheosisOverrideController, _triggerEffectType)

    static constexpr int ELEMENT_LOCK_SLOT_COUNT = 4;

    bool RequiresTarget() const override { return false; }
    /// The bot's ultimate, without the mana gauge.
    void TriggerBotUltimate() { SendElementLockCommand(); }

protected:
    void OnManaActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override { SendElementLockCommand(); }
    void OnDeactivate() override;

private:
    void SendElementLockCommand();
    float GetSacrificeDurationBonus();
    bool IsLockActiveInSimulation() const;
    void HandleLockChanged(const EventSpellElementLockChangedEvent& e);
    void ApplyOverride();

    std::string _apotheosisOverrideController; // an animator controller under content/animations/
    EEffectType _triggerEffectType = EEffectType::Effect_Skill_Pyros_Upgrade;
    float _baseDuration = 0.0f;
    float _fireDamageBonusRate = 0.0f;
    Engine::Ref<IAnimatorOverrideHost> _animHost;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<SpellSacrificeSkill> _sacrificeSkill;
    Lockstep::Subscription _lockSubscription;
};

} // namespace Morvane::Template
