#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/buffs/BuffInfo.h"
#include "game/battle/skills/families/IdleSkillStateStore.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/units/common/IUnit.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/EventDispatcher.h"

#include <glm/vec3.hpp>
#include <optional>

struct EventSkillInteractionEvent;

namespace Morvane::Template {

class EffectEventChannel;
class NineTailLiverUIHandler;
class UnitBuffHandler;
class UserInGameModel;
class WaveEventChannel;

/// Grows a nine-tail hero stronger wave by wave: at each new wave the authority rolls a chance to win a stack, and
/// every stack raises the hero's attack. The stack lives in the simulation, so it survives rejoins, evolutions and the
/// bench; only base forms roll, evolved forms keep and show what they carry. Values: 0 attack per stack in percent,
/// 1 chance per wave in percent.
class WaveGrowthSkill final : public PassiveSkillBase, public IBuffSkill, public IUnit {
public:
    FIELDS(WaveGrowthSkill, _growthEffectType, _countUIPrefab, _uiOffset)

    int Stack() const noexcept { return _stack; }
    bool IsGrowthStage() const noexcept { return _isGrowthStage; }
    BuffInfo GetBuffInfo() const override;
    /// A bot's slot wins `waves` stacks at once.
    void ApplyBotWaveGrowth(int waves);

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void HandleWaveStart(const int32_t& stage, const int32_t& wave, const int32_t& maxWave);
    void HandleSkillInteraction(const EventSkillInteractionEvent& e);
    void GainStack(int amount);
    void SyncFromSimulation(bool playEffect);
    void ApplyStackChanged(bool playEffect);

    EEffectType _growthEffectType = EEffectType::None;
    Engine::TemplateRef<> _countUIPrefab;
    glm::vec3 _uiOffset { 0.0f };

    float _growthRatePerStack = 0.0f;
    float _gainChance = 0.0f;
    bool _isGrowthStage = false;
    int _stack = 0;
    int _lastWave = 0;
    bool _subscribedToWaves = false;
    Lockstep::EntityHandle _entityRef;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    Engine::Ref<Engine::Node> _ownerTransform;
    Engine::Owned<NineTailLiverUIHandler> _uiHandler;
    std::optional<IdleSkillStateStore> _stateStore;
    Lockstep::Subscription _interactionSubscription;
};

} // namespace Morvane::Template
