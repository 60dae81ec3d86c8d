/*
 * Works out the vertical normalized position, 1 at the top and 0 at the bottom, that brings an
 * element to the viewport's top, then jumps or glides there. ScrollTo computes the position first,
 * and if there is none it returns with a running glide left alone. Otherwise it stops the glide
 * and the view's own movement before it moves the list.
 */
#include "game/ui/toolkit/scroll/ScrollViewToTarget.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/toolkit/scroll/HorizontalScrollUtil.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(ScrollViewToTarget);

namespace {

constexpr float ArrivalTolerance = 0.001f;

} // namespace

std::optional<float> ScrollViewToTarget::CalcNormalizedForTop(Engine::UI::RectTransform& target)
{
    Engine::UI::ScrollView* view = ScrollRect();
    if (!view || !view->Content())
        return std::nullopt;
    HorizontalScrollUtil::Rebuild(*view);
    Engine::UI::RectTransform& content = *view->Content();
    Engine::UI::RectTransform* viewport = view->Viewport();
    if (!viewport)
        viewport = view->GetNode().GetComponent<Engine::UI::RectTransform>().TryGet();
    if (!viewport)
        return std::nullopt;
    const float scrollable = content.GetRect().height - viewport->GetRect().height;
    if (scrollable <= 0)
        return std::nullopt;
    const float targetY = content.GetNode().InverseTransformPoint(target.GetNode().Position()).y;
    // The share of the scrollable height that lies above the target's top: content top 0, target
    // top -300 and 1200 to scroll give 0.25, hence position 0.75. A target above the content's top
    // yields 1, and one too near the end to reach the top yields 0.
    const float c = (content.GetRect().Top() - (targetY + target.GetRect().Top())) / scrollable;
    return c < 0 ? 1.0f : std::clamp(1 - c, 0.0f, 1.0f);
}

void ScrollViewToTarget::ScrollTo(Engine::UI::RectTransform* target)
{
    Engine::UI::ScrollView* view = ScrollRect();
    if (!view || !target)
        return;
    const std::optional<float> position = CalcNormalizedForTop(*target);
    if (!position)
        return;
    CancelGlide();
    // Leftover velocity above DragVelocity would make the new glide take it for a drag and stop.
    view->StopMovement();
    if (!_smoothScroll) {
        view->SetVerticalNormalizedPosition(*position);
        return;
    }
    SmoothScrollAsync(*position, Restart()).Forget();
}

Engine::Task<> ScrollViewToTarget::SmoothScrollAsync(float target, Engine::CancellationToken token)
{
    co_await GlideAsync(target, ArrivalTolerance, token);
}

} // namespace Morvane::Template
