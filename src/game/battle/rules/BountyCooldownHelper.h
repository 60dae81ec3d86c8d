#pragma once

#include <cstdint>

namespace Morvane::Template {

/// A slot's remaining bounty cooldown as the simulation keeps it.
class BountyCooldownHelper final {
public:
    /// Seconds, from the verified frame, else the predicted one; 0 without a game or frame and for a slot outside
    /// 0..3.
    static float GetCooldownRemainSeconds(int32_t globalSlot);
};

} // namespace Morvane::Template
