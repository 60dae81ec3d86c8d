#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/OnceAfterDelivery.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/impl/SpellWeightTable.h"
#include "game/core/sound/ESoundType.h"
#include "lockstep/EventDispatcher.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

struct EventLockedSpellGrantedEvent;

namespace Morvane::Template {

class EffectEventChannel;
class HeroController;
class IHeroSkillCostService;
class ISoundService;
class IronManTransformUIHandler;
class SpecData_Spell;

/// A hand-fired ultimate: when the cooldown is ready, a paid tap on the button over the hero draws a spell from the
/// weighted table (never the one it grants now) and has the simulation grant the player locked copies of it, bound
/// to this hero. Every client restarts the cooldown and plays the cast on the grant. Values: 0 locked copies,
/// 1 magic-stone price.
class LockedSpellGrantUltimateSkill final : public CooldownSkillBase {
public:
    FIELDS(LockedSpellGrantUltimateSkill, _spellWeightTable, _buttonUIPrefab, _buttonOffset, _effectDelay,
        _grantEffectType, _grantSoundType)

    void SetUIVisible(bool visible) override;
    void HandleButtonClicked();
    bool CanCast() const;
    /// The spell the hero grants now, from the verified frame; 0 without one.
    int ReadCurrentTarget() const;
    bool IsPending() const noexcept { return _isPending; }

protected:
    bool IsManualTrigger() const override { return true; }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override { }
    void OnCooldownActivate() override;
    void OnCooldownDeactivate() override;
    void OnCooldownReady() override { RefreshUI(); }
    void OnCooldownReset() override { RefreshUI(); }

private:
    void RefreshUI();
    void HandleMagicStoneChanged()
    {
        _balanceRefresh.Request<LockedSpellGrantUltimateSkill, &LockedSpellGrantUltimateSkill::RefreshUI>(*this);
    }
    bool CanAfford() const;
    void HandleGrantRejected();
    void HandleLockedSpellGranted(const EventLockedSpellGrantedEvent& e);
    void PlayGrantEffect();
    Engine::Task<> PlayGrantEffectAfterAsync(Engine::CancellationToken token);

    SpellWeightTable _spellWeightTable;
    Engine::TemplateRef<> _buttonUIPrefab;
    glm::vec3 _buttonOffset { 0.0f, -1.0f, 0.0f };
    float _effectDelay = 0.0f; // seconds of game time
    EEffectType _grantEffectType = EEffectType::None;
    ESoundType _grantSoundType = ESoundType::None;

    int _grantAmount = 0;
    int _magicStoneCost = 0;
    bool _isUserOwned = false;
    bool _isPending = false;
    bool _isAnimPlayedByClick = false;
    Engine::Ref<IHeroSkillCostService> _costService;
    OnceAfterDelivery _balanceRefresh;
    std::shared_ptr<const SpecData_Spell> _specSpell;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<ISoundService> _soundService;
    Engine::Owned<IronManTransformUIHandler> _uiHandler;
    Engine::Ref<HeroController> _heroController;
    std::optional<Engine::CancellationSource> _effectCts;
    Lockstep::Subscription _grantSubscription;
};

} // namespace Morvane::Template
