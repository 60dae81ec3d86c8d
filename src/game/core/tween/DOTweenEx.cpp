/*
 * Counts numbers up or down in labels and drives one shader float of a sprite, handing back the
 * running tween. The four text methods differ only in number type and default converter; they
 * share CountText, which tweens a progress and works out the value from it. DoMatValue tweens the
 * value itself and writes it through the sprite's property block.
 */
#include "game/core/tween/DOTweenEx.h"

#include "engine/base/Rounding.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>
#include <type_traits>

namespace Util {

namespace {

// A tween of the progress from 0 to 1, so that 64-bit values are interpolated in double precision.
template <typename T>
Engine::Ref<Engine::Tween> CountText(Engine::UI::Label* label, T initialValue, T finalValue, float duration,
    DOTweenEx::Converter<T> converter, DOTweenEx::Converter<T> plain)
{
    if (!label)
        return {};
    // The closure runs long after this call, so it holds a handle it can test on each update
    // instead of the raw pointer.
    const Engine::Ref<Engine::UI::Label> target(label, label);
    auto write = converter ? std::move(converter) : std::move(plain);
    auto tween = Engine::Tweens::Float(*label, 0, 1, duration, [=](float progress) {
        // The difference is taken in double, so int32 ends such as -2000000000 and 2000000000 do
        // not overflow. Counting from 10 to 20, a progress of 0.25 gives 12.5, which half-even
        // rounding shows as 12.
        const double value
            = static_cast<double>(initialValue) + (static_cast<double>(finalValue) - initialValue) * progress;
        if (target) {
            if constexpr (std::is_integral_v<T>)
                target->SetText(write(Engine::RoundHalfEvenToInt<T>(value)));
            else
                target->SetText(write(static_cast<T>(value)));
        }
    });
    // Binds the tween to the label, so that a kill by label, as in TweenExtensions::DoCountNumber,
    // reaches it.
    tween->SetTarget(*label);
    return tween;
}

} // namespace

Engine::Ref<Engine::Tween> DOTweenEx::DOTextInt(
    Engine::UI::Label* label, int32_t initialValue, int32_t finalValue, float duration, Converter<int32_t> converter)
{
    return CountText<int32_t>(label, initialValue, finalValue, duration, std::move(converter),
        [](int32_t value) { return std::to_string(value); });
}

Engine::Ref<Engine::Tween> DOTweenEx::DOTextLong(
    Engine::UI::Label* label, int64_t initialValue, int64_t finalValue, float duration, Converter<int64_t> converter)
{
    return CountText<int64_t>(label, initialValue, finalValue, duration, std::move(converter),
        [](int64_t value) { return std::to_string(value); });
}

Engine::Ref<Engine::Tween> DOTweenEx::DOTextFloat(
    Engine::UI::Label* label, float initialValue, float finalValue, float duration, Converter<float> converter)
{
    return CountText<float>(label, initialValue, finalValue, duration, std::move(converter),
        [](float value) { return fmt::format("{}", value); });
}

Engine::Ref<Engine::Tween> DOTweenEx::DOTextDouble(
    Engine::UI::Label* label, double initialValue, double finalValue, float duration, Converter<double> converter)
{
    return CountText<double>(label, initialValue, finalValue, duration, std::move(converter),
        [](double value) { return fmt::format("{}", value); });
}

Engine::Ref<Engine::Tween> DOTweenEx::DoMatValue(Engine::SpriteRenderer* renderer, std::string_view propertyName,
    float initialValue, float finalValue, float duration)
{
    if (!renderer)
        return {};
    // Turned into an id here, so the closure does not hold the string_view, whose characters may
    // be gone by a later update.
    const Engine::PropertyId property = Engine::PropertyId::Of(propertyName);
    const Engine::Ref<Engine::SpriteRenderer> target(renderer, renderer);
    const auto set = [target, property](float value) {
        if (!target)
            return;
        Engine::PropertyBlock block;
        // The block is fetched, changed in one property and put back, so the other values in it
        // are handed back as they were.
        target->GetSprite().GetPropertyBlock(block);
        block.SetFloat(property, value);
        target->GetSprite().SetPropertyBlock(block);
    };
    set(initialValue);
    auto tween = Engine::Tweens::Float(*renderer, initialValue, finalValue, duration, set);
    tween->SetTarget(*renderer);
    return tween;
}

} // namespace Util
