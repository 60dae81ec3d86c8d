#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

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

    /// A copy from the object pool (key: the template's name) under `parent`, floated from `position` and given back
    /// to the pool at its end; nothing without a pool or template, or when `parent` is gone before the copy comes.
    static Engine::Task<> SpawnAsync(Engine::TemplateRef<FloatingUI_Currency> prefab, Engine::Ref<Engine::Node> parent,
        glm::vec3 position, int64_t amount, Engine::Color color);

protected:
    void OnDisable() override;

private:
    void Release();
    void ReturnToPool();

    Engine::Ref<Engine::UI::Label> _amountText;
    float _floatHeight = 60; // canvas units
    float _duration = 0.8f; // seconds, unscaled
    Callback<void()> _onRelease;
    Engine::Ref<Engine::Tween> _moveTween;
    std::string _poolKey;
};

} // namespace Morvane::Template
