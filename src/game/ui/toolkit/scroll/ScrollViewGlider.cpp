/*
 * Runs a cancellable, frame-by-frame glide of a scroll view's vertical position for the scrollers
 * derived from it. A caller takes a token from Restart, which cancels the previous glide, and
 * passes it to GlideAsync. GlideAsync reads _scrollRect directly and ends at once if it is empty,
 * so ScrollRect has to be called beforehand to fill it in.
 */
#include "game/ui/toolkit/scroll/ScrollViewGlider.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/Node.h"
#include "game/core/components/PointerInputDetector.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Morvane::Template {

Engine::UI::ScrollView* ScrollViewGlider::ScrollRect()
{
    if (!_scrollRect)
        _scrollRect = GetNode().GetComponent<Engine::UI::ScrollView>();
    return _scrollRect.TryGet();
}

Engine::CancellationToken ScrollViewGlider::Restart()
{
    CancelGlide();
    _scrollCts = std::make_unique<Engine::CancellationSource>(Engine::CancellationSource::Linked({ DestroyToken() }));
    return _scrollCts->Token();
}

void ScrollViewGlider::CancelGlide()
{
    if (_scrollCts)
        _scrollCts->Cancel();
}

Engine::Task<> ScrollViewGlider::GlideAsync(float target, float closeEnough, Engine::CancellationToken token)
{
    Engine::Ref<Engine::UI::ScrollView> view = _scrollRect;
    if (!view)
        co_return;
    const bool inertia = view->Inertia();
    view->SetInertia(false);
    bool reached = false;
    try {
        for (;;) {
            if (!view)
                co_return;
            const float position = view->VerticalNormalizedPosition();
            if (std::fabs(position - target) <= closeEnough) {
                reached = true;
                break;
            }
            if (PointerInputDetector::TryGetPointerDown() || glm::length(view->Velocity()) > DragVelocity)
                break;
            // At speed 5 a frame of 0.02 s gives a step of 0.1, so a glide from 0.5 toward 1 first
            // moves to 0.55. The cap at 1 keeps a long frame from overshooting.
            const float step = std::clamp(Engine::Time::UnscaledDeltaTime() * _scrollSpeed, 0.0f, 1.0f);
            view->SetVerticalNormalizedPosition(position + (target - position) * step);
            co_await Engine::NextFrame(token);
        }
    } catch (const Engine::OperationCanceled&) {
    }
    // Arrival, interruption and a cancelled wait all come through here. Only arrival snaps to the
    // exact target; otherwise the list would jump away from where the player stopped it.
    if (view) {
        if (reached)
            view->SetVerticalNormalizedPosition(target);
        view->SetInertia(inertia);
    }
}

} // namespace Morvane::Template
