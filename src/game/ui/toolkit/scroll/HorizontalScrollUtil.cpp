/*
 * Turns a target's place in a horizontal list into the scroll view's normalized position, 0 at the
 * left and 1 at the right. Both scroll calls run Rebuild first, because sizes read before the
 * layout pass could be stale. Rebuild itself has no direction, and the vertical scrollers use it
 * too.
 */
#include "game/ui/toolkit/scroll/HorizontalScrollUtil.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace Morvane::Template {

void HorizontalScrollUtil::Rebuild(Engine::UI::ScrollView& scrollView)
{
    Engine::UI::Canvas::ForceUpdateCanvases();
    if (Engine::UI::RectTransform* content = scrollView.Content())
        Engine::UI::RebuildLayoutImmediate(*content);
}

void HorizontalScrollUtil::ScrollToLeft(Engine::UI::ScrollView* scrollView, Engine::UI::RectTransform* target)
{
    if (!scrollView || !target || !scrollView->Content())
        return;
    Engine::UI::RectTransform& content = *scrollView->Content();
    Engine::UI::RectTransform* viewport = scrollView->Viewport();
    if (!viewport)
        viewport = scrollView->GetNode().GetComponent<Engine::UI::RectTransform>().TryGet();
    if (!viewport)
        return;
    Rebuild(*scrollView);
    const float scrollable = content.GetRect().width - viewport->GetRect().width;
    // A list that fits its viewport goes to the start, which also keeps zero out of the division
    // below.
    if (scrollable <= 0) {
        scrollView->SetHorizontalNormalizedPosition(0);
        return;
    }
    const glm::vec3 world = target->GetNode().Position();
    const float targetX = content.GetNode().InverseTransformPoint(world).x;
    // The node's position is its pivot, so the pivot's share of the width is taken off: x 500,
    // pivot 0.5 and width 200 put the edge at 400. With content starting at 0 and 1000 to scroll,
    // the position is 0.4.
    const float leftEdge = targetX - target->Pivot().x * target->GetRect().width;
    scrollView->SetHorizontalNormalizedPosition(std::clamp((leftEdge - content.GetRect().x) / scrollable, 0.0f, 1.0f));
}

void HorizontalScrollUtil::ScrollToEnd(Engine::UI::ScrollView* scrollView)
{
    if (!scrollView)
        return;
    Rebuild(*scrollView);
    scrollView->SetHorizontalNormalizedPosition(1);
}

} // namespace Morvane::Template
