#pragma once

#include "engine/base/Event.h"
#include "game/tables/SpecRow.h"

#include <vector>

namespace Morvane::Template {

struct IdleWaveRewardData;

/// Pays each idle wave's first-clear reward into the idle wallet, once a season. Only the last claimed wave is kept,
/// so claiming a wave counts every wave below it as claimed.
class IIdleWaveRewardService {
public:
    virtual Engine::Event<int>& OnRewardClaimed() = 0;
    virtual int LastClaimedWave() const = 0;
    virtual bool IsClaimed(int wave) const = 0;
    virtual SpecRow<IdleWaveRewardData> GetRewardData(int wave) const = 0;
    virtual bool TryClaim(int wave) = 0;
    /// Refills `list` with at most 20 waves from the last claimed one, shifted back to end at the last wave.
    virtual void GetDisplayWaves(std::vector<int>& list) const = 0;

protected:
    ~IIdleWaveRewardService() = default;
};

} // namespace Morvane::Template
