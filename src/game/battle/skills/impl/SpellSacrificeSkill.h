#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/families/IdleSkillStateStore.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/core/effects/EEffectType.h"

#include <glm/vec3.hpp>
#include <optional>

namespace Morvane::Template {

class EffectEventChannel;
class SkillTriggerButtonUIHandler;
class ToastEventChannel;
class UserInGameModel;

/// A button over the hero gives up one copy of a fixed material spell for one sacrifice stack; the stacks feed the
/// hero's flame orbs and lengthen its apotheosis. Values: 0 material spell index, 1 seconds of apotheosis per stack.
class SpellSacrificeSkill final : public PassiveSkillBase {
public:
    FIELDS(SpellSacrificeSkill, _triggerButtonPrefab, _buttonOffset, _sacrificeEffectType)

    static constexpr int32_t ActionSetStack = 0;
    static constexpr const char* NoMaterialToastKey = "toast_sacrifice_spell_none";

    Engine::Event<int> OnStackChanged;

    bool RequiresTarget() const override { return false; }
    int StackCount() const noexcept { return _stackCount; }
    float UltimateDurationBonus() const noexcept { return _durationPerStack * static_cast<float>(_stackCount); }
    int MaterialSpellIndex() const noexcept { return _materialSpellIndex; }

    /// The player's press on the button.
    void HandleTriggerClicked();
    /// The bot's sacrifice: it removes and sells the spell itself.
    void ApplyBotSacrifice(int count = 1);
    void SetUIVisible(bool visible) override;

protected:
    void OnPassiveActivate() override;
    void OnPassiveDeactivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override { }
    void HandleRemoteInteraction(const EventSkillInteractionEvent& interaction) override;

private:
    void HandleUIReady();
    void PlaySacrificeEffect();
    void AnnounceStacks();

    Engine::TemplateRef<> _triggerButtonPrefab;
    glm::vec3 _buttonOffset { 0.0f, -1.0f, 0.0f };
    EEffectType _sacrificeEffectType = EEffectType::None;

    int _materialSpellIndex = 0;
    float _durationPerStack = 0.0f;
    int _stackCount = 0;
    Engine::Ref<UserInGameModel> _userInGameModel;
    std::optional<IdleSkillStateStore> _stateStore;
    Engine::Owned<SkillTriggerButtonUIHandler> _uiHandler;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
};

} // namespace Morvane::Template
