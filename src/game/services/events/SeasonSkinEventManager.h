#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "game/services/events/EventManagerBase.h"
#include "game/services/events/ISeasonSkinEventService.h"
#include "game/services/events/SeasonSkinEventDrawExecutor.h"

#include <memory>
#include <optional>
#include <string>

namespace Morvane::Template {

class IMissionService;
class IRewardService;
class SeasonSkinEventExchangeContext;
class SpecData_CurrencyDef;
class SpecData_EventSeasonSkinExchangeShop;
class SpecData_EventSeasonSkinGacha;
class SpecData_EventSeasonSkinMission;
class SpecData_EventSeasonSkinPackage;
class SpecData_EventSeasonSkinPity;
class SpecData_EventSeasonSkinSchedule;
class TimeEventChannel;
class UserSeasonSkinEventModel;

/// Runs the season-skin event on the boot object: resolves the season by the server clock, points the three event
/// currency types at the season's currencies, moves the stored progress to a new season (wiping the old season's
/// currencies), opens a mission score scope a UTC day ("seasonskin/{season}/{yyyyMMdd}", expiring at the earlier of
/// the next midnight and the season's end), charges and rolls the draws, and grants the claims. Main thread only.
class SeasonSkinEventManager final
    : public SeasonEventManagerBase<ISeasonSkinEventService, EventSeasonSkinScheduleData> {
    FIELDS(SeasonSkinEventManager)

public:
    static constexpr int CyclePityInterval = 100; // draws per cycle pity reward
    static constexpr int CyclePityRewardAmount = 1; // premium tokens per cycle pity reward
    static constexpr int AdClaimLimit = 2; // ad claims of the free reward

    SeasonSkinEventManager();
    ~SeasonSkinEventManager() override;

    Engine::Event<int>& OnDrawCountChanged() override { return _onDrawCountChanged; }
    bool IsEventActive() override;
    void EnsureSeasonApplied() override;
    int TotalDrawCount() override;
    int GetTicketCostPerDraw() override;
    int64_t GetTicketBalance() override;
    bool TryDraw(int drawCount, std::vector<GachaRolledItem>& result) override;
    void GetPitySchedule(std::vector<SpecRow<EventSeasonSkinPityData>>& list) override;
    bool IsPityClaimable(const EventSeasonSkinPityData& row) override;
    bool IsPityClaimed(int drawCount) override;
    void ClaimPity(const EventSeasonSkinPityData& row) override;
    int GetPendingCyclePityCount() override;
    bool TryClaimCyclePity() override;
    void GetGachaPool(std::vector<SpecRow<EventSeasonSkinGachaData>>& list) override;
    int GetGachaTotalWeight() override;
    bool ContainsRareReward(const std::vector<GachaRolledItem>& items) override;
    ESeasonSkinFreeRewardState GetFreeRewardState() override;
    bool TryClaimFreeReward(bool isAdClaim) override;
    int GetAdClaimedCount() override;
    int GetAdClaimLimit() override { return AdClaimLimit; }
    void GetMissions(std::vector<SpecRow<EventSeasonSkinMissionData>>& list) override;
    int GetMissionProgress(const EventSeasonSkinMissionData& row) override;
    bool IsMissionClearable(const EventSeasonSkinMissionData& row) override;
    bool IsMissionCleared(int missionRowIdx) override;
    void ClearMission(const EventSeasonSkinMissionData& row) override;
    Engine::Ref<IExchangeShopContext> GetExchangeContext() override;
    void GetPackages(std::vector<SpecRow<EventSeasonSkinPackageData>>& list) override;
    bool TryGetActiveSeasonPackagePeriod(int productIdx, Engine::DateTime& start, Engine::DateTime& end) override;

    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager);

protected:
    void Prepare() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    Engine::Ref<UserSeasonSkinEventModel> Model() const;
    std::optional<Engine::DateTime> Now() const;
    void ApplySeasonCurrencies(const EventSeasonSkinScheduleData& season);
    void ClearSeasonCurrencies();
    void ResetSeasonCurrencies();
    void WipeEventCurrencies(int oldSeasonIdx, int newSeasonIdx);
    /// Grants one reward through the reward service with a toast; false without the service.
    bool Grant(int rewardIndex, int amount, std::string reasonLabel);
    void HandleSecondChanged(const Engine::DateTime& time);
    void HandleMinuteChanged(const Engine::DateTime& time);
    void HandleDateChanged(const Engine::DateTime& time);
    void HandleModelChanged();
    void HandleModelDrawCountChanged(const int& totalDrawCount);

    Engine::Event<int> _onDrawCountChanged;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<IMissionService> _missionService;
    std::shared_ptr<SpecData_EventSeasonSkinSchedule> _specSeason;
    std::shared_ptr<SpecData_EventSeasonSkinGacha> _specGacha;
    std::shared_ptr<SpecData_EventSeasonSkinPity> _specPity;
    std::shared_ptr<SpecData_EventSeasonSkinMission> _specMission;
    std::shared_ptr<SpecData_EventSeasonSkinExchangeShop> _specExchange;
    std::shared_ptr<SpecData_EventSeasonSkinPackage> _specPackage;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    std::optional<SeasonSkinEventDrawExecutor> _drawExecutor;
    Engine::Owned<SeasonSkinEventExchangeContext> _exchangeContext;
    std::string _scopeKey;
    int _ticketIdx = 0;
    int _tokenIdx = 0;
    int _tokenPremiumIdx = 0;
    int _defaultTicketIdx = 0;
    int _defaultTokenIdx = 0;
    int _defaultTokenPremiumIdx = 0;
    int _appliedCurrencySeasonIdx = 0; // 0: none registered
};

} // namespace Morvane::Template
