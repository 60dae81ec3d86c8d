#include "game/ui/toolkit/popup/PopupRaycastGuard.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

namespace Morvane::Template {

bool PopupRaycastGuard::Raycast(glm::vec2 screenPos)
{
    // What was shown or hidden since the canvases were last drawn counts: a popup that opened earlier in this frame,
    // after its touches were read, already covers what lies under it. So does what a press of this frame met before
    // its own click hid it.
    Engine::UI::Canvas::ForceUpdateCanvases();
    Engine::UI::EventSystem::RaycastAll(screenPos, _results);
    _pressHitsFrom = _results.size();
    Engine::UI::EventSystem::AppendPressHits(screenPos, _results);
    return !_results.empty();
}

bool PopupRaycastGuard::IsPointerOverActivePopup(glm::vec2 screenPos)
{
    if (!Raycast(screenPos))
        return false;
    // A press of this frame that met a popup met it while it showed, also when its click then closed it, as the
    // popup's own close button does.
    for (size_t i = _pressHitsFrom; i < _results.size(); ++i)
        if (_results[i].node && _results[i].node->GetComponentInParent<PopupBase>(true))
            return true;
    ActivePopupRegistry::CleanupStale();
    const auto& active = ActivePopupRegistry::Active();
    if (active.empty())
        return false;
    for (const Engine::UI::UiRaycastHit& hit : _results) {
        if (!hit.node)
            continue;
        for (const Engine::Ref<PopupBase>& popup : active) {
            const Engine::Node& root = popup->GetNode();
            if (hit.node.TryGet() == &root || hit.node->IsChildOf(root))
                return true;
        }
    }
    return false;
}

bool PopupRaycastGuard::IsPointerOverBlockingUI(glm::vec2 screenPos)
{
    if (!Raycast(screenPos))
        return false;
    for (const Engine::UI::UiRaycastHit& hit : _results)
        if (hit.node && !hit.node->GetComponentInParent<FollowingUIBase>())
            return true;
    return false;
}

bool PopupRaycastGuard::IsPointerOverFollowingUIInteractive(glm::vec2 screenPos)
{
    if (!Raycast(screenPos))
        return false;
    for (const Engine::UI::UiRaycastHit& hit : _results) {
        if (!hit.node || !hit.node->GetComponentInParent<FollowingUIBase>())
            continue;
        const Engine::Ref<Engine::UI::Selectable> control = hit.node->GetComponentInParent<Engine::UI::Selectable>();
        if (control && control->IsInteractable())
            return true;
    }
    return false;
}

bool PopupRaycastGuard::TryForwardClickToFollowingUI(glm::vec2 screenPos)
{
    if (!Raycast(screenPos))
        return false;
    for (const Engine::UI::UiRaycastHit& hit : _results) {
        if (!hit.node || !hit.node->GetComponentInParent<FollowingUIBase>())
            continue;
        if (const Engine::Ref<Engine::UI::Button> button = hit.node->GetComponentInParent<Engine::UI::Button>())
            button->Click();
        return true;
    }
    return false;
}

} // namespace Morvane::Template
