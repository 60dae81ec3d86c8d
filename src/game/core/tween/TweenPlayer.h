#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/tween/TweenPresets.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Node;
namespace UI {
class CanvasGroup;
}
} // namespace Engine

namespace Morvane::Template {

/// The named animations a `TweenPlayer` can play.
enum class ETweenType {
    Bounce,
    Pop,
    Slime,
    Flip,
    PopOpen,
    Fade,
    SlowFade,
    SideMoveToLeft,
    SideMoveToRight,
    FastSlime,
    Breathe,
    Floating,
    SlowFloating,
    SmallPop,
    Rotate,
    TickTock,
    FastBreathe,
    Stamp,
    FastPop,
    ScaleXUp,
    ScaleYUp,
    MiniStamp,
    SmallFloating,
};
ENUM_NAMES(ETweenType, Bounce, Pop, Slime, Flip, PopOpen, Fade, SlowFade, SideMoveToLeft, SideMoveToRight, FastSlime,
    Breathe, Floating, SlowFloating, SmallPop, Rotate, TickTock, FastBreathe, Stamp, FastPop, ScaleXUp, ScaleYUp,
    MiniStamp, SmallFloating)

/// Plays one named animation on its object (or `_target`) without code: when enabled, on its first frame, or when a
/// screen asks, after an optional delay on real time, once or looping. `_hidden` keeps the target at scale 0 until
/// it plays. Its tweens die when it is disabled or destroyed.
class TweenPlayer final : public Engine::Component {
public:
    FIELDS(TweenPlayer, _target, _canvasGroup, _tweenType, _delay, _playOnEnable, _autoPlayOnStart, _hidden, _loop,
        _saveTransform)

    /// Plays now, or after the delay.
    void PlayWithDelay();
    void Play() { PlayTween({}); }
    void Play(TweenCallback onComplete) { PlayTween(std::move(onComplete)); }
    void Stop(bool complete);
    /// Plays a pending delayed request at once and jumps the animation to its end; nothing for a looping player.
    void SkipToEnd();
    void StopAndResetScale();
    void SetDelay(float delay) { _delay = delay; }
    float Delay() const noexcept { return _delay; }
    void SetAutoPlayOnStart(bool value) { _autoPlayOnStart = value; }
    void SetLoop(bool loop) { _loop = loop; }
    const TweenRef& CurrentTween() const { return _currentTween; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct SavedTransform {
        bool isRect = false;
        glm::vec2 anchoredPosition {}, sizeDelta {};
        glm::vec3 localPosition {}, localRotation {}, localScale { 1, 1, 1 };
    };

    void DefaultTarget();
    void SaveTransform();
    void RestoreTransform();
    void PlayTween(TweenCallback onComplete);
    TweenRef StartEntry(Engine::Node* target, TweenCallback onComplete, bool& looped, Engine::LoopType& loopType);

    Engine::Ref<Engine::Node> _target;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    ETweenType _tweenType = ETweenType::Bounce;
    float _delay = 0;
    bool _playOnEnable = true;
    bool _autoPlayOnStart = true;
    bool _hidden = true;
    bool _loop = false;
    bool _saveTransform = false;

    TweenRef _currentTween;
    TweenRef _delayTween;
    bool _playRequested = false;
    bool _transformSaved = false;
    SavedTransform _saved;
};

} // namespace Morvane::Template
