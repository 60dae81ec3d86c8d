/*
 * Carries wave progress from the event channel to a bar and a percentage label. The controller
 * subscribes while enabled, draws zero at start and passes each value on unchanged. The view drops
 * repeats, then eases the bar to the new value while the text changes at once.
 */
#include "game/ui/battle/UI_InGameWaveProgressView.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameWaveProgressView);
REGISTER_COMPONENT(UI_InGameWaveProgressController);

namespace {
constexpr float ProgressTweenSeconds = 1.0f;
}

void UI_InGameWaveProgressView::UpdateProgress(float progress)
{
    // The stored value starts as NaN, which equals nothing, so the first call draws even for 0.
    if (progress == _lastProgress)
        return;
    _lastProgress = progress;
    const float percent = progress * 100.0f;
    // Ties go to the even number: 0.125 gives 12.5 and shows 12, while 0.375 gives 37.5 and shows
    // 38.
    const int32_t shown = Engine::RoundHalfEvenToInt(percent);
    if (_progressSlider) {
        // The running tween is ended first; otherwise two of them would write the slider at once
        // when updates arrive within a second.
        Engine::TweenManager::Kill(*_progressSlider);
        Engine::Tweens::Value(*_progressSlider, progress, ProgressTweenSeconds)->SetEase(Engine::Ease::OutSine);
    }
    if (_progressText)
        _progressText->SetParameter(Engine::FormatNumber(shown));
}

void UI_InGameWaveProgressController::OnCreate()
{
    _waveEventChannel = EventHub::Instance()->GetEvent<WaveEventChannel>();
}

void UI_InGameWaveProgressController::OnEnable()
{
    if (_waveEventChannel)
        _waveEventChannel->OnWaveProgressUpdated.Subscribe(
            this, &UI_InGameWaveProgressController::HandleWaveProgressUpdated);
}

void UI_InGameWaveProgressController::OnDisable()
{
    if (_waveEventChannel)
        _waveEventChannel->OnWaveProgressUpdated.Unsubscribe(
            this, &UI_InGameWaveProgressController::HandleWaveProgressUpdated);
}

void UI_InGameWaveProgressController::OnStart()
{
    Setup();
}

void UI_InGameWaveProgressController::Setup()
{
    UpdateProgress(0);
}

void UI_InGameWaveProgressController::UpdateProgress(float progress)
{
    if (_view)
        _view->UpdateProgress(progress);
}

void UI_InGameWaveProgressController::HandleWaveProgressUpdated(const float& progress)
{
    UpdateProgress(progress);
}

} // namespace Morvane::Template
