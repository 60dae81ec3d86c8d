#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Node;
class Tween;
} // namespace Engine

namespace Morvane::Template {

class EffectEventChannel;

/// A map decoration with two looks: look A sways now and then; a touch swaps it for look B with a puff and a little
/// jump, after which B wobbles like jelly. Touching B replays the jump.
class TypeSwapOnTouch final : public Engine::Component {
    FIELDS(TypeSwapOnTouch, _typeAObject, _typeBObject, _animTarget, _punchDuration, _punchAngle, _interPunchGap,
        _idleDelay, _punchCount, _swapEffectType, _entranceDuration, _jumpHeight, _stretchScale, _squashScale)

public:
    /// Back to look A at rest, its idle sway restarted.
    void ResetState();
    void HandlePress(glm::vec2 screen);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void KillTween();
    void RestoreTransform();
    void StartIdleA();
    void PlayEntrance();
    void StartIdleB();

    Engine::Ref<Engine::Node> _typeAObject;
    Engine::Ref<Engine::Node> _typeBObject;
    Engine::Ref<Engine::Node> _animTarget;
    float _punchDuration = 0.3f;
    float _punchAngle = 10.0f; // degrees
    float _interPunchGap = 0.05f;
    float _idleDelay = 1.5f;
    int _punchCount = 2;
    EEffectType _swapEffectType = EEffectType::None;
    float _entranceDuration = 0.6f;
    float _jumpHeight = 0.5f;
    glm::vec2 _stretchScale { 0.7f, 1.3f };
    glm::vec2 _squashScale { 1.3f, 0.7f };
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<Engine::Tween> _activeTween;
    bool _isTypeA = true;
    bool _isTransitioning = false;
    glm::vec3 _initLocalPos { 0, 0, 0 };
    glm::vec3 _initLocalScale { 1, 1, 1 };
};

} // namespace Morvane::Template
