#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <cstdint>

namespace Morvane::Template {

/// The hero stones held against what the next level needs, as a count and a bar: "MAX" in white and a full bar at
/// the top level; else "owned/need", in the not-enough colour while short, and the share held (empty for no need).
struct HeroStoneProgress final {
    static void Show(const Engine::Ref<Engine::UI::Label>& count, const Engine::Ref<Engine::UI::Slider>& bar,
        int64_t owned, int64_t need, bool isMax);
};

} // namespace Morvane::Template
