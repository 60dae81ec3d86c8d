#pragma once

#include "game/idle/IdleEventPair.h"
#include "game/player/pass/UserPassRewardClaimSet.h"
#include "game/tables/SpecRow.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Morvane::Template {

struct IdlePassData;

/// One reward of the idle pass that can be claimed now.
struct IdlePassClaimEntry {
    int PassIdx = 0;
    EPassRewardTrack Track = EPassRewardTrack::Normal;
    int RewardIndex = 0;
    int RewardAmount = 0;
};

/// The idle season's reward track, keyed to the highest idle wave cleared: a free track, a middle track unlocked by
/// paying once a season, and a premium track bought in the store during the season. Claims are recorded here and
/// granted by the caller.
class IIdlePassService {
public:
    virtual Engine::Event<int>& OnPurchaseChanged() = 0;
    /// Raised on claims, on the middle unlock and when the best wave rises.
    virtual IdleEventPair OnProgressChanged() = 0;
    virtual const std::vector<SpecRow<IdlePassData>>& GetSortedDatas() = 0;
    virtual std::string GetProductId() const = 0;
    virtual bool IsPremiumActive() const = 0;
    virtual bool IsMiddleUnlocked() const = 0;
    virtual bool IsTrackActive(EPassRewardTrack track) const = 0;
    virtual int MiddleCostIdx() const = 0;
    virtual int MiddleCostAmount() const = 0;
    virtual bool CanAffordMiddle() const = 0;
    virtual bool TryUnlockMiddle() = 0;
    virtual int64_t GetClearedWave() const = 0;
    virtual bool IsRewardClaimed(int passIdx, EPassRewardTrack track) const = 0;
    virtual int CollectClaimable(std::vector<IdlePassClaimEntry>& buffer) = 0;
    virtual void ClaimRewards(std::span<const IdlePassClaimEntry> entries) = 0;
    virtual bool HasClaimable() = 0;

protected:
    ~IIdlePassService() = default;
};

} // namespace Morvane::Template
