/*
 * Waits out a short delay, lays the list out and then jumps or glides to the top, all under one
 * token from Restart, so a newer request or disabling also drops a request that is still waiting.
 */
#include "game/ui/toolkit/scroll/ScrollViewToTop.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/toolkit/scroll/HorizontalScrollUtil.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ScrollViewToTop);

namespace {

constexpr float TopTolerance = 0.01f;

} // namespace

void ScrollViewToTop::ScrollToTop()
{
    if (!ScrollRect())
        return;
    ScrollToTopAsync(Restart()).Forget();
}

Engine::Task<> ScrollViewToTop::ScrollToTopAsync(Engine::CancellationToken token)
{
    // A cancelled delay ends the request here, before the view is touched.
    if (!co_await Engine::DelayRealtime(FillDelay, token).SuppressCancellation())
        co_return;
    Engine::UI::ScrollView* view = _scrollRect.TryGet();
    if (!view)
        co_return;
    HorizontalScrollUtil::Rebuild(*view);
    view->StopMovement();
    if (!_smoothScroll) {
        view->SetVerticalNormalizedPosition(1);
        co_return;
    }
    co_await GlideAsync(1, TopTolerance, token);
}

} // namespace Morvane::Template
