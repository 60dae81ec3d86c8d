#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/haptic/IHapticService.h"
#include "game/battle/rules/haptic/IVibrationBackend.h"

#include <cstdint>
#include <memory>

namespace Morvane::Template {

class UserSettingModel;

/// The battle's vibrations: three strengths mapped to a duration and an amplitude, at most one vibration a rendered
/// frame, and none while the player's vibration setting is off.
class HapticService final : public Engine::Component, public IHapticService {
public:
    struct HapticPreset {
        FIELDS(HapticPreset, DurationMs, Amplitude)

        int32_t DurationMs = 25;
        int32_t Amplitude = 150; // 1..255
    };

    FIELDS(HapticService, _enabled, _light, _medium, _heavy)

    void Play(EHapticStrength strength) override;
    void Play(int32_t durationMs, int32_t amplitude) override;
    /// `Heavy` and `Light` have their presets; every other value plays `Medium`.
    const HapticPreset& GetPreset(EHapticStrength strength) const;
    /// Replaces the device's vibrator, which the service otherwise picks for the platform when it is created.
    void SetBackend(std::unique_ptr<IVibrationBackend> backend);

    void HandleVibrationChanged(bool isOn) { _userEnabled = isOn; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool _enabled = true;
    HapticPreset _light { 15, 80 };
    HapticPreset _medium { 25, 150 };
    HapticPreset _heavy { 40, 255 };
    std::unique_ptr<IVibrationBackend> _backend;
    Engine::Ref<UserSettingModel> _userSettingModel;
    bool _userEnabled = true;
    int64_t _lastPlayedFrame = -1;
};

/// Vibrates each time its object is enabled, such as a warning that pops up.
class HapticOnEnable final : public Engine::Component {
    FIELDS(HapticOnEnable, _strength)

protected:
    void OnEnable() override;

private:
    EHapticStrength _strength = EHapticStrength::Medium;
    Engine::Ref<IHapticService> _hapticService;
};

} // namespace Morvane::Template
