#pragma once

#include "lockstep/Fixed.h"

#include <cstdint>
#include <deque>

namespace Morvane::Template {

/// Which confirmed hits were damage by a share of HP, so that their numbers get their own look: the values sent,
/// matched against the values the simulation confirms.
class HpRatioFloatingTracker final {
public:
    static constexpr size_t MaxPendingCount = 8;

    /// Keeps the whole damage of a sent hit; the oldest goes when eight are pending.
    void Reserve(Lockstep::Fixed damage);
    /// Removes the first pending value equal to `displayedDamage`; whether there was one.
    bool TryConsume(int64_t displayedDamage);
    void Reset() { _pending.clear(); }
    size_t PendingCount() const { return _pending.size(); }

private:
    std::deque<int64_t> _pending;
};

} // namespace Morvane::Template
