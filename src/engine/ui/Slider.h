#pragma once

#include "engine/ui/Selectable.h"

#include <glm/vec2.hpp>

namespace Engine::UI {

class RectTransform;

/// Which way a slider's value grows. A plain enumeration.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

/// A value between `minValue` and `maxValue`, shown by stretching `fillRect` (its anchors) across its parent and by
/// moving a descendant named "Handle"; dragging or pressing sets it. `SetValue` raises `ValueChanged` also when code
/// sets it; `SetValueWithoutNotify` does not. Unsafe: main thread only.
class Slider final : public Selectable, public IDragHandler {
public:
    FIELDS(Slider, _direction, _minValue, _maxValue, _wholeNumbers, _value, _fillRect)

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Event<float>& ValueChanged() { return _valueChanged; }
    /// The rectangle stretched to show the value.
    const Ref<RectTransform>& FillRect() const { return _fillRect; }
    /// Asks memory for what setting the value reads of the slider itself, ahead of a walk over many sliders.
    void FetchAhead() const noexcept
    {
        __builtin_prefetch(&_minValue);
        __builtin_prefetch(&_fillRect);
    }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    /// The child named "Handle", looked up once.
    RectTransform* Handle();
    void SetFromPointer(glm::vec2 screen);
    int Axis() const;
    bool Reversed() const;

    SliderDirection _direction = SliderDirection::LeftToRight;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handle;
    bool _handleSought = false;
    Event<float> _valueChanged;
};

} // namespace Engine::UI
