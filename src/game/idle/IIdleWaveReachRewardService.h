#pragma once

#include "game/idle/IdleEventPair.h"
#include "game/tables/SpecRow.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

struct IdleWaveReachRewardData;

enum class EIdleWaveReachRewardState : int32_t { Locked = 0, Claimable = 1, Claimed = 2 };

/// Milestone rewards for the waves the player has cleared this season, claimed one by one or all at once.
class IIdleWaveReachRewardService {
public:
    /// Raised when a claim is recorded and when the best wave rises.
    virtual IdleEventPair OnProgressChanged() = 0;
    virtual const std::vector<SpecRow<IdleWaveReachRewardData>>& GetSortedDatas() = 0;
    virtual int GetClearedWave() const = 0;
    virtual EIdleWaveReachRewardState GetState(const IdleWaveReachRewardData& row) const = 0;
    virtual bool HasClaimable() = 0;
    virtual bool TryClaim(const IdleWaveReachRewardData& row) = 0;
    /// The number of rows claimed, all under one reward toast.
    virtual int ClaimAll() = 0;

protected:
    ~IIdleWaveReachRewardService() = default;
};

} // namespace Morvane::Template
