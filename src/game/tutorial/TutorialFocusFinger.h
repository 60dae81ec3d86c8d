#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <optional>

namespace Engine::UI {
class Canvas;
class RectTransform;
} // namespace Engine::UI

namespace Morvane::Template {

/// The tutorial's pointing finger: shown at a window point, it shrinks to `_pulseMinScale` and back every
/// `_pulseDuration` seconds of real time, so it keeps pulsing while the game is frozen.
class TutorialFocusFinger final : public Engine::Component {
public:
    FIELDS(TutorialFocusFinger, _fingerRect, _rootCanvas, _pulseDuration, _pulseMinScale)

    void Show(glm::vec2 screenPosition);
    /// Moves the finger on show to another window point; its pulse goes on.
    void MoveTo(glm::vec2 screenPosition);
    void Hide();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void StopPulse();
    Engine::Task<> Pulse(Engine::CancellationToken token);

    Engine::Ref<Engine::UI::RectTransform> _fingerRect;
    Engine::Ref<Engine::UI::Canvas> _rootCanvas;
    float _pulseDuration = 0.6f; // seconds, real time
    float _pulseMinScale = 0.85f;
    std::optional<Engine::CancellationSource> _animCts;
};

} // namespace Morvane::Template
