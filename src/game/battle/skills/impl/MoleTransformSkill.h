#pragma once

#include "engine/base/CancellationSource.h"
#include "game/battle/skills/families/PassiveSkillBase.h"

#include <optional>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class EffectEventChannel;
class IAnimationStatePlayer;
class IAnimatorOverrideHost;

/// When the mole is placed it digs in: a dig clip, then after a moment its underground look, and once its level has
/// unlocked the skill, magic stones for its owner. Every equip (bench, rejoin) digs in and grants again. Value 0:
/// magic stones granted.
class MoleTransformSkill final : public PassiveSkillBase {
public:
    FIELDS(MoleTransformSkill, _mode2Controller, _digStateName, _transformDelay)

protected:
    void OnPassiveActivate() override;
    void OnPassiveDeactivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void StartTransform();
    void CompleteTransform();

    std::string _mode2Controller; // an animator controller under content/animations/
    std::string _digStateName = "overclock";
    float _transformDelay = 1.0f; // seconds of game time

    int _rewardMagicStone = 0;
    bool _isTransforming = false;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<IAnimationStatePlayer> _animController;
    Engine::Ref<IAnimatorOverrideHost> _animHost;
    Engine::Ref<Engine::Node> _ownerTransform;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template
