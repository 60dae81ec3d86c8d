#pragma once

#include <cstdint>

namespace Morvane::Template {

struct DamageInfo;

/// Reports the hits a local projectile of the local player's hero landed to the stage report's per-hero counters;
/// a bot's or another player's projectile reports nothing.
class HeroHitCountReporter final {
public:
    /// Resets `hitCount` once it is reported.
    static void Report(const DamageInfo& damageInfo, int64_t& hitCount);
};

} // namespace Morvane::Template
