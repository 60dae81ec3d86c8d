#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine {
class Sequence;
}

namespace Morvane::Template {

class PlayerEventChannel;
class SceneEventChannel;
class UserSettingModel;
class VibeEventChannel;

/// Shakes the camera briefly on impacts (position and rotation together, on unscaled time, fading out), unless the
/// player has turned camera shake off. A new impact restarts the shake from the rest pose; shakes never add up. The
/// rest pose is where the camera stands when a shake starts from rest, since the size setter moves it after creation.
class CameraShakeHandler final : public Engine::Component {
public:
    FIELDS(CameraShakeHandler, _duration, _vibration, _rotate, _shakePosition)

    void ImpactShake() { ImpactShakeScaled(1); }
    void ImpactShakeScaled(const float& strengthMultiplier);
    void CameraShake() { ImpactShakeScaled(1); }
    bool IsShaking() const;
    /// Ends a running shake at once, the camera back at its rest pose; nothing when none runs.
    void StopShake();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureSettingBound();
    void HandleCameraShakeSettingChanged(bool enabled) { _shakeEnabled = enabled; }
    void ResetCamera();

    float _duration = 0.2f;
    int _vibration = 10;
    float _rotate = 1;
    glm::vec3 _shakePosition { 0.2f, 0.4f, 0 };

    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    Engine::Ref<VibeEventChannel> _vibeEventChannel;
    Engine::Ref<UserSettingModel> _userSettingModel;
    bool _shakeEnabled = true;
    glm::vec3 _originPosition {};
    glm::vec3 _originRotation {};
    Engine::Ref<Engine::Sequence> _shakeSeq;
};

} // namespace Morvane::Template
