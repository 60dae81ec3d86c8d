/*
 * Slides a rectangle sideways so that it fits the canvas's viewport, working the shift out afresh
 * on enable and in each late update. Follow remembers the shift it has applied, so it can undo it
 * and slide back once there is room.
 */
#include "engine/ui/StayOnScreen.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

REGISTER_COMPONENT(StayOnScreen);
[[maybe_unused]] static const bool stayOnScreenCompanion
    = ComponentRegistry::AddCompanion("StayOnScreen", "RectTransform");

void StayOnScreen::OnEnable()
{
    Follow();
}

void StayOnScreen::OnLateUpdate()
{
    // What it belongs to may move at any frame (a layout, a window of another shape).
    Follow();
}

void StayOnScreen::Follow()
{
    const ScreenLayout screen = Canvas::Screen();
    if (screen.scale <= 0 || screen.viewportWidth <= 0)
        return;
    const Ref<RectTransform> rect = RectTransform::Ensure(GetNode());
    const auto corners = rect->WorldCorners();
    float left = corners[0].x, right = corners[0].x;
    for (const glm::vec2 corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
    }
    // Where the template puts it, in window pixels, and the room the canvas gives.
    const float shiftPixels = _shift * screen.scale;
    // The corners include the last shift, which is taken out first. At scale 2 with a shift of
    // -10, a right edge at 790 really belongs at 810; if the room ends at 776, 34 pixels are
    // needed, so the shift becomes -17.
    left -= shiftPixels;
    right -= shiftPixels;
    const float margin = _margin * screen.scale;
    const float roomLeft = static_cast<float>(screen.viewportX) + margin;
    const float roomRight = static_cast<float>(screen.viewportX + screen.viewportWidth) - margin;
    float needed = 0;
    if (right > roomRight)
        needed = roomRight - right;
    // Tested last, so the left edge wins when both cannot fit.
    if (left + needed < roomLeft)
        needed = roomLeft - left;
    const float shift = needed / screen.scale;
    if (std::abs(shift - _shift) < 0.01f)
        return;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(shift - _shift, 0));
    _shift = shift;
}

} // namespace Engine::UI
