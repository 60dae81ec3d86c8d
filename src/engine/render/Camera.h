#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Geometry.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

namespace Engine {

/// An orthographic camera over the world: the layers that have no view of their own (everything but overlay
/// canvases) draw through it. It looks at its node's world position, shows `_orthographicSize` world units above
/// and below that point, and as much across as the canvas is wide, so a 1080 × 1920 canvas with size 9.6 shows
/// 10.8 × 19.2 units. The main camera is the enabled one made first; while none is enabled, world layers draw in
/// canvas units. Main thread only.
class Camera final : public Component {
public:
    FIELDS(Camera, _orthographicSize)

    /// The main camera, or null while none is enabled.
    static Camera* Main();

    float OrthographicSize() const { return _orthographicSize; }
    /// Half the visible height in world units; sizes at or below zero are refused (the old one stays).
    void SetOrthographicSize(float size);
    /// The visible world, width and height in world units, on the current screen.
    glm::vec2 ViewSize() const;
    /// World units to canvas units, as the renderer applies it.
    Affine2 View() const;

    /// A window pixel (origin lower left, as the input layer gives it) to world units, and back.
    glm::vec2 ScreenToWorld(glm::vec2 pixel) const;
    glm::vec2 WorldToScreen(glm::vec2 world) const;
    /// Canvas units to world units, and back.
    glm::vec2 CanvasToWorld(glm::vec2 canvas) const;
    glm::vec2 WorldToCanvas(glm::vec2 world) const;

    /// Gives the renderer this camera's view now rather than at the end of the frame.
    void Apply() const;
    /// Where the canvas sits on the current window; while no renderer exists, the screen given to SetScreen, else
    /// the reference screen.
    static ScreenLayout Screen();
    /// The screen of headless runs, which have no window; nothing restores the reference screen.
    static void SetScreen(std::optional<ScreenLayout> layout);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    float _orthographicSize = 9.6f;
    /// The last view made, and what it was made from: the node's world (its version), the canvas and the size.
    struct MadeView {
        uint64_t worldVersion = 0;
        glm::vec2 canvas { 0, 0 };
        float orthographicSize = 0;
        Affine2 view;
    };
    mutable MadeView _made;
};

} // namespace Engine
