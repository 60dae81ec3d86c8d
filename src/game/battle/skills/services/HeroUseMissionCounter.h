#pragma once

#include <cstdint>

namespace Morvane::Template {

struct SkillContext;

/// Counts a use of the local player's hero for the stage report's per-hero missions, under the hero's base index;
/// other players' heroes and a scene without the counter count nothing.
class HeroUseMissionCounter final {
public:
    static void Count(const SkillContext& context, int64_t amount = 1);
};

} // namespace Morvane::Template
