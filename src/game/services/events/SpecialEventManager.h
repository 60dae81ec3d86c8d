#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "game/services/events/EventManagerBase.h"
#include "game/services/events/ISpecialEventService.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Template {

class IRewardService;
class SpecData_CurrencyDef;
class SpecData_SpecialEventAttend;
class SpecData_SpecialEventExchangeShop;
class SpecData_SpecialEventMission;
class SpecData_SpecialEventMissionReward;
class SpecData_SpecialEventPackage;
class SpecData_SpecialEventSchedule;
class SpecialEventExchangeContext;
class SpecialEventRankScoreReporter;
class TimeEventChannel;

/// Runs the special event on the boot object: resolves the season by the server clock, moves the stored progress to
/// a new season (wiping the old season's currencies), shows the season's currencies with their season icons, counts
/// the day missions in the scope "specialevent/{season}" (expiring at the season's end), adds event points to the
/// score, and grants the claims. It caches only the active season. Main thread only.
class SpecialEventManager final : public SeasonEventManagerBase<ISpecialEventService, SpecialEventScheduleData> {
    FIELDS(SpecialEventManager)

public:
    /// Ad claims of the free reward: a season's, or a UTC day's when the free reward renews daily.
    static constexpr int AdClaimLimit = 2;

    SpecialEventManager();
    ~SpecialEventManager() override;

    bool IsEventActive() override;
    void EnsureSeasonApplied() override;
    bool IsSeasonActiveNow(int seasonIdx) override;
    int64_t GetRankingScore() override;
    void AddRankingScore(int64_t amount) override;
    void SubmitRankingScore() override;
    void AddPassBoxCount(int count) override;
    bool HasSeenOpenPopup() override;
    void MarkOpenPopupSeen() override;
    int GetUnlockedDay() override;
    bool IsDayUnlocked(int day) override;
    void GetMissions(std::vector<SpecRow<SpecialEventMissionData>>& list) override;
    int GetMissionProgress(const SpecialEventMissionData& mission) override;
    bool IsMissionClearable(const SpecialEventMissionData& mission) override;
    bool IsMissionCleared(int missionRowIdx) override;
    void ClearMission(const SpecialEventMissionData& mission) override;
    int GetEventScore() override;
    int GetMaxScore() override;
    void GetMissionRewards(std::vector<SpecRow<SpecialEventMissionRewardData>>& list) override;
    bool IsRewardClaimable(const SpecialEventMissionRewardData& reward) override;
    bool IsRewardClaimed(int rewardOrder) override;
    void ClaimReward(const SpecialEventMissionRewardData& reward) override;
    SpecRow<SpecialEventAttendData> GetAttendData(int day) override;
    int GetAttendMaxDay() override;
    int GetAttendCurrentDay() override;
    bool CanClaimAttendToday() override;
    bool IsAttendAllClaimed() override;
    bool IsAttendClaimed(int day) override;
    bool IsAttendCurrentTarget(int day) override;
    void ClaimAttend(const SpecRow<SpecialEventAttendData>& day) override;
    void RefreshAttendDailyGate() override;
    std::string GetModuleStateText(const std::string& moduleKey) override;
    void SetModuleStateText(const std::string& moduleKey, std::string text) override;
    int GetGachaCurrencyIdx() override;
    int GetMinigameCurrencyIdx() override;
    int GetGachaDrawCost() override;
    ESpecialEventFreeRewardState GetFreeRewardState() override;
    bool TryClaimFreeReward(bool isAdClaim) override;
    int GetAdClaimedCount() override;
    int GetAdClaimLimit() override { return AdClaimLimit; }
    Engine::Ref<IExchangeShopContext> GetExchangeContext() override;
    void GetPackages(std::vector<SpecRow<SpecialEventPackageData>>& list) override;
    bool TryGetActiveSeasonPackagePeriod(int productIdx, Engine::DateTime& start, Engine::DateTime& end) override;

    /// Completes at once.
    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager);

protected:
    void Prepare() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    Engine::Ref<UserSpecialEventModel> Model() const;
    bool TryGetNow(Engine::DateTime& nowUtc) const;
    /// The mission scope of the active season; opened when it is missing.
    std::string EnsureMissionScope();
    void ApplySeasonCurrencies(const SpecialEventScheduleData& season);
    void ResetSeasonCurrencies();
    void RegisterCurrencyIcon(int currencyIdx, const std::string& iconKey);
    void WipeEventCurrencies(int oldSeasonIdx, int newSeasonIdx);
    /// Grants the pairs, up to the shorter list, with a reward toast.
    void Grant(const std::vector<int>& indices, const std::vector<int>& amounts, const std::string& reason);
    void HandleSecondChanged(const Engine::DateTime& time);
    void HandleMinuteChanged(const Engine::DateTime& time);
    void HandleDateChanged(const Engine::DateTime& time);
    void HandleModelChanged();
    void HandleAddCurrency(const int& currencyIdx, const int64_t& amount);

    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<IRewardService> _rewardService;
    std::shared_ptr<SpecData_SpecialEventSchedule> _specSchedule;
    std::shared_ptr<SpecData_SpecialEventMission> _specMission;
    std::shared_ptr<SpecData_SpecialEventMissionReward> _specMissionReward;
    std::shared_ptr<SpecData_SpecialEventAttend> _specAttend;
    std::shared_ptr<SpecData_SpecialEventExchangeShop> _specExchange;
    std::shared_ptr<SpecData_SpecialEventPackage> _specPackage;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    Engine::Owned<SpecialEventExchangeContext> _exchangeContext;
    Engine::Owned<SpecialEventRankScoreReporter> _rankScoreReporter;
    int _appliedCurrencySeasonIdx = 0; // none
};

} // namespace Morvane::Template
