#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Template {

/// A cloud drifting along `_direction` from the loop's start to its end and round again, bobbing gently.
class UI_CloudLoopMover final : public Engine::Component {
public:
    FIELDS(UI_CloudLoopMover, _direction, _speed, _loopStartPosition, _loopEndPosition, _bobAmplitude,
        _snapToStartOnEnable, _useUnscaledTime)

    static constexpr float BOB_CYCLE_SECONDS = 2.4f;

    glm::vec2 LogicalPosition() const noexcept { return _logicalPosition; }
    /// Moves the cloud by `seconds` along its loop and writes where it shows.
    void Advance(float seconds, double clock);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    glm::vec2 _direction { -1, 0 };
    float _speed = 30;
    glm::vec2 _loopStartPosition { 500, 0 };
    glm::vec2 _loopEndPosition { -500, 0 };
    float _bobAmplitude = 6;
    bool _snapToStartOnEnable = false;
    bool _useUnscaledTime = false;

    Engine::Ref<Engine::UI::RectTransform> _rect;
    glm::vec2 _normalizedDirection { 0 };
    glm::vec2 _logicalPosition { 0 };
    float _bobPhaseOffset = 0;
};

} // namespace Morvane::Template
