/*
 * Finds the reward row for a PvP standing in a table that mixes two kinds of row: End_Rank above 0
 * marks a rank range, anything lower a minimum score. Resolve tries the ranges first and
 * GetLowestTier reads score rows alone.
 */
#include "game/ui/lobby/pvp/PvPRankTierResolver.h"

#include "game/tables/pvp/SpecData_PvPRankReward.h"

namespace Morvane::Template {

PvPRankTierResolver::PvPRankTierResolver(std::shared_ptr<SpecData_PvPRankReward> spec)
    : _spec(std::move(spec))
{
}

SpecRow<PvPRankRewardData> PvPRankTierResolver::Resolve(int ranking, int64_t score) const
{
    if (ranking <= 0 || !_spec || _spec->datas.size() == 0)
        return {};
    const auto& rows = _spec->datas;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PvPRankRewardData& row = rows[i];
        if (row.End_Rank > 0 && row.Start_Rank <= ranking && ranking <= row.End_Rank)
            return rows.Handle(i);
    }
    SpecRow<PvPRankRewardData> best;
    // The whole table is scanned, so row order does not matter: with minimums 0, 1000 and 2000, a
    // score of 1500 gives the 1000 row.
    for (size_t i = 0; i < rows.size(); ++i) {
        const PvPRankRewardData& row = rows[i];
        if (row.End_Rank < 1 && row.Min_Score <= score && (!best || row.Min_Score > best->Min_Score))
            best = rows.Handle(i);
    }
    return best;
}

SpecRow<PvPRankRewardData> PvPRankTierResolver::GetLowestTier()
{
    if (_lowestTier || !_spec)
        return _lowestTier;
    const auto& rows = _spec->datas;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PvPRankRewardData& row = rows[i];
        if (row.End_Rank < 1 && (!_lowestTier || row.Min_Score < _lowestTier->Min_Score))
            _lowestTier = rows.Handle(i);
    }
    return _lowestTier;
}

} // namespace Morvane::Template
