#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdlePatrolService.h"

#include <memory>
#include <optional>

namespace Morvane::Template {

class IIdlePremiumService;
class IIdleRelicStatReader;
class IIdleWallet;
class IRewardService;
class SpecDataManager;
class UserDataManager;
class UserIdleSeasonModel;
struct IdlePatrolSettingData;

/// Keeps its whole record in the idle season model, so a new season starts the patrol over. Settling turns whole
/// minutes only into rewards; the seconds left over count towards the next settle.
class IdlePatrolService final : public Engine::Object, public IIdlePatrolService {
public:
    static constexpr const char* CLAIM_REASON = "IdlePatrolNormal";
    static constexpr const char* QUICK_REASON = "IdlePatrolQuick";
    static constexpr const char* GEM_REASON = "IdlePatrolGem";
    static constexpr int MIN_CLAIM_MINUTES = 1;
    static constexpr int MIN_REWARD_WAVE = 1;

    IdlePatrolService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables,
        Engine::Ref<IRewardService> rewardService, Engine::Ref<IIdlePremiumService> premiumService,
        Engine::Ref<IIdleRelicStatReader> relicStatReader, Engine::Ref<IIdleWallet> wallet);

    Engine::Event<>& OnChanged() override;
    bool IsConfigured() const override;
    int MaxMinutes() const override;
    int QuickPatrolMinutes() const override;
    int QuickPatrolDailyCount() const override;
    int GemPatrolCost() const override;
    int GemPatrolDailyCount() const override;
    int BestWave() const override;
    SpecRow<IdleOfflineRewardData> GetRewardData() const override;
    bool TryGetElapsed(Engine::Ticks& elapsed) const override;
    bool HasClaimableReward() const override;
    void SettleAccrual() override;
    int64_t GetPreviewAmount(int rewardIdx) const override;
    void EnsureClaimTime() override;
    int GetQuickPatrolRemainCount() const override;
    EIdlePatrolResult TryClaim() override;
    EIdlePatrolResult CanQuickPatrol() const override;
    EIdlePatrolResult TryQuickPatrol() override;
    int GetGemPatrolRemainCount() const override;
    EIdlePatrolResult TryGemPatrol() override;

private:
    UserIdleSeasonModel& Season() const;
    const IdlePatrolSettingData& Setting() const;
    static std::optional<Engine::DateTime> TryGetNow();
    /// The settle time; else the last claim; else the season's start. Unset when none of them is.
    Engine::DateTime GetSettleBaseTime() const;
    /// Pays `minutes` worth of the current rate at once, with a toast.
    void GrantMinutes(int minutes, const char* reason);

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _tables;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<IIdlePremiumService> _premiumService;
    Engine::Ref<IIdleRelicStatReader> _relicStatReader;
    Engine::Ref<IIdleWallet> _wallet;
};

} // namespace Morvane::Template
