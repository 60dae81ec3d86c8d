/*
 * Keeps a flat list of damage ratios tagged with the object that registered them and answers a
 * query by scanning it.
 */
#include "game/battle/rules/stats/SpellIndexDamageBonusTable.h"

#include <algorithm>

namespace Morvane::Template {

void SpellIndexDamageBonusTable::Register(const void* source, int slot, int spellIndex, float ratio)
{
    if (!source)
        return;
    for (Entry& entry : _entries) {
        if (entry.Source == source) {
            // Overwriting in place keeps the entry's position, and with it the order of the float
            // sum. It also moves the bonus when the source names a new slot or spell.
            entry = Entry { source, slot, spellIndex, ratio };
            return;
        }
    }
    _entries.push_back(Entry { source, slot, spellIndex, ratio });
}

void SpellIndexDamageBonusTable::Unregister(const void* source)
{
    std::erase_if(_entries, [source](const Entry& entry) { return entry.Source == source; });
}

float SpellIndexDamageBonusTable::GetBonus(int slot, int spellIndex) const
{
    float sum = 0.0f;
    for (const Entry& entry : _entries) {
        if (entry.Slot == slot && entry.SpellIndex == spellIndex)
            sum += entry.Ratio;
    }
    return sum;
}

} // namespace Morvane::Template
