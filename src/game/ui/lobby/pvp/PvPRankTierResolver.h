#pragma once

#include "game/tables/SpecRow.h"

#include <cstdint>
#include <memory>

namespace Morvane::Template {

class SpecData_PvPRankReward;
struct PvPRankRewardData;

/// The PvP tier of a rank and a season score: a top tier by rank range first, else the highest score tier reached.
class PvPRankTierResolver final {
public:
    explicit PvPRankTierResolver(std::shared_ptr<SpecData_PvPRankReward> spec);

    /// Nothing for an unranked player (ranking 0 or less) or when no tier fits.
    SpecRow<PvPRankRewardData> Resolve(int ranking, int64_t score) const;
    /// The score tier with the lowest minimum; the earlier row on ties. Cached once found.
    SpecRow<PvPRankRewardData> GetLowestTier();

private:
    std::shared_ptr<SpecData_PvPRankReward> _spec;
    SpecRow<PvPRankRewardData> _lowestTier;
};

} // namespace Morvane::Template
