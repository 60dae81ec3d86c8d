#pragma once

#include "engine/base/Color.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/IFollowingGauge.h"

namespace Engine::UI {
class Image;
class Slider;
} // namespace Engine::UI

namespace Morvane::Template {

/// A gauge over a unit, filled by the share it shows.
class FollowingUI_Gauge final : public FollowingUIBase, public IFollowingGauge {
public:
    FIELDS(FollowingUI_Gauge, _gaugeSlider, _fillImage, _defaultGaugeColor)

    void SetGauge(float current, float max) override;
    void SetGaugeColor(Engine::Color color) override;
    /// The gauge shows no text: nothing changes.
    void SetGaugeTextVisible(bool visible) override { static_cast<void>(visible); }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::UI::Slider> _gaugeSlider;
    Engine::Ref<Engine::UI::Image> _fillImage;
    Engine::Color _defaultGaugeColor { 0.3f, 0.6f, 0.9f, 1 };
    float _currentValue = 0;
    float _maxValue = 0;
};

} // namespace Morvane::Template
