/*
 * Copies, clears and compares the saved board. The comparison is split so that a caller can tell a
 * changed layout from kill counts that merely moved on. Lists are compared by position, so the
 * same entries in another order count as different.
 */
#include "game/player/idle/IdleBoardData.h"

#include <algorithm>

namespace Morvane::Template {

void IdleBoardData::Clear()
{
    _spells.clear();
    _heroes.clear();
    _enhances.clear();
    _unlockMask = 0;
    _unlockRound = 0;
    _captainCellIndex = -1;
}

void IdleBoardData::CopyFrom(const IdleBoardData& other)
{
    // Copied field by field: a field added to the struct also needs a line here, in Clear and in
    // IsSameLayout.
    _spells = other._spells;
    _heroes = other._heroes;
    _enhances = other._enhances;
    _unlockMask = other._unlockMask;
    _unlockRound = other._unlockRound;
    _captainCellIndex = other._captainCellIndex;
}

bool IdleBoardData::IsSameLayout(const IdleBoardData& other) const
{
    if (_unlockMask != other._unlockMask || _unlockRound != other._unlockRound
        || _captainCellIndex != other._captainCellIndex)
        return false;
    if (_spells != other._spells || _enhances != other._enhances || _heroes.size() != other._heroes.size())
        return false;
    // The lambda takes its heroes by value, so levelling the kill count touches only a copy. Kills
    // of 5 and 9 compare equal, a differing hammer flag does not.
    return std::ranges::equal(_heroes, other._heroes, [](IdleBoardHeroData a, IdleBoardHeroData b) {
        a.KillCount = b.KillCount;
        return a == b;
    });
}

bool IdleBoardData::IsSameKillCounts(const IdleBoardData& other) const
{
    // Lists of different length are unequal. Hero identity is not checked.
    return std::ranges::equal(_heroes, other._heroes, {}, &IdleBoardHeroData::KillCount, &IdleBoardHeroData::KillCount);
}

void IdleBoardData::CopyViewStatesFrom(const IdleBoardData& other)
{
    for (auto& hero : _heroes) {
        const auto match = std::ranges::find_if(other._heroes, [&hero](const IdleBoardHeroData& candidate) {
            return candidate.CellIndex == hero.CellIndex && candidate.HeroIndex == hero.HeroIndex;
        });
        // A hero without a match is reset to false, not left as it was.
        hero.IsHammerDestroyed = match != other._heroes.end() && match->IsHammerDestroyed;
    }
}

} // namespace Morvane::Template
