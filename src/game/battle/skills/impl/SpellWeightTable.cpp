/*
 * Picks a spell index at random in proportion to weight, in two passes over the entries: the first
 * adds up the candidates' weights, the second walks them in the same order to find where the roll
 * lands. Both passes use the same candidate test, so the total and the walk agree.
 */
#include "game/battle/skills/impl/SpellWeightTable.h"

#include "engine/base/Random.h"

namespace Morvane::Template {

bool SpellWeightTable::IsCandidate(size_t index, int excludeSpellIndex) const
{
    return index < Entries.size() && Entries[index].Weight >= 1 && Entries[index].SpellIndex != excludeSpellIndex;
}

bool SpellWeightTable::TryPick(int excludeSpellIndex, int& spellIndex) const
{
    spellIndex = 0;
    int64_t total = 0;
    for (size_t i = 0; i < Entries.size(); ++i)
        if (IsCandidate(i, excludeSpellIndex))
            total += Entries[i].Weight;
    if (total <= 0)
        return false;
    int64_t roll = Engine::Random::Shared().Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    for (size_t i = 0; i < Entries.size(); ++i) {
        if (!IsCandidate(i, excludeSpellIndex))
            continue;
        // With weights 2, 0 and 3 the total is 5: a roll of 0 or 1 takes the first entry, 2 to 4
        // the third.
        if (roll < Entries[i].Weight) {
            spellIndex = Entries[i].SpellIndex;
            return true;
        }
        roll -= Entries[i].Weight;
    }
    return false;
}

} // namespace Morvane::Template
