/*
 * Turns the values it is given into texts, bar positions and a colour, and skips a widget that is
 * not assigned. Setup puts the panel in its starting state, with full bars and no HP figures, and
 * later calls change one part each. The timer and the countdown write to the same label, so both
 * touch the last shown second.
 */
#include "game/ui/battle/UI_DungeonRetakeInfoView.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_DungeonRetakeInfoView);

void UI_DungeonRetakeInfoView::OnCreate()
{
    if (!_hpFillImage && _hpSlider && _hpSlider->FillRect())
        _hpFillImage = _hpSlider->FillRect()->GetNode().GetComponent<Engine::UI::Image>();
}

void UI_DungeonRetakeInfoView::Setup()
{
    if (_hpSlider)
        _hpSlider->SetValueWithoutNotify(1);
    UpdateHpColor(1);
    if (_hpText)
        _hpText->SetText("-");
    if (_timerSlider)
        _timerSlider->SetValueWithoutNotify(1);
    _lastTimerSecond = -1;
    ShowTime(0);
    UpdateStageText(1);
}

void UI_DungeonRetakeInfoView::UpdateStageText(int32_t stage)
{
    if (_stageText)
        _stageText->SetParameter(std::to_string(stage));
}

void UI_DungeonRetakeInfoView::ShowTime(int32_t seconds)
{
    if (_timerText)
        _timerText->SetText(Engine::Format("{0:00}:{1:00}", seconds / 60, seconds % 60));
}

void UI_DungeonRetakeInfoView::UpdateTimerText(float remaining)
{
    // With 59.9 seconds left the label shows 01:00, and at 59.2 nothing is written because both
    // round up to 60.
    const int32_t seconds = Engine::CeilToInt(remaining);
    if (seconds == _lastTimerSecond)
        return;
    _lastTimerSecond = seconds;
    ShowTime(seconds);
}

void UI_DungeonRetakeInfoView::UpdateTimerSlider(float remainingTime, float totalTime)
{
    if (_timerSlider)
        _timerSlider->SetValueWithoutNotify(totalTime <= 0 ? 0.0f : remainingTime / totalTime);
}

void UI_DungeonRetakeInfoView::UpdateCountdownText(int32_t seconds)
{
    // The countdown overwrites the timer's text, so the remembered second is dropped and the next
    // timer update writes again even if its value is unchanged.
    _lastTimerSecond = -1;
    if (_timerText)
        _timerText->SetText(Engine::Format("{0:00}:{1:00}", 0, seconds));
}

void UI_DungeonRetakeInfoView::UpdateHp(int64_t currentHp, int64_t maxHp)
{
    // No maximum counts as empty, which also avoids dividing by zero; 300 of 1000 gives 0.3 and so
    // the low colour.
    const float ratio = maxHp < 1 ? 0.0f : float(currentHp) / float(maxHp);
    if (_hpSlider)
        _hpSlider->SetValueWithoutNotify(ratio);
    UpdateHpColor(ratio);
    if (_hpText)
        _hpText->SetText(Engine::Format("{0}/{1}", currentHp, maxHp));
}

void UI_DungeonRetakeInfoView::UpdateHpColor(float percent)
{
    if (!_hpFillImage)
        return;
    _hpFillImage->SetColor(percent >= 0.66f ? _fullHpColor
            : percent >= 0.33f              ? _halfHpColor
            : percent >= 0.15f              ? _lowHpColor
                                            : _criticalHpColor);
}

} // namespace Morvane::Template
