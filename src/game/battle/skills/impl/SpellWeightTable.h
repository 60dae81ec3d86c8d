#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// The spells a grant may draw, each with its weight, in authored order.
struct SpellWeightTable {
    struct Entry {
        int32_t SpellIndex = 0;
        int32_t Weight = 0;
        FIELDS(Entry, SpellIndex, Weight)
    };

    std::vector<Entry> Entries;
    FIELDS(SpellWeightTable, Entries)

    /// An entry of weight 1 or more that is not the excluded spell.
    bool IsCandidate(size_t index, int excludeSpellIndex) const;
    /// A weighted draw among the candidates; 0 and false when there is none.
    bool TryPick(int excludeSpellIndex, int& spellIndex) const;
};

} // namespace Morvane::Template
