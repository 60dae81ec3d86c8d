#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

namespace Morvane::Template {

/// Pointer tests against the interface at a screen point (window pixels), for the battle's input code: is a popup,
/// ordinary screen UI or an interactive world-following element there? Main thread only.
class PopupRaycastGuard final {
public:
    PopupRaycastGuard() = delete;

    static bool IsPointerOverActivePopup(glm::vec2 screenPos);
    static bool IsPointerOverBlockingUI(glm::vec2 screenPos);
    static bool IsPointerOverFollowingUIInteractive(glm::vec2 screenPos);
    template <typename T> static bool IsPointerOverComponent(glm::vec2 screenPos)
    {
        if (!Raycast(screenPos))
            return false;
        for (const Engine::UI::UiRaycastHit& hit : _results)
            if (hit.node && hit.node->GetComponentInParent<T>())
                return true;
        return false;
    }
    /// Clicks the button of the front-most world-following element under the point, when its own interactable flag
    /// is set; true whenever such an element is there, clicked or not.
    static bool TryForwardClickToFollowingUI(glm::vec2 screenPos);

private:
    /// Fills `_results`, front first; false when nothing is hit.
    static bool Raycast(glm::vec2 screenPos);

    static inline std::vector<Engine::UI::UiRaycastHit> _results;
    /// Where the hits of the frame's presses begin in `_results`, after those of the screen as it is now.
    static inline size_t _pressHitsFrom = 0;
};

} // namespace Morvane::Template
