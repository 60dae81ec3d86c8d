/*
 * Compares the canvas's shape with a threshold on enabling and every late update, and rewrites the
 * rectangle only when the answer changes; edits by other code stand until then.
 */
#include "engine/ui/AspectPlacement.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

REGISTER_COMPONENT(AspectPlacement);
[[maybe_unused]] static const bool aspectPlacementCompanion
    = ComponentRegistry::AddCompanion("AspectPlacement", "RectTransform");

void AspectPlacement::OnEnable()
{
    Follow();
}

void AspectPlacement::OnLateUpdate()
{
    // A window may change its shape at any frame; comparing two numbers is all a frame costs.
    Follow();
}

void AspectPlacement::Follow()
{
    const glm::vec2 canvas = Canvas::Screen().canvasSize;
    // A canvas without height counts as narrow, which also avoids the division. At 0.7, 1080 by
    // 1920 (0.56) is narrow and 1536 by 2048 (0.75) wide.
    const bool wide = canvas.y > 0 && canvas.x / canvas.y >= _wideFrom;
    if (wide == _wide)
        return;
    const Ref<RectTransform> rect = RectTransform::Ensure(GetNode());
    // The first change is always to wide, so the rectangle is still unswitched here and the way
    // back finds this filled.
    if (!_authored)
        _authored = Placement { rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition(),
            rect->SizeDelta() };
    const Placement placement
        = wide ? Placement { _wideAnchorMin, _wideAnchorMax, _widePivot, _widePosition, _wideSize } : *_authored;
    rect->SetAnchors(placement.anchorMin, placement.anchorMax);
    rect->SetPivot(placement.pivot);
    rect->SetSizeDelta(placement.size);
    rect->SetAnchoredPosition(placement.position);
    _wide = wide;
}

} // namespace Engine::UI
