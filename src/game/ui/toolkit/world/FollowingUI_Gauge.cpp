/*
 * Turns a value and its maximum into a slider's fill share and colours the fill, starting from the
 * default colour set at creation.
 */
#include "game/ui/toolkit/world/FollowingUI_Gauge.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_Gauge);

void FollowingUI_Gauge::OnCreate()
{
    FollowingUIBase::OnCreate();
    // An image bound by hand wins; otherwise the slider's own fill is used.
    if (!_fillImage && _gaugeSlider && _gaugeSlider->FillRect())
        _fillImage = _gaugeSlider->FillRect()->GetComponent<Engine::UI::Image>();
    if (_fillImage)
        _fillImage->SetColor(_defaultGaugeColor);
}

void FollowingUI_Gauge::SetGauge(float current, float max)
{
    _currentValue = current;
    _maxValue = max;
    // 150 of 100 fills to 1, and -5 of 100 to 0. A maximum of 0 or less leaves the slider as it
    // was, which also avoids a division by zero.
    if (max > 0 && _gaugeSlider)
        _gaugeSlider->SetValueWithoutNotify(std::clamp(current / max, 0.0f, 1.0f));
}

void FollowingUI_Gauge::SetGaugeColor(Engine::Color color)
{
    if (_fillImage)
        _fillImage->SetColor(color);
}

} // namespace Morvane::Template
