#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine {
class Tween;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

/// A gained amount, "+{0}" in its colour, that floats up from where it was gained, fades and gives itself back.
class FloatingUI_Currency final : public Engine::Component {
public:
    FIELDS(FloatingUI_Currency, _amountText, _floatHeight, _duration)

    /// Starts the float at `anchorPosition` (world space of the canvas); `onRelease` is called once, at its end.
    void Initialize(glm::vec3 anchorPosition, int64_t amount, Engine::Color color, Callback<void()> onRelease);

protected:
    void OnDisable() override;

private:
    void Release();

    Engine::Ref<Engine::UI::Label> _amountText;
    float _floatHeight = 60; // canvas units
    float _duration = 0.8f; // seconds, unscaled
    Callback<void()> _onRelease;
    Engine::Ref<Engine::Tween> _moveTween;
};

} // namespace Morvane::Template
