#include "game/ui/toolkit/world/FollowingUIClearance.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUIClearance);

void FollowingUIClearance::OnEnable()
{
    _active.Register(Engine::Ref<FollowingUIClearance>(this));
}

void FollowingUIClearance::OnDisable()
{
    _active.Unregister(Engine::Ref<FollowingUIClearance>(this));
}

Engine::Rect FollowingUIClearance::ScreenRect() const
{
    const Engine::Ref<Engine::UI::RectTransform> rect = GetNode().GetComponent<Engine::UI::RectTransform>();
    return rect ? rect->ScreenRect() : Engine::Rect {};
}

bool FollowingUIClearance::Covers(const Engine::Rect& element)
{
    for (const Engine::Ref<FollowingUIClearance>& mark : _active.Items()) {
        if (!mark)
            continue;
        const Engine::Rect covered = mark->ScreenRect();
        if (element.Left() < covered.Right() && covered.Left() < element.Right() && element.Bottom() < covered.Top()
            && covered.Bottom() < element.Top())
            return true;
    }
    return false;
}

} // namespace Morvane::Template
