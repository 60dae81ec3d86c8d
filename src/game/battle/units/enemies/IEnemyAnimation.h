#pragma once

#include "engine/base/Event.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Morvane::Template {

/// Plays an enemy's body motions.
class IEnemyAnimation {
public:
    /// Raised when the death motion has played.
    virtual Engine::Event<>& OnDieAnimationComplete() = 0;
    virtual void Setup() = 0;
    virtual void Spawn() = 0;
    virtual void Move() = 0;
    virtual void Attack(int animationIndex) = 0;
    /// `hitDirect` points from the hit to the enemy.
    virtual void Hit(const glm::vec2& hitDirect) = 0;
    virtual void Die() = 0;
    /// Jumps onto `targetPosition` and vanishes, then runs `onComplete`.
    virtual void SelfDestruct(const glm::vec3& targetPosition, std::function<void()> onComplete) = 0;
    /// The body's world position.
    virtual glm::vec3 GetAnchor() const = 0;

protected:
    ~IEnemyAnimation() = default;
};

} // namespace Morvane::Template
