/*
 * Runs one shake sequence at a time on its own node and puts the node back at a remembered pose
 * when the shake is cut short. Hits and impacts arrive from event channels and all end in
 * ImpactShakeScaled, which saves the rest pose, or goes back to it if a shake is running, before
 * it builds new tweens. `_shakeSeq` decides which of the two happens. Channel subscriptions last
 * while the component is enabled, the one to the player's setting until it is destroyed.
 */
#include "game/core/components/CameraShakeHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserSettingModel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CameraShakeHandler);

void CameraShakeHandler::OnCreate()
{
    _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
    _playerEventChannel = EventHub::Instance()->GetEvent<PlayerEventChannel>();
    _vibeEventChannel = EventHub::Instance()->GetEvent<VibeEventChannel>();
    _originPosition = GetNode().LocalPosition();
    _originRotation = GetNode().LocalEulerAngles();
}

void CameraShakeHandler::OnEnable()
{
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Subscribe(this, &CameraShakeHandler::ResetCamera);
    if (_playerEventChannel)
        _playerEventChannel->OnPlayerHit.Subscribe(this, &CameraShakeHandler::CameraShake);
    if (_vibeEventChannel) {
        _vibeEventChannel->OnImpactShake.Subscribe(this, &CameraShakeHandler::ImpactShake);
        _vibeEventChannel->OnImpactShakeScaled.Subscribe(this, &CameraShakeHandler::ImpactShakeScaled);
    }
    EnsureSettingBound();
}

void CameraShakeHandler::OnDisable()
{
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(this, &CameraShakeHandler::ResetCamera);
    if (_playerEventChannel)
        _playerEventChannel->OnPlayerHit.Unsubscribe(this, &CameraShakeHandler::CameraShake);
    if (_vibeEventChannel) {
        _vibeEventChannel->OnImpactShake.Unsubscribe(this, &CameraShakeHandler::ImpactShake);
        _vibeEventChannel->OnImpactShakeScaled.Unsubscribe(this, &CameraShakeHandler::ImpactShakeScaled);
    }
    // Otherwise the node could stay at a mid-shake offset, which the next shake would save as the
    // rest pose.
    StopShake();
}

void CameraShakeHandler::OnDestroy()
{
    // Kept through OnDisable, so that a change made while disabled is still noted: once bound,
    // EnsureSettingBound doesn't read the value again.
    if (_userSettingModel)
        _userSettingModel->OnIsCameraShakeChanged.Unsubscribe(
            this, &CameraShakeHandler::HandleCameraShakeSettingChanged);
}

// Called on enable and before each shake, because the user data may not be there yet. Until it is,
// `_shakeEnabled` keeps its default and shakes play. After the first success the call returns at
// once, so the handler is subscribed only once.
void CameraShakeHandler::EnsureSettingBound()
{
    if (_userSettingModel)
        return;
    const Engine::Ref<UserDataManager> data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (!data)
        return;
    _userSettingModel = data->UserSettingModel();
    if (!_userSettingModel)
        return;
    _shakeEnabled = _userSettingModel->IsCameraShake();
    _userSettingModel->OnIsCameraShakeChanged.Subscribe(this, &CameraShakeHandler::HandleCameraShakeSettingChanged);
}

void CameraShakeHandler::ImpactShakeScaled(const float& strengthMultiplier)
{
    EnsureSettingBound();
    if (!_shakeEnabled)
        return;
    // A running shake has displaced the node, so its present pose must not be saved; StopShake
    // returns it to the pose already kept.
    if (_shakeSeq) {
        StopShake();
    } else {
        // At rest: this is the pose to come back to. The size setter may have moved the camera since creation.
        _originPosition = GetNode().LocalPosition();
        _originRotation = GetNode().LocalEulerAngles();
    }
    Engine::Node& node = GetNode();
    Engine::Ref<Engine::Sequence> sequence = Engine::Tweens::NewSequence();
    // The multiplier scales reach, not time: with the default fields, 2 gives offsets of 0.4 and
    // 0.8 and a roll of 2 degrees, still within 0.2 s.
    sequence->Append(Engine::Tweens::ShakePosition(node, _duration, _shakePosition * strengthMultiplier, _vibration))
        .Join(
            Engine::Tweens::ShakeRotation(node, _duration, glm::vec3(0, 0, _rotate * strengthMultiplier), _vibration));
    sequence->SetUnscaled();
    sequence->SetTarget(node);
    _shakeSeq = sequence;
}

bool CameraShakeHandler::IsShaking() const
{
    return static_cast<bool>(_shakeSeq);
}

void CameraShakeHandler::StopShake()
{
    if (!_shakeSeq)
        return;
    _shakeSeq->Kill();
    _shakeSeq = {};
    GetNode().SetLocalPosition(_originPosition);
    GetNode().SetLocalEulerAngles(_originRotation);
}

void CameraShakeHandler::ResetCamera()
{
    // Asked before the kill, so that the answer can't depend on what the kill does to the
    // sequence. Without a shake the saved pose may be out of date, and restoring it would undo a
    // later move of the camera.
    const bool shaking = IsShaking();
    Engine::TweenManager::Kill(GetNode());
    if (shaking) {
        GetNode().SetLocalPosition(_originPosition);
        GetNode().SetLocalEulerAngles(_originRotation);
    }
    _shakeSeq = {};
}

} // namespace Morvane::Template
