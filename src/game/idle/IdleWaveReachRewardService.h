/*
 * Declares the service behind the wave-reach rewards, whose claimed rows and progress live in the
 * season model. The object itself keeps just a table cache and a scratch list of the rows being
 * claimed.
 */
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdleWaveReachRewardService.h"

#include <memory>
#include <optional>

namespace Morvane::Template {

class IRewardService;
class SpecDataManager;
class UserDataManager;

/// Keeps the table's sorted rows from the first use on. A claim is granted before it is recorded.
class IdleWaveReachRewardService final : public Engine::Object, public IIdleWaveReachRewardService {
public:
    static constexpr const char* REWARD_REASON = "IdleWaveReach";

    IdleWaveReachRewardService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables,
        Engine::Ref<IRewardService> rewardService);

    IdleEventPair OnProgressChanged() override;
    const std::vector<SpecRow<IdleWaveReachRewardData>>& GetSortedDatas() override;
    int GetClearedWave() const override;
    EIdleWaveReachRewardState GetState(const IdleWaveReachRewardData& row) const override;
    bool HasClaimable() override;
    bool TryClaim(const IdleWaveReachRewardData& row) override;
    int ClaimAll() override;

private:
    // Expects the rewards queued in _rewardService and the matching row indices in _claimBuffer.
    void GrantAndRecord();

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _tables;
    Engine::Ref<IRewardService> _rewardService;
    // Empty until the first GetSortedDatas call, which tells a table not yet read from one without
    // rows.
    std::optional<std::vector<SpecRow<IdleWaveReachRewardData>>> _sorted;
    // Refilled at the start of each claim that goes ahead.
    std::vector<int> _claimBuffer;
};

} // namespace Morvane::Template
