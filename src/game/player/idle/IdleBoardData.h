#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

struct IdleBoardSpellData {
    int SpellIndex = 0;
    int Count = 0;
    int LockedCount = 0;
    bool operator==(const IdleBoardSpellData&) const = default;
    FIELDS(IdleBoardSpellData, SpellIndex, Count, LockedCount)
};

struct IdleBoardHeroData {
    int HeroIndex = 0;
    int CellIndex = 0;
    int KillCount = 0;
    int WaveGrowthStack = 0;
    int BonusSpellIndex = 0;
    int BonusSpellAmount = 0;
    bool IsHammerDestroyed = false;
    bool operator==(const IdleBoardHeroData&) const = default;
    FIELDS(IdleBoardHeroData, HeroIndex, CellIndex, KillCount, WaveGrowthStack, BonusSpellIndex, BonusSpellAmount,
        IsHammerDestroyed)
};

struct IdleBoardEnhanceData {
    int CellIndex = 0;
    int HeroIdx = 0;
    int SkillIndex = 0;
    int Level = 0;
    bool operator==(const IdleBoardEnhanceData&) const = default;
    FIELDS(IdleBoardEnhanceData, CellIndex, HeroIdx, SkillIndex, Level)
};

/// The idle board as saved between sessions: spells, heroes with their cells, skill enhancements, the unlocked cells
/// and the captain's cell.
struct IdleBoardData {
    std::vector<IdleBoardSpellData> _spells;
    std::vector<IdleBoardHeroData> _heroes;
    std::vector<IdleBoardEnhanceData> _enhances;
    int64_t _unlockMask = 0; // one bit per unlocked cell
    uint8_t _unlockRound = 0;
    int _captainCellIndex = -1; // -1: none
    FIELDS(IdleBoardData, _spells, _heroes, _enhances, _unlockMask, _unlockRound, _captainCellIndex)

    const std::vector<IdleBoardSpellData>& Spells() const noexcept { return _spells; }
    const std::vector<IdleBoardHeroData>& Heroes() const noexcept { return _heroes; }
    const std::vector<IdleBoardEnhanceData>& Enhances() const noexcept { return _enhances; }
    std::vector<IdleBoardSpellData>& Spells() noexcept { return _spells; }
    std::vector<IdleBoardHeroData>& Heroes() noexcept { return _heroes; }
    std::vector<IdleBoardEnhanceData>& Enhances() noexcept { return _enhances; }
    int64_t UnlockMask() const noexcept { return _unlockMask; }
    uint8_t UnlockRound() const noexcept { return _unlockRound; }
    int CaptainCellIndex() const noexcept { return _captainCellIndex; }

    bool HasContent() const noexcept { return !_spells.empty() || !_heroes.empty() || _unlockMask != 0; }
    void Clear();
    void CopyFrom(const IdleBoardData& other);
    /// Everything equal but the heroes' kill counts.
    bool IsSameLayout(const IdleBoardData& other) const;
    bool IsSameKillCounts(const IdleBoardData& other) const;
    /// Takes each hero's hammer state from the other board's hero on the same cell with the same index.
    void CopyViewStatesFrom(const IdleBoardData& other);
};

} // namespace Morvane::Template
