/*
 * Keeps a list of enabled cameras and hands the view of the first one to the renderer as its
 * default. The view maps world to canvas units and is cached per camera; the conversions between
 * world, canvas and screen pixels all build on it. Without a renderer the same mappings work from
 * a substitute screen layout.
 */
#include "engine/render/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <vector>

namespace Engine {

REGISTER_COMPONENT(Camera);

namespace {

/// Enabled cameras in the order they were enabled; the first is the main one.
std::vector<Camera*>& Enabled()
{
    // The pointers own nothing: a camera has to pass through OnDisable before it is destroyed, or
    // Main could return a dangling one.
    static std::vector<Camera*> cameras;
    return cameras;
}

std::optional<ScreenLayout>& HeadlessScreen()
{
    static std::optional<ScreenLayout> screen;
    return screen;
}

// Inverts x' = a*x + c*y + tx, y' = b*x + d*y + ty. The determinant must not be zero; for a view
// it is the square of its scale.
Affine2 Invert(const Affine2& m)
{
    const float det = m.a * m.d - m.b * m.c;
    const float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    return { ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty) };
}

} // namespace

Camera* Camera::Main()
{
    const auto& cameras = Enabled();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::SetOrthographicSize(float size)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size > 0))
        return;
    _orthographicSize = size;
    if (Main() == this)
        Apply();
}

ScreenLayout Camera::Screen()
{
    // A current renderer's window wins over a layout given to SetScreen, which in turn wins over
    // the reference size.
    if (const Renderer* renderer = Renderer::Current())
        return renderer->GetWindow().Layout();
    if (HeadlessScreen())
        return *HeadlessScreen();
    return ScreenLayout::ForWindow(
        static_cast<int>(ScreenLayout::ReferenceWidth), static_cast<int>(ScreenLayout::ReferenceHeight));
}

void Camera::SetScreen(std::optional<ScreenLayout> layout)
{
    HeadlessScreen() = layout;
}

glm::vec2 Camera::ViewSize() const
{
    const glm::vec2 canvas = Screen().canvasSize;
    // The orthographic size is half the visible height: size 5 on a 1080 by 1920 canvas shows
    // 5.625 by 10 world units.
    const float height = 2 * _orthographicSize;
    return { height * canvas.x / canvas.y, height };
}

Affine2 Camera::View() const
{
    // Asked for by every world-to-screen mapping and each frame, while the camera mostly stays still: made again
    // only when its node's world, the canvas or the size has changed.
    const glm::vec2 canvas = Screen().canvasSize;
    const Node& node = GetNode();
    const uint64_t version = node.TransformVersion();
    if (version == _made.worldVersion && canvas == _made.canvas && _orthographicSize == _made.orthographicSize)
        return _made.view;
    const float unitsPerWorld = canvas.y / (2 * _orthographicSize);
    const glm::vec3 at = node.Position();
    // Applied right to left: move the camera to the origin, undo its rotation, scale, then shift
    // to the canvas centre. With size 5 on a 1080 by 1920 canvas the scale is 192, so an unrotated
    // camera at the origin puts world (1, 0) at canvas (732, 960).
    _made = { version, canvas, _orthographicSize,
        Affine2::Translation(canvas * 0.5f) * Affine2::Scale(glm::vec2(unitsPerWorld))
            * Affine2::Rotation(-node.EulerAngles().z) * Affine2::Translation({ -at.x, -at.y }) };
    return _made.view;
}

glm::vec2 Camera::CanvasToWorld(glm::vec2 canvas) const
{
    return Invert(View()).Apply(canvas);
}

glm::vec2 Camera::WorldToCanvas(glm::vec2 world) const
{
    return View().Apply(world);
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 pixel) const
{
    return CanvasToWorld(Screen().PixelToCanvas(pixel));
}

glm::vec2 Camera::WorldToScreen(glm::vec2 world) const
{
    return Screen().CanvasToPixel(WorldToCanvas(world));
}

void Camera::Apply() const
{
    if (Renderer* renderer = Renderer::Current())
        renderer->SetDefaultView(View());
}

void Camera::OnEnable()
{
    Enabled().push_back(this);
    if (Main() == this)
        Apply();
}

void Camera::OnLateUpdate()
{
    // Moving the node does not reach the renderer by itself, so the main camera hands over its
    // view again here.
    if (Main() == this)
        Apply();
}

void Camera::OnDisable()
{
    auto& cameras = Enabled();
    // Has to be read before the erase, after which Main() already names the next camera.
    const bool wasMain = Main() == this;
    std::erase(cameras, this);
    if (!wasMain)
        return;
    if (Camera* next = Main())
        next->Apply();
    else if (Renderer* renderer = Renderer::Current())
        renderer->SetDefaultView({});
}

} // namespace Engine
