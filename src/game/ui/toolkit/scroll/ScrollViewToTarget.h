#pragma once

#include "game/ui/toolkit/scroll/ScrollViewGlider.h"

#include <optional>

namespace Engine::UI {
class RectTransform;
}

namespace Morvane::Template {

/// Scrolls a vertical list so that an element's top sits at the viewport's top (the player's own rank on a board).
class ScrollViewToTarget final : public ScrollViewGlider {
public:
    FIELDS(ScrollViewToTarget)

    ScrollViewToTarget() { _smoothScroll = true; }

    void ScrollTo(Engine::UI::RectTransform* target);
    /// The vertical position that puts `target` at the top; none when the list fits its viewport.
    std::optional<float> CalcNormalizedForTop(Engine::UI::RectTransform& target);
    /// Glides to a vertical position and lands on it exactly; a press or a drag stops it where it is.
    Engine::Task<> SmoothScrollAsync(float target, Engine::CancellationToken token);
};

} // namespace Morvane::Template
