#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine::UI {
class Image;
class Label;
class Slider;
} // namespace Engine::UI

namespace Morvane::Template {

class LocalizedText;

/// The retake's panel: the stage, its timer with a bar, and the tracked enemy's HP as a bar coloured by how much is
/// left, with "current/max".
class UI_DungeonRetakeInfoView final : public Engine::Component {
public:
    FIELDS(UI_DungeonRetakeInfoView, _hpSlider, _hpFillImage, _hpText, _timerSlider, _timerText, _stageText,
        _fullHpColor, _halfHpColor, _lowHpColor, _criticalHpColor)

    void Setup();
    void UpdateStageText(int32_t stage);
    /// Whole seconds, rounded up; the text changes only when they do.
    void UpdateTimerText(float remaining);
    void UpdateTimerSlider(float remainingTime, float totalTime);
    void UpdateCountdownText(int32_t seconds);
    void UpdateHp(int64_t currentHp, int64_t maxHp);
    /// `percent` as a fraction, 0 to 1.
    void UpdateHpColor(float percent);

protected:
    void OnCreate() override;

private:
    void ShowTime(int32_t seconds);

    Engine::Ref<Engine::UI::Slider> _hpSlider;
    Engine::Ref<Engine::UI::Image> _hpFillImage;
    Engine::Ref<Engine::UI::Label> _hpText;
    Engine::Ref<Engine::UI::Slider> _timerSlider;
    Engine::Ref<Engine::UI::Label> _timerText;
    Engine::Ref<LocalizedText> _stageText;
    Engine::Color _fullHpColor { 0.2f, 0.8f, 0.2f, 1 };
    Engine::Color _halfHpColor { 0.8f, 0.8f, 0.2f, 1 };
    Engine::Color _lowHpColor { 0.8f, 0.4f, 0.2f, 1 };
    Engine::Color _criticalHpColor { 0.8f, 0.2f, 0.2f, 1 };
    int32_t _lastTimerSecond = -1;
};

} // namespace Morvane::Template
