/*
 * Relays the stages of a bounty, from spawn to timeout or kill and on to the cooldown, from the
 * code that detects them to subscribers. The methods forward their arguments unchanged and keep no
 * state.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/battle/rules/BountyRewardSet.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace Morvane::Template {

/// Bounty monsters. `lane` is the bounty's player (lane) index as the simulation gives it.
class BountyEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<int32_t> OnBountySpawned;
    // The first number is the bounty's index and the second the lane; both are `int32_t`, so the
    // compiler cannot catch a swap.
    ChannelEvent<int32_t, int32_t> OnBountyTimedOut;
    ChannelEvent<int32_t, int32_t, BountyRewardSet> OnBountyKilled;
    // Unlike `OnBountyKilled`, this carries no rewards.
    ChannelEvent<int32_t, int32_t> OnAnyLaneBountyKilled;
    ChannelEvent<float> OnBountyCooldownStarted;

    void BountySpawned(int32_t bountyIdx) const { OnBountySpawned.Raise(bountyIdx); }
    void BountyTimedOut(int32_t bountyIdx, int32_t lane) const { OnBountyTimedOut.Raise(bountyIdx, lane); }
    void BountyKilled(int32_t bountyIdx, int32_t lane, const BountyRewardSet& rewards) const
    {
        OnBountyKilled.Raise(bountyIdx, lane, rewards);
    }
    void AnyLaneBountyKilled(int32_t bountyIdx, int32_t lane) const { OnAnyLaneBountyKilled.Raise(bountyIdx, lane); }
    void CooldownStarted(float coolTime) const { OnBountyCooldownStarted.Raise(coolTime); }
};

} // namespace Morvane::Template
