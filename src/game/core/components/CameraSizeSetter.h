#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {
class Camera;
}

namespace Morvane::Template {

class CameraEventChannel;
class ServiceEventChannel;

/// Fits the orthographic game camera to a portrait reference of `targetWidth` × `targetHeight` art pixels at
/// `pixelsPerUnit` (`pvpPixelsPerUnit` in a PvP match): the whole reference width stays visible on a narrower
/// screen, and with `_alignBottom` the bottom of the view rests on `_mapBottomY`. Fits again when the window takes
/// another shape. Zooms to fixed levels on request.
class CameraSizeSetter final : public Engine::Component {
public:
    FIELDS(CameraSizeSetter, targetWidth, targetHeight, pixelsPerUnit, pvpPixelsPerUnit, _alignBottom, _mapBottomY)

    float targetWidth = 1080;
    float targetHeight = 1920;
    float pixelsPerUnit = 100;
    float pvpPixelsPerUnit = 150;

    /// The orthographic size the current settings give on the current screen.
    float CalculateCameraSize() const;
    /// Sets the size and, with bottom alignment, the camera's height.
    void ApplySize();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void HandleAdjustCameraSize(const int32_t& level);
    void HandleResetCameraSize();
    void HandleSceneInitializeComplete();

    bool _alignBottom = true;
    float _mapBottomY = -8;

    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<CameraEventChannel> _cameraEventChannel;
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    float _originPPU = 100;
    int _fittedViewportWidth = 0; // the screen the last fit was made for, in pixels
    int _fittedViewportHeight = 0;
};

} // namespace Morvane::Template
