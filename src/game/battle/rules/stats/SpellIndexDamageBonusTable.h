#pragma once

#include <vector>

namespace Morvane::Template {

/// Damage ratios that skills lay on one spell of one slot while they are active. Each registering object holds at
/// most one entry; objects are compared by identity and never dereferenced.
class SpellIndexDamageBonusTable final {
public:
    /// Stores or replaces the entry of `source`; a null source is ignored.
    void Register(const void* source, int slot, int spellIndex, float ratio);
    void Unregister(const void* source);
    /// The sum of the ratios of every entry with that slot and spell, in registration order; 0 when there is none.
    float GetBonus(int slot, int spellIndex) const;

private:
    struct Entry {
        const void* Source;
        int Slot;
        int SpellIndex;
        float Ratio;
    };
    std::vector<Entry> _entries;
};

} // namespace Morvane::Template
