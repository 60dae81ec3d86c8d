/*
 * Keeps a number between two bounds and shows it through the anchors of a fill and a handle. The
 * setters and pointer input meet in Set, which limits the value, updates the anchors and then
 * raises the event if the value changed. A press or drag first passes through SetFromPointer,
 * which turns a screen point into a fraction of the track, and SetNormalizedValue turns that
 * fraction into a value.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

REGISTER_COMPONENT(Slider);
[[maybe_unused]] static const bool sliderCompanions = ComponentRegistry::AddCompanion("Slider", "RectTransform");

int Slider::Axis() const
{
    return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const
{
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

float Slider::NormalizedValue() const
{
    // Equal bounds would divide by zero, so they give 0. Bounds in descending order still work:
    // from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
    return _maxValue == _minValue ? 0 : std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(_minValue + (_maxValue - _minValue) * value);
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

void Slider::Set(float value, bool notify)
{
    const float low = std::min(_minValue, _maxValue), high = std::max(_minValue, _maxValue);
    // std::clamp hands a NaN back, and NaN is unequal even to itself, so it is replaced by the low
    // bound before the comparison below.
    value = std::isnan(value) ? low : std::clamp(value, low, high);
    if (_wholeNumbers)
        value = std::round(value);
    const bool changed = value != _value;
    _value = value;
    UpdateVisuals();
    if (changed && notify)
        _valueChanged.Raise(_value);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Passes the stored value through the limits and draws it, without raising an event.
    Set(_value, false);
}

// Anchors that stay as they are take no layout: a bar set to the value it shows costs nothing. A fill or handle that
// nothing else arranges is resized at once rather than by a layout pass.
void Slider::UpdateVisuals()
{
    if (IsDestroyed())
        return;
    const float n = NormalizedValue();
    const int axis = Axis();
    const auto place = [](RectTransform& rect, glm::vec2 min, glm::vec2 max) {
        if (min != rect.AnchorMin() || max != rect.AnchorMax())
            rect.SetAnchorsNow(min, max);
    };
    if (RectTransform* fill = _fillRect.TryGet()) {
        glm::vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // Only the slider's own axis changes. At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        min[axis] = Reversed() ? 1 - n : 0;
        max[axis] = Reversed() ? 1 : n;
        place(*fill, min, max);
    }
    if (RectTransform* handle = Handle()) {
        glm::vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = Reversed() ? 1 - n : n;
        place(*handle, min, max);
    }
}

RectTransform* Slider::Handle()
{
    if (!_handleSought) {
        // Set before the search, so a slider without a handle also searches only once.
        _handleSought = true;
        const Ref<Node> node = GetNode().FindInChildren([](const Node& child) { return child.Name() == "Handle"; });
        _handle = node ? node->GetComponent<RectTransform>() : Ref<RectTransform>();
    }
    return _handle.TryGet();
}

void Slider::SetFromPointer(glm::vec2 screen)
{
    if (!IsInteractable())
        return;
    const RectTransform* area = nullptr;
    // The fill's anchors are fractions of its parent, so the pointer is measured against that
    // parent. Without one, the slider's own rectangle serves.
    if (RectTransform* fill = _fillRect.TryGet())
        if (const Ref<Node> parent = fill->GetNode().Parent())
            area = parent->GetComponent<RectTransform>().TryGet();
    if (!area)
        area = GetNode().GetComponent<RectTransform>().TryGet();
    if (!area)
        return;
    const auto local = area->ScreenToLocal(screen);
    if (!local)
        return;
    const Rect rect = area->GetRect();
    const int axis = Axis();
    const float start = axis == 0 ? rect.Left() : rect.Bottom();
    const float size = axis == 0 ? rect.width : rect.height;
    if (size <= 0)
        return;
    // With a start of -100 and a size of 200, a local 50 gives 0.75, or 0.25 when reversed. Beyond
    // either end the fraction stays at 0 or 1.
    float n = std::clamp(((*local)[axis] - start) / size, 0.0f, 1.0f);
    if (Reversed())
        n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event)
{
    SetFromPointer(event.position);
}

} // namespace Engine::UI
