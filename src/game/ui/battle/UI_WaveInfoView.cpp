/*
 * Draws what its callers push in and keeps just enough state to skip needless work: the last whole
 * second written, the last damage share and a flag that freezes the wave number. The timer and the
 * countdown share one label, so whichever is called last owns its text.
 */
#include "game/ui/battle/UI_WaveInfoView.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_WaveInfoView);

namespace {
constexpr float DealShareTweenSeconds = 0.3f;
constexpr int32_t SecondsPerMinute = 60;
} // namespace

void UI_WaveInfoView::UpdateWaveText(int32_t currentWave)
{
    if (_isInfiniteWave || !_waveText)
        return;
    _waveText->SetParameter(Engine::FormatNumber(currentWave));
}

void UI_WaveInfoView::ShowInfiniteWave()
{
    // Nothing in this class clears the flag, so later wave numbers are ignored.
    _isInfiniteWave = true;
    if (_waveText)
        _waveText->SetLocalizedParameter(INFINITE_WAVE_KEY);
}

void UI_WaveInfoView::WriteTimer(int32_t seconds)
{
    if (_timerText)
        _timerText->SetText(Engine::Format("{0:00}:{1:00}", seconds / SecondsPerMinute, seconds % SecondsPerMinute));
}

void UI_WaveInfoView::UpdateTimerText(float remainingTime)
{
    // Rounding up keeps a started second on screen: 59.2 gives 60 and reads "01:00", and "00:00"
    // appears only once nothing remains.
    const int32_t seconds = Engine::CeilToInt(remainingTime);
    if (seconds == _lastTimerSecond)
        return;
    _lastTimerSecond = seconds;
    WriteTimer(seconds);
}

void UI_WaveInfoView::UpdateCountdownText(int32_t seconds)
{
    // The countdown overwrites the timer's label, so the remembered second is dropped; otherwise a
    // timer resuming at that same second would leave the countdown text standing.
    _lastTimerSecond = -1;
    if (_timerText)
        _timerText->SetText(Engine::Format("{0:00}:{1:00}", 0, seconds));
}

void UI_WaveInfoView::SetTimerVisible(bool visible)
{
    if (_timerText)
        _timerText->GetNode().SetActive(visible);
}

void UI_WaveInfoView::UpdateDifficultyTitle(const std::string& titleKey)
{
    if (_difficultyText)
        _difficultyText->SetKey(titleKey);
}

void UI_WaveInfoView::UpdateDealShare(float myRatio, bool instant)
{
    // The initial NaN equals nothing, so the first ratio always passes this test, even 0.
    if (!_dealShareSlider || myRatio == _lastDealShare)
        return;
    _lastDealShare = myRatio;
    // A tween still running would go on writing its old target over the new value, so it is
    // stopped in both cases.
    Engine::TweenManager::Kill(*_dealShareSlider);
    if (instant)
        _dealShareSlider->SetValue(myRatio);
    else
        Engine::Tweens::Value(*_dealShareSlider, myRatio, DealShareTweenSeconds)->SetEase(Engine::Ease::OutSine);
}

} // namespace Morvane::Template
