/*
 * Works out an orthographic size from the reference size, the pixels per unit and the viewport's
 * shape, and gives it to the camera on its node, adding one if there is none. ApplySize sets the
 * size at once and records the viewport it was made for; OnLateUpdate compares that record with
 * the screen each frame and fits again when they differ. A level request changes `pixelsPerUnit`
 * and tweens to the resulting size, and a reset returns to the value kept at start.
 */
#include "game/core/components/CameraSizeSetter.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/core/channels/CameraEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/components/CameraShakeHandler.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CameraSizeSetter);

namespace {

constexpr float ZoomSeconds = 4;

// Fewer pixels per unit show more of the world: at a reference height of 1920, level 3 gives a
// base size of 19.2, and a level outside 1 to 3 gives 12.
float PixelsPerUnitOfLevel(int32_t level)
{
    switch (level) {
    case 1:
        return 70;
    case 2:
        return 60;
    case 3:
        return 50;
    default:
        return 80;
    }
}

} // namespace

void CameraSizeSetter::OnCreate()
{
    _camera = GetComponent<Engine::Camera>();
    if (!_camera)
        _camera = GetNode().AddComponent<Engine::Camera>();
    _cameraEventChannel = EventHub::Instance()->GetEvent<CameraEventChannel>();
    _serviceEventChannel = EventHub::Instance()->GetEvent<ServiceEventChannel>();
}

void CameraSizeSetter::OnEnable()
{
    if (_cameraEventChannel) {
        _cameraEventChannel->OnAdjustCameraSize.Subscribe(this, &CameraSizeSetter::HandleAdjustCameraSize);
        _cameraEventChannel->OnResetCameraSize.Subscribe(this, &CameraSizeSetter::HandleResetCameraSize);
    }
    if (_serviceEventChannel)
        _serviceEventChannel->OnSceneInitializeComplete.Subscribe(
            this, &CameraSizeSetter::HandleSceneInitializeComplete);
}

void CameraSizeSetter::OnDisable()
{
    if (_cameraEventChannel) {
        _cameraEventChannel->OnAdjustCameraSize.Unsubscribe(this, &CameraSizeSetter::HandleAdjustCameraSize);
        _cameraEventChannel->OnResetCameraSize.Unsubscribe(this, &CameraSizeSetter::HandleResetCameraSize);
    }
    if (_serviceEventChannel)
        _serviceEventChannel->OnSceneInitializeComplete.Unsubscribe(
            this, &CameraSizeSetter::HandleSceneInitializeComplete);
}

void CameraSizeSetter::OnStart()
{
    ApplySize();
    // HandleResetCameraSize returns to this value, since a level request overwrites
    // `pixelsPerUnit` itself.
    _originPPU = pixelsPerUnit;
}

float CameraSizeSetter::CalculateCameraSize() const
{
    const float ppu = PvpMatchSession::IsActive() ? pvpPixelsPerUnit : pixelsPerUnit;
    // An orthographic size is half the view's height: 1920 / 2 / 100 is 9.6 units, or 6.4 at the
    // PvP default of 150.
    const float base = targetHeight / 2 / ppu;
    const float targetAspect = targetWidth / targetHeight;
    const Engine::ScreenLayout screen = Engine::Camera::Screen();
    const float screenAspect = static_cast<float>(screen.viewportWidth) / static_cast<float>(screen.viewportHeight);
    // On a screen at least as wide as the reference the height alone decides, and the extra width
    // shows more at the sides.
    if (screenAspect >= targetAspect)
        return base;
    // A narrower screen needs a taller view to keep the width. At 1080 × 2400 the aspect is 0.45
    // against 0.5625, so 9.6 becomes 12, and half the width is 12 * 0.45 = 5.4 units, the same as
    // 1080 / 2 / 100.
    return base * targetAspect / screenAspect;
}

void CameraSizeSetter::OnLateUpdate()
{
    // A desktop window can be resized in the middle of a match: the view made for the old shape would cut the
    // board's sides off a narrower one.
    const Engine::ScreenLayout screen = Engine::Camera::Screen();
    if (screen.viewportWidth == _fittedViewportWidth && screen.viewportHeight == _fittedViewportHeight)
        return;
    // A shake ends at the pose it started from, the old fit's: it stops first, so that the camera rests on the new one.
    if (const auto shake = GetComponent<CameraShakeHandler>())
        shake->StopShake();
    ApplySize();
}

void CameraSizeSetter::ApplySize()
{
    if (!_camera)
        return;
    const Engine::ScreenLayout screen = Engine::Camera::Screen();
    _fittedViewportWidth = screen.viewportWidth;
    _fittedViewportHeight = screen.viewportHeight;
    const float size = CalculateCameraSize();
    _camera->SetOrthographicSize(size);
    if (_alignBottom) {
        glm::vec3 position = GetNode().Position();
        // The node is the centre of the view, so it stands one size above the bottom edge: 9.6 - 8
        // puts it at 1.6, and 1.6 - 9.6 is -8 again.
        position.y = size + _mapBottomY;
        GetNode().SetPosition(position);
    }
    _camera->Apply();
}

void CameraSizeSetter::HandleAdjustCameraSize(const int32_t& level)
{
    pixelsPerUnit = PixelsPerUnitOfLevel(level);
    if (_camera)
        Engine::Tweens::OrthographicSize(*_camera, CalculateCameraSize(), ZoomSeconds)->SetEase(Engine::Ease::Linear);
}

void CameraSizeSetter::HandleResetCameraSize()
{
    pixelsPerUnit = _originPPU;
    ApplySize();
}

void CameraSizeSetter::HandleSceneInitializeComplete()
{
    ApplySize();
}

} // namespace Morvane::Template
