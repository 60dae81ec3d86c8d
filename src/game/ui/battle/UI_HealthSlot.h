#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/haptic/IHapticService.h"

namespace Engine {
class Node;
}

namespace Morvane::Template {

class VibeEventChannel;

/// One heart of the base's lives, lit or off, with or without a shield. Losing a heart or breaking a shield plays
/// its effect and shakes the camera; losing a heart also vibrates the device.
class UI_HealthSlot final : public Engine::Component {
public:
    FIELDS(UI_HealthSlot, _onImage, _offImage, _lossEffect, _shieldImage, _shieldBreakEffect, _enableVibe,
        _enableHaptic, _lossHapticStrength)

    bool IsOn() const noexcept { return _isOn; }
    bool HasShield() const noexcept { return _hasShield; }

    void SetOn(bool on);
    void SetShield(bool on);
    /// Lit to off, animated.
    void TurnOff();
    /// Shielded to bare, animated.
    void BreakShield();
    void PlayLossEffect();
    void PlayShieldBreakEffect();
    void TriggerVibe();
    void TriggerHaptic();

private:
    Engine::Ref<Engine::Node> _onImage;
    Engine::Ref<Engine::Node> _offImage;
    Engine::Ref<Engine::Node> _lossEffect;
    Engine::Ref<Engine::Node> _shieldImage;
    Engine::Ref<Engine::Node> _shieldBreakEffect;
    bool _enableVibe = true;
    bool _enableHaptic = true;
    EHapticStrength _lossHapticStrength = EHapticStrength::Heavy;
    Engine::Ref<IHapticService> _hapticService;
    bool _isOn = false;
    bool _hasShield = false;
    Engine::Ref<VibeEventChannel> _vibeEventChannel;
};

} // namespace Morvane::Template
