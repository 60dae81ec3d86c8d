#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// The price and chance of one unlock round.
struct UnlockEntry {
    FIELDS(UnlockEntry, MagicStoneCost, SuccessPercent)

    int64_t MagicStoneCost = 0; // whole magic stones
    int SuccessPercent = 100;
};

/// What each successive cell unlock of a player costs and how likely it succeeds; rounds past the list reuse its
/// last entry.
struct MapCellUnlockSetting {
    FIELDS(MapCellUnlockSetting, _entries)

    /// Throws `std::logic_error` for an empty list.
    const UnlockEntry& GetEntry(int round) const;

    std::vector<UnlockEntry> _entries;
};

} // namespace Morvane::Template
