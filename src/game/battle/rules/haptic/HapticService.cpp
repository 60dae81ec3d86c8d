/*
 * Passes vibration requests to a platform backend after checking the component's switch, the
 * player's setting and the backend's availability. The setting is read once at creation and then
 * followed through its change event until destruction. HapticOnEnable is a caller that reaches the
 * service through the scene's locator.
 */
#include "game/battle/rules/haptic/HapticService.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/haptic/IVibrationBackend.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserSettingModel.h"

namespace Morvane::Template {
REGISTER_COMPONENT(HapticService);
REGISTER_COMPONENT(HapticOnEnable);

void HapticService::OnCreate()
{
    // A backend set before creation is kept.
    if (!_backend)
        _backend = IVibrationBackend::ForPlatform();
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _userSettingModel = data->UserSettingModel();
    // Without a setting model, _userEnabled keeps its default and vibration stays on.
    if (_userSettingModel) {
        _userEnabled = _userSettingModel->IsVibration();
        _userSettingModel->OnIsVibrationChanged.Subscribe(this, &HapticService::HandleVibrationChanged);
    }
}

void HapticService::OnDestroy()
{
    if (_userSettingModel)
        _userSettingModel->OnIsVibrationChanged.Unsubscribe(this, &HapticService::HandleVibrationChanged);
}

void HapticService::SetBackend(std::unique_ptr<IVibrationBackend> backend)
{
    _backend = std::move(backend);
}

const HapticService::HapticPreset& HapticService::GetPreset(EHapticStrength strength) const
{
    if (strength == EHapticStrength::Heavy)
        return _heavy;
    if (strength == EHapticStrength::Light)
        return _light;
    return _medium;
}

void HapticService::Play(EHapticStrength strength)
{
    const HapticPreset& preset = GetPreset(strength);
    Play(preset.DurationMs, preset.Amplitude);
}

void HapticService::Play(int32_t durationMs, int32_t amplitude)
{
    if (!_enabled || !_userEnabled || !_backend || !_backend->IsAvailable())
        return;
    // The first request to get this far claims the frame, whatever its strength: Light followed by
    // Heavy in one frame plays only Light. Requests refused above do not claim it.
    const int64_t frame = Engine::Time::FrameCount();
    if (frame == _lastPlayedFrame)
        return;
    _lastPlayedFrame = frame;
    _backend->Vibrate(durationMs, amplitude);
}

void HapticOnEnable::OnEnable()
{
    // The service is looked up on first need and then kept; if none is found, the next enable
    // tries again.
    if (!_hapticService) {
        SceneServiceLocator* locator = SceneServiceLocator::Instance();
        _hapticService = locator ? locator->Get<IHapticService>() : Engine::Ref<IHapticService>();
    }
    if (_hapticService)
        _hapticService->Play(_strength);
}

} // namespace Morvane::Template
