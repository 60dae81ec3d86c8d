#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "game/services/events/EventManagerBase.h"
#include "game/services/events/IHeroSkinPassService.h"

#include <climits>
#include <map>
#include <memory>
#include <set>

namespace Morvane::Template {

class IRewardService;
class SpecData_EventHeroSkinPassMission;
class SpecData_EventHeroSkinPassSchedule;
class SpecData_ProductIAP;
class TimeEventChannel;
class UserDataManager;

/// Runs the hero-skin pass on the boot object: resolves the season by the server clock, opens a mission score scope
/// per step ("heroskinpass/s{season}/step{step}", expiring at the season's end) once the step before it is achieved,
/// and grants the claims. Main thread only.
class HeroSkinPassManager final : public SeasonEventManagerBase<IHeroSkinPassService, EventHeroSkinPassScheduleData> {
    FIELDS(HeroSkinPassManager)

public:
    HeroSkinPassManager();
    ~HeroSkinPassManager() override;

    bool IsEventActive() override;
    void EnsureSeasonApplied() override;
    void GetMissions(std::vector<SpecRow<EventHeroSkinPassMissionData>>& list) override;
    bool IsStepUnlocked(int step) override;
    bool IsStepCleared(int step) override;
    int GetMissionProgress(const EventHeroSkinPassMissionData& row) override;
    bool IsRewardClaimed(const EventHeroSkinPassMissionData& row, EPassRewardTrack track) override;
    bool IsRewardClaimable(const EventHeroSkinPassMissionData& row, EPassRewardTrack track) override;
    void ClaimReward(const EventHeroSkinPassMissionData& row, EPassRewardTrack track) override;
    void ClaimRewardWith(
        const EventHeroSkinPassMissionData& row, EPassRewardTrack track, int rewardIndex, int amount) override;
    bool IsPremiumPurchased() override;
    std::string GetPremiumProductId() override;
    bool TryGetActiveSeasonPassPeriod(int productIdx, Engine::DateTime& start, Engine::DateTime& end) override;

    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager);

protected:
    void Prepare() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void RebuildCaches(int seasonIdx, int missionGroupIdx);
    void EnsureScopes();
    /// The score of the step's mission in its own scope; 0 for a step without one.
    int StepScore(size_t position);
    bool IsPositionUnlocked(size_t position);
    void HandleSecondChanged(const Engine::DateTime& time);
    void HandleMinuteChanged(const Engine::DateTime& time);
    void HandleModelChanged();
    void HandlePurchaseCountChanged(const int& productIdx);
    void HandleMissionScoreChanged(const int& missionIndex);

    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<IRewardService> _rewardService;
    std::shared_ptr<SpecData_EventHeroSkinPassSchedule> _specSchedule;
    std::shared_ptr<SpecData_EventHeroSkinPassMission> _specMission;
    std::shared_ptr<SpecData_ProductIAP> _specProductIap;
    std::vector<SpecRow<EventHeroSkinPassMissionData>> _seasonMissions;
    std::map<int, std::string> _stepScopeKeys;
    std::map<int, int> _stepOrderIndex;
    std::set<int> _eventMissionIdxSet;
    int _cachedMissionSeasonIdx = INT_MIN; // none
};

} // namespace Morvane::Template
