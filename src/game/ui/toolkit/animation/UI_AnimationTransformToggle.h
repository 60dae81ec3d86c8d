#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace Morvane::Template {

/// A tappable decoration with two states (a lamp on and off, a sleeping and a waking critter). Each tap plays the
/// current state's touch animation; the `_pressThreshold`-th tap switches the state, replays the effect and raises
/// `OnToggled` (true: the second state).
class UI_AnimationTransformToggle final : public Engine::Component {
public:
    FIELDS(UI_AnimationTransformToggle, _button, _firstAnimationTransform, _secondAnimationTransform, _effectTransform,
        _firstTouchAnimationTransform, _secondTouchAnimationTransform, _pressThreshold, _firstTouchAnimationDuration,
        _secondTouchAnimationDuration)

    Engine::Event<bool> OnToggled;

    bool IsSecondActive() const noexcept { return _isSecondActive; }
    bool IsTouchAnimationPlaying() const noexcept { return _isTouchAnimPlaying; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();
    void Toggle();
    void ShowState();
    Engine::Task<> PlayTouchAnimationAsync(
        Engine::Ref<Engine::Node> touch, float duration, Engine::CancellationToken token);

    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<Engine::Node> _firstAnimationTransform;
    Engine::Ref<Engine::Node> _secondAnimationTransform;
    Engine::Ref<Engine::Node> _effectTransform;
    Engine::Ref<Engine::Node> _firstTouchAnimationTransform;
    Engine::Ref<Engine::Node> _secondTouchAnimationTransform;
    int _pressThreshold = 1;
    float _firstTouchAnimationDuration = 0.3f;
    float _secondTouchAnimationDuration = 0.3f;

    int _pressCount = 0;
    bool _isSecondActive = false;
    bool _isTouchAnimPlaying = false;
    std::unique_ptr<Engine::CancellationSource> _touchAnimCts;
};

} // namespace Morvane::Template
