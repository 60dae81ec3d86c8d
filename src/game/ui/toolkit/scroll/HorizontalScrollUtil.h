#pragma once

namespace Engine::UI {
class RectTransform;
class ScrollView;
} // namespace Engine::UI

namespace Morvane::Template {

/// Scrolls horizontal lists. Each call lays the content out first, so a list filled in the same frame is measured at
/// its final size.
class HorizontalScrollUtil final {
public:
    HorizontalScrollUtil() = delete;

    /// Puts the target's left edge at the viewport's left edge, as far as the list allows.
    static void ScrollToLeft(Engine::UI::ScrollView* scrollView, Engine::UI::RectTransform* target);
    static void ScrollToEnd(Engine::UI::ScrollView* scrollView);
    /// Lays out the canvases and the content of `scrollView` at once.
    static void Rebuild(Engine::UI::ScrollView& scrollView);
};

} // namespace Morvane::Template
