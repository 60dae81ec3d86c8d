/*
 * Turns taps on the captain into motions and keeps one of two states, standing or flying. An
 * accepted tap plays a motion or, at the threshold, switches the state; either way it starts a
 * cancellable delay during which `_isMotionPlaying` turns further taps away. Popup closings and
 * applied skins return the model to the state's resting motion. The state and the tap count
 * outlive disabling, while the delay and the subscriptions do not.
 */
#include "game/ui/lobby/captain/UI_CaptainPreviewAnimationToggle.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/ui/lobby/captain/ILobbyCaptainPreviewService.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_CaptainPreviewAnimationToggle);

void UI_CaptainPreviewAnimationToggle::OnCreate()
{
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
}

void UI_CaptainPreviewAnimationToggle::OnEnable()
{
    // Without this reset, a lock cut short by disabling would block every later tap.
    _isMotionPlaying = false;
    if (_effectTransform)
        _effectTransform->SetActive(false);
    if (_button) {
        // Unsubscribing first keeps a single subscription, so that one click is not counted twice.
        _button->Clicked().Unsubscribe(this, &UI_CaptainPreviewAnimationToggle::HandleButtonClick);
        _button->Clicked().Subscribe(this, &UI_CaptainPreviewAnimationToggle::HandleButtonClick);
    }
    if (_popupEventChannel) {
        _popupEventChannel->OnPopupClose.Subscribe(this, &UI_CaptainPreviewAnimationToggle::HandlePopupClosed);
        _popupEventChannel->OnRecentPopupClose.Subscribe(
            this, &UI_CaptainPreviewAnimationToggle::RestoreCachedStateMotion);
        _popupEventChannel->OnAllPopupClose.Subscribe(
            this, &UI_CaptainPreviewAnimationToggle::RestoreCachedStateMotion);
    }
    if (const Engine::Ref<ILobbyCaptainPreviewService> service = ResolveService())
        service->ShowEquippedSkin();
}

void UI_CaptainPreviewAnimationToggle::OnDisable()
{
    CancelLock();
    if (_button)
        _button->Clicked().Unsubscribe(this, &UI_CaptainPreviewAnimationToggle::HandleButtonClick);
    if (_popupEventChannel) {
        _popupEventChannel->OnPopupClose.Unsubscribe(this, &UI_CaptainPreviewAnimationToggle::HandlePopupClosed);
        _popupEventChannel->OnRecentPopupClose.Unsubscribe(
            this, &UI_CaptainPreviewAnimationToggle::RestoreCachedStateMotion);
        _popupEventChannel->OnAllPopupClose.Unsubscribe(
            this, &UI_CaptainPreviewAnimationToggle::RestoreCachedStateMotion);
    }
    if (_previewService && _skinAppliedSubscribed)
        _previewService->OnSkinApplied().Unsubscribe(this, &UI_CaptainPreviewAnimationToggle::HandleSkinApplied);
    _skinAppliedSubscribed = false;
}

// Looks the service up on first need and again on later calls while it is not found, and
// subscribes to its skin event once. The active check keeps a call made while disabled from adding
// a subscription after OnDisable has done its removal.
Engine::Ref<ILobbyCaptainPreviewService> UI_CaptainPreviewAnimationToggle::ResolveService()
{
    if (!_previewService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _previewService = locator->Get<ILobbyCaptainPreviewService>();
    if (_previewService && !_skinAppliedSubscribed && IsActiveAndEnabled()) {
        _previewService->OnSkinApplied().Subscribe(this, &UI_CaptainPreviewAnimationToggle::HandleSkinApplied);
        _skinAppliedSubscribed = true;
    }
    return _previewService;
}

void UI_CaptainPreviewAnimationToggle::HandleButtonClick()
{
    if (_isMotionPlaying || !ResolveService())
        return;
    // With a threshold of 10, taps 1 to 9 play a motion; the tenth brings the count to 10, sets it
    // back to 0 and toggles. Taps during a lock have returned above and are not counted.
    if (++_pressCount < _pressThreshold) {
        if (_isSecondActive)
            PlayEasterEggMotion();
        else
            PlayCurrentStateMotion();
        return;
    }
    _pressCount = 0;
    Toggle();
}

void UI_CaptainPreviewAnimationToggle::Toggle()
{
    _isSecondActive = !_isSecondActive;
    if (_effectTransform) {
        // Off and then on, so that an effect still active from the last switch is activated anew.
        _effectTransform->SetActive(false);
        _effectTransform->SetActive(true);
    }
    if (!_isSecondActive)
        _previewService->PlayIdle();
    PlayCurrentStateMotion();
    OnToggled.Raise(_isSecondActive);
}

// Needs `_previewService` resolved, which HandleButtonClick ensures. The flying branch is reached
// only through Toggle, as other taps while flying play the easter egg.
void UI_CaptainPreviewAnimationToggle::PlayCurrentStateMotion()
{
    if (_isSecondActive) {
        _previewService->PlayFly();
        StartLock(_secondMotionDuration, false);
    } else {
        _previewService->PlayBasicAttack();
        StartLock(_firstMotionDuration, false);
    }
}

void UI_CaptainPreviewAnimationToggle::PlayEasterEggMotion()
{
    _previewService->PlayEasterEgg();
    const float length = _previewService->EasterEggLength();
    // A skin without an easter-egg clip reports 0; the lock then lasts `_secondMotionDuration`,
    // 0.3 seconds by default.
    StartLock(length > 0 ? length : _secondMotionDuration, true);
}

void UI_CaptainPreviewAnimationToggle::StartLock(float seconds, bool flyAfter)
{
    // The earlier wait is cancelled first so that it cannot clear the flag while the new motion
    // plays.
    CancelLock();
    _motionCts = Engine::CancellationSource::Linked({ DestroyToken() });
    LockAsync(seconds, flyAfter, _motionCts->Token()).Forget();
}

void UI_CaptainPreviewAnimationToggle::CancelLock()
{
    if (_motionCts)
        _motionCts->Cancel();
    _motionCts.reset();
}

Engine::Task<> UI_CaptainPreviewAnimationToggle::LockAsync(
    float seconds, bool flyAfter, Engine::CancellationToken token)
{
    _isMotionPlaying = true;
    if (!co_await Engine::DelayUnscaled(seconds, token).SuppressCancellation())
        co_return; // the flag stays set; enabling clears it
    _isMotionPlaying = false;
    if (flyAfter && _isSecondActive && _previewService)
        _previewService->PlayFly();
}

// While a popup is open the model is left alone, since the popup may be staging its own motion;
// closing it restores the resting one.
void UI_CaptainPreviewAnimationToggle::HandleSkinApplied()
{
    if (ActivePopupRegistry::Active().empty())
        RestoreCachedStateMotion();
}

void UI_CaptainPreviewAnimationToggle::HandlePopupClosed(const EPopupType&)
{
    RestoreCachedStateMotion();
}

void UI_CaptainPreviewAnimationToggle::RestoreCachedStateMotion()
{
    if (!ResolveService())
        return;
    if (_isSecondActive)
        _previewService->PlayFly();
    else
        _previewService->PlayIdle();
}

} // namespace Morvane::Template
