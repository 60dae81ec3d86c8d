/*
 * Lets a scene object ask the sound service for a sound, on enabling or on a button click. Both
 * lead to PlaySoundAsync, which settles the arguments, waits out the delay and passes the request
 * on. One cancellation source covers the wait, and a handle with its play id marks the effect that
 * Stop or a new request may cut off.
 */
#include "game/core/sound/SoundPlayer.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/sound/SoundSource.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SoundPlayer);

void SoundPlayer::OnCreate()
{
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    if (_isButton)
        _soundButton = GetComponent<Engine::UI::Button>();
}

void SoundPlayer::OnEnable()
{
    // In button mode _playOnEnable has no effect.
    if (_isButton) {
        if (_soundButton)
            _soundButton->Clicked().Subscribe(this, &SoundPlayer::HandleButtonClicked);
    } else if (_playOnEnable) {
        PlaySoundAsync().Forget();
    }
}

void SoundPlayer::OnDisable()
{
    // Music and ordinary one-shots leave no handle, so they play on after the object is disabled.
    Stop();
    if (_isButton && _soundButton)
        _soundButton->Clicked().Unsubscribe(this, &SoundPlayer::HandleButtonClicked);
}

void SoundPlayer::OnDestroy()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void SoundPlayer::HandleButtonClicked()
{
    PlaySoundAsync().Forget();
}

Engine::Task<> SoundPlayer::PlaySoundAsync()
{
    return PlaySoundAsync(Overrides {});
}

void SoundPlayer::StopHeld()
{
    // A finished one-shot's source goes back to the service's pool and may be playing another sound by now: stop
    // it only while it still plays the start this player holds.
    if (_sfxHandle && _soundService && _sfxHandle->PlayId() == _sfxHandlePlayId)
        _soundService->StopLoop(_sfxHandle);
    _sfxHandle = {};
}

Engine::Task<> SoundPlayer::PlaySoundAsync(Overrides overrides)
{
    if (!_soundService)
        co_return;
    // Cancelled before being replaced, so an earlier request still in its delay gives up.
    if (_cts)
        _cts->Cancel();
    _cts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    const Engine::CancellationToken token = _cts->Token();
    StopHeld();

    const ESoundType soundType = overrides.soundType.value_or(_soundType);
    const bool isSFX = overrides.isSFX.value_or(_isSFX);
    const bool loop = overrides.loop.value_or(_loop);
    const bool fade = overrides.fade.value_or(_fade);
    const float volumeScale = overrides.volumeScale.value_or(_volumeScale);
    const float pitch = overrides.pitch.value_or(_pitch);
    const float pitchRandomness = overrides.pitchRandomness.value_or(_pitchRandomness);
    const float delay = overrides.delay.value_or(_delay);

    if (delay > 0) {
        // Cuts the delay to whole milliseconds: 0.2567 s becomes 0.256 s. A false result means the
        // wait was cancelled, and nothing plays.
        if (!co_await Engine::Delay(static_cast<int>(delay * 1000) / 1000.0, token).SuppressCancellation())
            co_return;
    }
    // Only effects that may need stopping take the handle route; _stopOneShot has no override.
    if ((loop || _stopOneShot) && isSFX) {
        const Engine::Ref<SoundSource> handle
            = co_await _soundService->PlaySfxHandleAsync(soundType, loop, volumeScale, pitch, pitchRandomness, true);
        _sfxHandle = handle;
        // Remembers which start the handle stands for, so that StopHeld can tell it from a later
        // reuse of the source.
        _sfxHandlePlayId = handle ? handle->PlayId() : 0;
        co_return;
    }
    co_await _soundService->PlayAsync(soundType, isSFX, loop, fade, volumeScale, pitch, pitchRandomness, true, false);
}

void SoundPlayer::Stop()
{
    if (_cts)
        _cts->Cancel();
    StopHeld();
}

} // namespace Morvane::Template
