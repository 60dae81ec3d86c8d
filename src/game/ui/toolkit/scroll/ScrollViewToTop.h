#pragma once

#include "game/ui/toolkit/scroll/ScrollViewGlider.h"

namespace Morvane::Template {

/// Scrolls a vertical list to its top whenever it is enabled and when asked, a moment later so that the list is
/// filled first (ranking popups).
class ScrollViewToTop final : public ScrollViewGlider {
public:
    FIELDS(ScrollViewToTop)

    static constexpr double FillDelay = 0.01; // seconds of real time

    void ScrollToTop();

protected:
    void OnEnable() override { ScrollToTop(); }

private:
    Engine::Task<> ScrollToTopAsync(Engine::CancellationToken token);
};

} // namespace Morvane::Template
