#pragma once

#include "engine/base/Ref.h"
#include "game/core/effects/EEffectType.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// A spawned visual effect. It ends itself (particles stopped, clips run, or a delay over) and goes back to the
/// pool; keep it only to attach, turn, scale or end it early.
class IEffect {
public:
    virtual EEffectType EffectType() const = 0;
    /// Whether the player's show-effects setting can hide it.
    virtual bool UseVisibleSetting() const = 0;
    /// The cap on live copies of this effect; 0 or less is none.
    virtual int MaxActiveCount() const = 0;
    virtual Engine::Ref<Engine::Node> GetObject() const = 0;
    /// Starts a fresh life: a delayed end left over from an earlier one does nothing.
    virtual void Setup(EEffectType type, const glm::vec3& position) = 0;
    virtual void SetRotation(const glm::quat& rotation) = 0;
    virtual void SetScale(const glm::vec3& scale) = 0;
    /// Ends it now, or after `delay` seconds of game time.
    virtual void FinishEffect(float delay = 0) = 0;
    virtual void StopParticles() = 0;
    /// Re-parents, keeping the world position.
    virtual void SetParent(const Engine::Ref<Engine::Node>& parent) = 0;
    /// Re-parents and places it at the parent's position plus `worldOffset`.
    virtual void AttachTo(const Engine::Ref<Engine::Node>& parent, const glm::vec3& worldOffset) = 0;

protected:
    ~IEffect() = default;
};

} // namespace Morvane::Template
