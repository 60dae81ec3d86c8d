#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/families/IdleSkillStateStore.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/units/common/IUnit.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace Morvane::Template {

class DragonBallUIHandler;
class IAnimatorOverrideHost;
class MonkeyCloudSkill;
class UnitBuffHandler;

/// The monkey's dragon balls: a strike of its cloud may drop a ball, which flies back to be collected; every ball
/// raises the hero's attack, and enough of them transform it for good, with a larger attack bonus, a longer reach
/// and another look. The authority decides and tells the other clients. Values: 0 drop chance in percent, 1 balls
/// to transform (truncated, below 2 reads as 1), 2 attack bonus once transformed and 3 range bonus (percent), 4 most
/// balls in flight (truncated, below 1: no limit), 5 attack bonus per ball (percent).
class CollectDragonBallSkill final : public PassiveSkillBase, public IUnit {
public:
    FIELDS(CollectDragonBallSkill, _countUIPrefab, _uiOffset, _transformedOverrideController)

    static constexpr int32_t ActionBallCollected = 0;

    bool IsTransformed() const noexcept { return _isTransformed; }
    int BallCount() const noexcept { return _ballCount; }
    int RequiredCount() const noexcept { return _requiredCount; }

    /// A ball reached the hero; on the authority only.
    void NotifyDragonBallCollected();
    /// The bot's collection of `count` balls, each told to the other clients.
    void ApplyBotCollect(int count);

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnPassiveActivate() override;
    void OnPostInitialize() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;
    void HandleRemoteInteraction(const EventSkillInteractionEvent& interaction) override;

private:
    void HandleCloudAttack(const glm::vec3& hitPosition);
    void HandleBallCompleted(int32_t activation);
    void AddBall();
    void RefreshAttackBuff();
    void Transform();
    void SendRangeScaleOnce();
    bool SimulationHoldsTheFormsReach() const;
    void RefreshUI();

    Engine::TemplateRef<> _countUIPrefab;
    glm::vec3 _uiOffset { 0.0f, 1.2f, 0.0f };
    std::string _transformedOverrideController; // an animator controller under content/animations/

    float _spawnChance = 0.0f;
    int _requiredCount = 1;
    float _attackBonusRate = 0.0f;
    float _rangeBonusRate = 0.0f;
    int _maxActiveBalls = 0;
    float _perBallAttackRate = 0.0f;
    int _ballCount = 0;
    bool _isTransformed = false;
    int _activeBallCount = 0;
    int32_t _activation = 0; // tells a ball of an earlier use of this pooled skill from one of this use
    std::optional<IdleSkillStateStore> _stateStore;
    Engine::Ref<MonkeyCloudSkill> _ultimateSkill;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    Engine::Ref<IAnimatorOverrideHost> _overrideHost;
    Engine::Ref<Engine::Node> _ownerTransform;
    Lockstep::EntityHandle _ownerEntity;
    Engine::Owned<DragonBallUIHandler> _uiHandler;
};

} // namespace Morvane::Template
