/*
 * Joins a scene component to the effect interface, so that code which spawns effects can treat
 * every kind alike. A derived class supplies Initialize and PlayEffect, which Setup calls in that
 * order on each use, and calls FinishEffect when its show is over.
 */
#pragma once

#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/core/effects/IEffect.h"

#include <vector>

namespace Engine {
class ParticleEmitter;
}

namespace Morvane::Template {

class EffectEventChannel;

/// The root component of every effect template: its life in the pool, its end, its place.
class EffectController_Base : public Engine::Component, public IEffect {
public:
    EEffectType EffectType() const override { return _effectType; }
    bool UseVisibleSetting() const override { return _useVisibleSetting; }
    int MaxActiveCount() const override { return _maxActiveCount; }
    Engine::Ref<Engine::Node> GetObject() const override { return NodeRef(); }
    void Setup(EEffectType type, const glm::vec3& position) override;
    void SetRotation(const glm::quat& rotation) override;
    void SetScale(const glm::vec3& scale) override;
    void FinishEffect(float delay = 0) override;
    void StopParticles() override;
    void SetParent(const Engine::Ref<Engine::Node>& parent) override;
    void AttachTo(const Engine::Ref<Engine::Node>& parent, const glm::vec3& worldOffset) override;

    int Generation() const { return _generation; }

protected:
    // An override has to call this one, or the effect has no channel to announce its end on and no
    // emitters to stop.
    void OnCreate() override;
    virtual void Initialize(const glm::vec3& position) = 0;
    virtual void PlayEffect() = 0;

    bool _useVisibleSetting = true;
    // EffectManager reads this from the template's prototype before it spawns; 0 or less sets no
    // limit.
    int _maxActiveCount = 3;

private:
    Engine::Task<> DelayDestroyEffectAsync(float delay);
    void RaiseDestroy();

    Engine::Ref<EffectEventChannel> _effectEventChannel;
    EEffectType _effectType = EEffectType::None;
    bool _isFinishing = false;
    std::vector<Engine::Ref<Engine::ParticleEmitter>> _particles;
    int _generation = 0;
};

} // namespace Morvane::Template
