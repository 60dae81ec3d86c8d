#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdlePassService.h"

#include <memory>
#include <optional>

namespace Morvane::Template {

class SpecDataManager;
class UserDataManager;

/// The premium track counts purchases of the pass product since the idle season started, so a pass of an earlier
/// season gives nothing. The middle track's price may be any currency.
class IdlePassService final : public Engine::Object, public IIdlePassService {
public:
    static constexpr const char* MIDDLE_UNLOCK_REASON = "IdlePassMiddleUnlock";

    IdlePassService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables);

    Engine::Event<int>& OnPurchaseChanged() override;
    IdleEventPair OnProgressChanged() override;
    const std::vector<SpecRow<IdlePassData>>& GetSortedDatas() override;
    std::string GetProductId() const override;
    bool IsPremiumActive() const override;
    bool IsMiddleUnlocked() const override;
    bool IsTrackActive(EPassRewardTrack track) const override;
    int MiddleCostIdx() const override;
    int MiddleCostAmount() const override;
    bool CanAffordMiddle() const override;
    bool TryUnlockMiddle() override;
    int64_t GetClearedWave() const override;
    bool IsRewardClaimed(int passIdx, EPassRewardTrack track) const override;
    int CollectClaimable(std::vector<IdlePassClaimEntry>& buffer) override;
    void ClaimRewards(std::span<const IdlePassClaimEntry> entries) override;
    bool HasClaimable() override;

private:
    /// With a buffer, appends every claimable entry; without one, stops at the first.
    bool ScanClaimable(std::vector<IdlePassClaimEntry>* buffer);

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _tables;
    std::optional<std::vector<SpecRow<IdlePassData>>> _sortedCache;
    Engine::Event<> _claimChanged;
};

} // namespace Morvane::Template
