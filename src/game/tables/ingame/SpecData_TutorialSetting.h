#pragma once

#include "algorithm"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// A board cell of the tutorial's script.
struct TutorialCell {
    FIELDS(TutorialCell, x, y)

    int x = 0;
    int y = 0;
};

/// Scripts the tutorial match and the first draws: a settings table without rows.
class SpecData_TutorialSetting final : public SpecSettingsTable<SpecData_TutorialSetting> {
    SPEC_DATA(SpecData_TutorialSetting)
    FIELDS(SpecData_TutorialSetting, _summonSpellSequence, _gachaRewardSequence, _relicGachaRewardSequence,
        _tutorialUnlockHeroIndexes, _heroSummonCellSequence, _captainMoveCellSequence)

public:
    /// Entry n of each sequence, or −1 when n is negative or past the end.
    int GetSummonSpellIndex(int n) const { return At(_summonSpellSequence, n); }
    int GetGachaTableIndex(int n) const { return At(_gachaRewardSequence, n); }
    int GetRelicGachaIndex(int n) const { return At(_relicGachaRewardSequence, n); }
    bool IsTutorialUnlockHero(int heroIdx) const
    {
        return std::find(_tutorialUnlockHeroIndexes.begin(), _tutorialUnlockHeroIndexes.end(), heroIdx)
            != _tutorialUnlockHeroIndexes.end();
    }
    /// The cell of the n-th hero summon; nothing past the end.
    std::optional<TutorialCell> TryGetHeroSummonCell(int n) const { return CellAt(_heroSummonCellSequence, n); }
    int CaptainMoveCellCount() const { return static_cast<int>(_captainMoveCellSequence.size()); }
    std::optional<TutorialCell> TryGetCaptainMoveCell(int n) const { return CellAt(_captainMoveCellSequence, n); }

private:
    static int At(const std::vector<int>& list, int n)
    {
        return n < 0 || n >= static_cast<int>(list.size()) ? -1 : list[static_cast<size_t>(n)];
    }
    static std::optional<TutorialCell> CellAt(const std::vector<TutorialCell>& list, int n)
    {
        if (n < 0 || n >= static_cast<int>(list.size()))
            return std::nullopt;
        return list[static_cast<size_t>(n)];
    }

    std::vector<int> _summonSpellSequence;
    std::vector<int> _gachaRewardSequence;
    std::vector<int> _relicGachaRewardSequence;
    std::vector<int> _tutorialUnlockHeroIndexes;
    std::vector<TutorialCell> _heroSummonCellSequence;
    std::vector<TutorialCell> _captainMoveCellSequence;
};

} // namespace Morvane::Template
