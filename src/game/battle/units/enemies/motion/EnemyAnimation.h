#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/units/common/IAnimation.h"
#include "game/battle/units/enemies/IEnemyAnimation.h"

namespace Engine {
class SpriteRenderer;
class Tween;
} // namespace Engine

namespace Morvane::Template {

class EnemyAnimationReceiver;
class EffectEventChannel;

/// An enemy's tweened spawn drop, attack punch, hit sway and death hand-over. One motion at a time is current;
/// the hit sway runs beside it.
class EnemyAnimation final : public Engine::Component, public IEnemyAnimation, public IAnimation {
public:
    FIELDS(EnemyAnimation, _anchor, _shadow, _animationReceiver)

    Engine::Event<>& OnDieAnimationComplete() override { return _onDieAnimationComplete; }
    void Setup() override;
    void Spawn() override;
    void Move() override;
    /// The same as `Move`: the body stands at rest.
    void Idle() override;
    void Attack(int animationIndex) override;
    void Hit(const glm::vec2& hitDirect) override;
    void Die() override;
    void SelfDestruct(const glm::vec3& targetPosition, std::function<void()> onComplete) override;
    glm::vec3 GetAnchor() const override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Node& Target() const;
    void KillCurrentTween(bool complete);
    void HandleDieEventReceive() { _onDieAnimationComplete.Raise(); }
    void SpawnEffect();

    Engine::Event<> _onDieAnimationComplete;
    Engine::Ref<Engine::Node> _anchor;
    Engine::Ref<Engine::SpriteRenderer> _shadow;
    Engine::Ref<EnemyAnimationReceiver> _animationReceiver;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<Engine::Tween> _currentTween;
    glm::vec2 _cachedHitDirect { 0, 0 };
    glm::vec3 _cachedPosition { 0, 0, 0 };
};

} // namespace Morvane::Template
