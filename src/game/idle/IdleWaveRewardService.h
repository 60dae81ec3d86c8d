/*
 * Declares the first-clear reward service, which keeps no progress of its own and asks the season
 * model each time.
 */
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdleWaveRewardService.h"

#include <memory>

namespace Morvane::Template {

class IIdleWallet;
class SpecDataManager;
class UserDataManager;

/// The rewards go straight into the wallet, without the reward toast: they must be idle currencies.
class IdleWaveRewardService final : public Engine::Object, public IIdleWaveRewardService {
public:
    static constexpr const char* REASON_PREFIX = "IdleWaveFirstClear_";
    // Upper limit of the list from GetDisplayWaves; a table with fewer waves gives a shorter one.
    static constexpr int DISPLAY_COUNT = 20;

    IdleWaveRewardService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables,
        Engine::Ref<IIdleWallet> wallet);

    Engine::Event<int>& OnRewardClaimed() override { return _onRewardClaimed; }
    int LastClaimedWave() const override;
    // One number stands for all earlier waves: when the last claimed is 7, waves 1 to 7 count as
    // claimed and 8 does not.
    bool IsClaimed(int wave) const override { return LastClaimedWave() >= wave; }
    SpecRow<IdleWaveRewardData> GetRewardData(int wave) const override;
    bool TryClaim(int wave) override;
    void GetDisplayWaves(std::vector<int>& list) const override;

private:
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _tables;
    Engine::Ref<IIdleWallet> _wallet;
    // Carries the wave number just claimed.
    Engine::Event<int> _onRewardClaimed;
};

} // namespace Morvane::Template
