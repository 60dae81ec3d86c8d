#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "game/core/tween/TweenPresets.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class ParticleEmitter;
class Sequence;
namespace UI {
class RectTransform;
}
} // namespace Engine

namespace Morvane::Template {

class SceneEventChannel;

enum class EMoveXDirection { LeftToRight, RightToLeft };
ENUM_NAMES(EMoveXDirection, LeftToRight, RightToLeft)
enum class EMoveYDirection { BottomToTop, TopToBottom };
ENUM_NAMES(EMoveYDirection, BottomToTop, TopToBottom)

/// Slides a UI element in to where it was authored from `_offsetDistance` units away on one axis (0 for X, 1 for
/// Y): when enabled, after a scene transition, or when asked. Direction 0 starts on the negative side.
template <int Axis, typename Direction> class UIMoveTween : public Engine::Component {
public:
    /// Raised after each finished slide.
    Engine::Event<> OnPlayCompleted;

    void Play() { PlayNow({}); }
    void Play(TweenCallback onComplete) { PlayNow(std::move(onComplete)); }
    void Stop();
    void SetDelay(float delay) { _delay = delay; }
    void SetDirection(Direction direction) { _direction = direction; }
    void SetDuration(float duration) { _duration = duration; }
    void SetEase(Engine::Ease ease) { _ease = ease; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

    Engine::Ref<Engine::UI::RectTransform> _target;
    Direction _direction {};
    float _duration = 0.3f;
    float _offsetDistance = 1500;
    Engine::Ease _ease = Engine::Ease::OutSine;
    float _delay = 0;
    bool _playOnEnable = true;
    bool _playOnSceneTransitionEnd = false;
    bool _hidden = true;
    bool _loop = false;

private:
    void PlayWithDelay();
    void PlayNow(TweenCallback onComplete);
    glm::vec2 StartPosition() const;

    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    glm::vec2 _originalPosition {};
    bool _captured = false;
    TweenRef _currentTween;
    TweenRef _delayTween;
};

class MoveXTween final : public UIMoveTween<0, EMoveXDirection> {
public:
    FIELDS(MoveXTween, _target, _direction, _duration, _offsetDistance, _ease, _delay, _playOnEnable,
        _playOnSceneTransitionEnd, _hidden, _loop)
};

class MoveYTween final : public UIMoveTween<1, EMoveYDirection> {
public:
    FIELDS(MoveYTween, _target, _direction, _duration, _offsetDistance, _ease, _delay, _playOnEnable,
        _playOnSceneTransitionEnd, _hidden, _loop)
};

/// Turns its object (or `_target`) to a random angle about z, over a time or the particle effect's duration.
class RandomRotatePlayer final : public Engine::Component {
public:
    FIELDS(RandomRotatePlayer, _target, _minAngle, _maxAngle, _duration, _useParticleDuration, _delay, _clockwise,
        _ease, _useUnscaledTime, _restoreOnEnable, _playOnEnable)

    void Play(TweenCallback onComplete);
    void Stop();
    void SetAngleRange(float min, float max)
    {
        _minAngle = min;
        _maxAngle = max;
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    Engine::Ref<Engine::Node> _target;
    float _minAngle = 0;
    float _maxAngle = 360;
    float _duration = 1;
    bool _useParticleDuration = false;
    float _delay = 0;
    bool _clockwise = true;
    Engine::Ease _ease = Engine::Ease::Linear;
    bool _useUnscaledTime = false;
    bool _restoreOnEnable = true;
    bool _playOnEnable = true;

    glm::vec3 _baseAngles {};
    Engine::Ref<Engine::ParticleEmitter> _particle;
    TweenRef _currentTween;
};

/// Spins a UI element endlessly about z, a turn every `_duration` seconds with `_loopDelay` of rest, on real time.
class UIRotateTween final : public Engine::Component {
public:
    FIELDS(UIRotateTween, _clockwise, _duration, _loopDelay)

protected:
    void OnCreate() override { _initialRotation = GetNode().LocalEulerAngles(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

private:
    void Stop();

    bool _clockwise = true;
    float _duration = 1;
    float _loopDelay = 0;
    glm::vec3 _initialRotation {};
    Engine::Ref<Engine::Sequence> _sequence;
};

} // namespace Morvane::Template
