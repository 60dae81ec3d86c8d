#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <optional>

namespace Morvane::Template {

/// Hold to repeat: while the pointer is held on it, `OnLongPress` is raised at once and then every interval of
/// scaled game time, the interval shrinking by `_accelerationRate` after every repeat down to `_minInterval` when
/// `_useAcceleration` is set. A press ends on release, exit, disable, destruction or `StopPress`. Main thread only.
class LongPressButton final : public Engine::Component,
                              public Engine::UI::IPointerDownHandler,
                              public Engine::UI::IPointerUpHandler,
                              public Engine::UI::IPointerExitHandler {
public:
    FIELDS(LongPressButton, _initialPressInterval, _useAcceleration, _minInterval, _accelerationRate)

    Engine::Event<> OnLongPress;

    void OnPointerDown(const Engine::UI::PointerEvent& event) override;
    void OnPointerUp(const Engine::UI::PointerEvent& event) override;
    void OnPointerExit(const Engine::UI::PointerEvent& event) override;
    /// Ends a press as a release would.
    void StopPress();

    bool IsPressed() const { return _isPressed; }
    void SetTiming(float initialInterval, bool useAcceleration, float minInterval, float accelerationRate);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> RepeatLoop(Engine::CancellationToken token);

    float _initialPressInterval = 0.5f; // seconds
    bool _useAcceleration = false;
    float _minInterval = 0.05f; // seconds
    float _accelerationRate = 0.05f; // seconds taken off per repeat
    bool _isPressed = false;
    std::optional<Engine::CancellationSource> _pressCts;
};

} // namespace Morvane::Template
