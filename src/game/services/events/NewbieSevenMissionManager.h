#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/services/events/EventManagerBase.h"
#include "game/services/events/INewbieSevenMissionService.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Morvane::Template {

class IRewardService;
class SpecData_CurrencyDef;
class SpecData_EventNewbieSevenMissionPeriod;
class SpecData_EventNewbieSevenMissionReward;
class SpecData_ProductIAP;
class TimeEventChannel;

/// Runs the newcomer seven-day event on the boot object: keeps its start in the player's model, opens one mission
/// score scope a day ("newbie7/day1" to "newbie7/day7", all expiring at the event's end), counts the event points
/// and grants missions and track rewards. Neither checks the end: what was counted stays claimable. Main thread only.
class NewbieSevenMissionManager final : public EventManagerBase, public INewbieSevenMissionService {
    FIELDS(NewbieSevenMissionManager)

public:
    static constexpr int MAX_DAY = 7;

    NewbieSevenMissionManager();
    ~NewbieSevenMissionManager() override;

    Engine::Event<>& OnChanged() override { return _onChanged; }
    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager) override;
    void NotifyUserDataLoaded() override;
    Engine::DateTime GetEventEndTime() override;
    bool IsEventExpired() override;
    int GetEventScore() override;
    int GetMaxScore() override { return _maxScore; }
    bool IsRewardClaimable(const EventNewbieSevenMissionRewardData& row, ENewbieRewardTrack track) override;
    bool IsRewardClaimed(int rewardOrder, ENewbieRewardTrack track) override;
    void ClaimReward(const EventNewbieSevenMissionRewardData& row, ENewbieRewardTrack track) override;
    bool IsPremiumPurchased() override;
    std::string GetPremiumProductId() override { return _premiumProductId; }
    int GetUnlockedDay() override;
    bool IsDayUnlocked(int day) override { return GetUnlockedDay() >= day; }
    int GetMissionProgress(const EventNewbieSevenMissionData& row) override;
    bool IsMissionClearable(const EventNewbieSevenMissionData& row) override;
    bool IsMissionCleared(int missionDataIdx) override;
    void ClearMission(const EventNewbieSevenMissionData& row) override;

protected:
    void Prepare() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    Engine::Ref<UserNewbieSevenMissionModel> Model() const;
    /// True when this call started the event.
    bool ActivateIfNeeded();
    bool Activate(const Engine::DateTime& now);
    void EnsureScopes();
    void HandleSecondChanged(const Engine::DateTime& time);
    void HandleDateChanged(const Engine::DateTime& time);
    void HandleAddCurrency(const int& index, const int64_t& amount);
    void HandlePurchaseCountChanged(const int& productIdx);
    void HandleMissionScoreChanged(const int& missionIndex);

    Engine::Event<> _onChanged;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<IRewardService> _rewardService;
    std::shared_ptr<SpecData_EventNewbieSevenMissionReward> _specReward;
    std::shared_ptr<SpecData_EventNewbieSevenMissionPeriod> _specPeriod;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    std::shared_ptr<SpecData_ProductIAP> _specProductIap;
    int _maxScore = 0;
    std::string _premiumProductId;
    int _premiumProductIdx = -1;
    std::array<std::string, MAX_DAY + 1> _dayScopeKeys; // entry 0 stays empty
    std::set<int> _eventMissionIdxSet;
};

} // namespace Morvane::Template
