#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Template {

/// A pointing finger that pushes out along `_moveDirection` and back once a cycle, after an optional delay during
/// which it is hidden. Runs on real time by default, so it also points while the game is paused.
class UI_FingerGuideMover final : public Engine::Component {
public:
    FIELDS(UI_FingerGuideMover, _playOnEnable, _startDelay, _moveDirection, _moveDistance, _cycleDuration,
        _useUnscaledTime)

    void Play();
    void Stop();
    bool IsPlaying() const noexcept { return _isPlaying; }
    /// Runs the guide by `seconds`.
    void Advance(float seconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ShowImage(bool shown);
    void MoveTo(glm::vec2 position);

    bool _playOnEnable = true;
    float _startDelay = 0;
    glm::vec2 _moveDirection { -0.5f, 0.866f };
    float _moveDistance = 40;
    float _cycleDuration = 1;
    bool _useUnscaledTime = true;

    Engine::Ref<Engine::UI::RectTransform> _rect;
    Engine::Ref<Engine::UI::Graphic> _graphic;
    glm::vec2 _basePosition { 0 };
    glm::vec2 _moveOffset { 0 };
    float _delayTimer = 0;
    bool _isDelaying = false;
    float _elapsedTime = 0;
    bool _isPlaying = false;
};

} // namespace Morvane::Template
