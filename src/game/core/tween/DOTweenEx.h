#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class SpriteRenderer;
class Tween;
namespace UI {
class Label;
}
} // namespace Engine

namespace Util {

/// Numbers counted up in a label, and a drawable's shader float tweened. Each writes on every update of the tween
/// it returns; the tween is bound to its target, so it ends with it. A null target gives no tween.
struct DOTweenEx {
    template <typename T> using Converter = std::function<std::string(T)>;

    /// The default converter of each writes the plain number ("12", "0.5").
    static Engine::Ref<Engine::Tween> DOTextInt(Engine::UI::Label* label, int32_t initialValue, int32_t finalValue,
        float duration, Converter<int32_t> converter = {});
    static Engine::Ref<Engine::Tween> DOTextLong(Engine::UI::Label* label, int64_t initialValue, int64_t finalValue,
        float duration, Converter<int64_t> converter = {});
    static Engine::Ref<Engine::Tween> DOTextFloat(Engine::UI::Label* label, float initialValue, float finalValue,
        float duration, Converter<float> converter = {});
    static Engine::Ref<Engine::Tween> DOTextDouble(Engine::UI::Label* label, double initialValue, double finalValue,
        float duration, Converter<double> converter = {});
    /// Sets the property to `initialValue` at once, then tweens it to `finalValue`.
    static Engine::Ref<Engine::Tween> DoMatValue(Engine::SpriteRenderer* renderer, std::string_view propertyName,
        float initialValue, float finalValue, float duration);
};

} // namespace Util
