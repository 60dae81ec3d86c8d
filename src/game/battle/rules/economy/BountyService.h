#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/BountyRewardSet.h"
#include "game/battle/rules/economy/IBountyService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Lockstep {
class Frame;
}

class RuntimeConfig;

namespace Morvane::Template {

class BountyEventChannel;
class IRewardService;
class ISoundService;
class SpecData_Bounty;
class SpecData_InGameCurrencyDef;
class SpecData_PvPBounty;
class ToastEventChannel;

/// Sends bounty summons, tracks which simulation enemies are live bounties, and on their death or time-out grants
/// the rewards the simulation does not pay itself, shows toasts, plays sounds and raises the bounty events.
class BountyService final : public Engine::Object, public IBountyService {
public:
    /// The notices of a bounty called, killed and got away.
    static constexpr const char* SpawnedToastKey = "toast_bounty_spawned";
    static constexpr const char* KilledToastKey = "toast_bounty_killed";
    static constexpr const char* TimedOutToastKey = "toast_bounty_timeout";

    struct ActiveBountyInfo {
        int Idx = 0;
        BountyRewardSet Rewards;
    };

    BountyService(std::shared_ptr<SpecData_Bounty> bounties, std::shared_ptr<SpecData_PvPBounty> pvpBounties,
        std::shared_ptr<SpecData_InGameCurrencyDef> currencies, Engine::Ref<BountyEventChannel> bountyChannel,
        Engine::Ref<ToastEventChannel> toastChannel, Engine::Ref<IRewardService> rewards,
        Engine::Ref<ISoundService> sounds);

    void SpawnBounty(const BountyData& row, int groupIndex, int globalPlayerIndex) override;
    void SpawnBountyPvP(const PvPBountyData& row, int globalPlayerIndex) override;
    void TryRegisterBountyEntity(Lockstep::EntityHandle entity) override;
    void OnEnemyDied(Lockstep::EntityHandle entity, int playerIndex) override;
    void OnBountyTimedOut(Lockstep::EntityHandle entity, int bountyIdx, int playerIndex) override;
    void OnBountyCooldownStarted(int playerIndex, float coolTime) override;
    void RestoreFromSnapshot() override;
    void Clear() override { _activeBounties.clear(); }

    bool IsActiveBounty(Lockstep::EntityHandle entity) const { return _activeBounties.contains(entity); }
    /// Adds the kinds of enemy that the bounties of the match can bring to `kinds`: the PvP bounties in PvP, else
    /// those of the match's difficulty.
    void AddEnemyKinds(const RuntimeConfig& config, std::vector<int32_t>& kinds) const;

private:
    bool TryResolveBountyInfo(const Lockstep::Frame& frame, int bountyIdx, ActiveBountyInfo& info) const;
    bool Register(const Lockstep::Frame& frame, Lockstep::EntityHandle entity);
    void GrantBountyReward(int rewardIndex, int amount);
    void Toast(int type, const char* key) const;
    void Play(int sound) const;

    std::shared_ptr<SpecData_Bounty> _bounties;
    std::shared_ptr<SpecData_PvPBounty> _pvpBounties;
    std::shared_ptr<SpecData_InGameCurrencyDef> _currencies;
    Engine::Ref<BountyEventChannel> _bountyChannel;
    Engine::Ref<ToastEventChannel> _toastChannel;
    Engine::Ref<IRewardService> _rewards;
    Engine::Ref<ISoundService> _sounds;
    struct HandleLess {
        bool operator()(Lockstep::EntityHandle a, Lockstep::EntityHandle b) const noexcept
        {
            return a.Index != b.Index ? a.Index < b.Index : a.Version < b.Version;
        }
    };
    std::map<Lockstep::EntityHandle, ActiveBountyInfo, HandleLess> _activeBounties;
    bool _suppressNextLocalCooldown = false;
};

} // namespace Morvane::Template
