#pragma once

#include "game/player/pass/UserPassRewardClaimSet.h"

#include <cstdint>

namespace Morvane::Template {

/// The scan the pass red dots share: walking the pass rows in table order, whether some step the progress reached
/// still has its free reward, or with the pass bought its premium one, unclaimed.
template <typename Rows, typename PassModel>
bool HasClaimablePassStep(const Rows& rows, int64_t progress, bool premium, const PassModel& passModel)
{
    for (const auto& row : rows) {
        if (row.Score > progress)
            continue;
        if (!passModel.IsRewardClaimed(row.PassStep, EPassRewardTrack::Normal)
            || (premium && !passModel.IsRewardClaimed(row.PassStep, EPassRewardTrack::Premium)))
            return true;
    }
    return false;
}

} // namespace Morvane::Template
