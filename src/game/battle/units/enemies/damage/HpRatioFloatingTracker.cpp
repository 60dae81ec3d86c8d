/*
 * Keeps a short queue of whole damage values and matches confirmed damage against it by value,
 * earliest entry first.
 */
#include "game/battle/units/enemies/damage/HpRatioFloatingTracker.h"

#include "engine/base/Rounding.h"

#include <algorithm>

namespace Morvane::Template {

void HpRatioFloatingTracker::Reserve(Lockstep::Fixed damage)
{
    if (_pending.size() >= MaxPendingCount)
        _pending.pop_front();
    // Truncated from a float, like the confirmed damage it is compared with: raw 98304 is 1.5 and
    // is kept as 1.
    const float whole = static_cast<float>(damage.Raw) * (1.0f / 65536.0f);
    _pending.push_back(Engine::TruncateToInt<int64_t>(whole));
}

bool HpRatioFloatingTracker::TryConsume(int64_t displayedDamage)
{
    const auto found = std::ranges::find(_pending, displayedDamage);
    if (found == _pending.end())
        return false;
    _pending.erase(found);
    return true;
}

} // namespace Morvane::Template
