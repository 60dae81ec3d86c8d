#pragma once

namespace Morvane::Template {

/// One drawn item, as the draws hand their results to a gacha result screen.
struct GachaRolledItem {
    int ItemIdx = 0; // reward index
    int Amount = 0;
    bool IsFirstAcquired = false; // new to the player; for the caller's own use
    bool IsRareReward = false; // gets the special reveal whatever its kind
    bool IsHeroSpecialSuppressed = false; // a hero gets the plain reveal unless it is also rare

    bool operator==(const GachaRolledItem&) const = default;
};

} // namespace Morvane::Template
