#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/services/events/EventManagerBase.h"
#include "game/services/events/ITripleSevenEventService.h"
#include "game/tables/SpecRow.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Morvane::Template {

class IRewardService;
class SpecData_EventTripleSeven;
class SpecData_MissionDef;
struct EventTripleSevenData;

/// Runs the triple-seven event on the boot object: counts the waves cleared in the mission score scope
/// "tripleseven", which never expires and counts only from its first opening, and grants the claims. The event has
/// no season and no end. Main thread only.
class TripleSevenEventManager final : public EventManagerBase, public ITripleSevenEventService {
    FIELDS(TripleSevenEventManager)

public:
    static constexpr std::string_view SCOPE_KEY = "tripleseven";

    TripleSevenEventManager();
    ~TripleSevenEventManager() override;

    Engine::Event<>& OnChanged() override { return _onChanged; }
    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager) override;
    void NotifyUserDataLoaded() override;
    int GetProgress() override;
    int GetReachableStep() override;
    bool IsStepClaimed(int step) override;
    bool IsStepClaimable(int step) override;
    bool HasClaimableStep() override;
    bool IsAllStepsClaimed() override;
    void ClaimNextStep() override;
    void ShowPendingClaimEffect() override;

protected:
    void Prepare() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void EnsureScope();
    void HandleMissionScoreChanged(const int& missionIndex);
    void HandleModelChanged();

    Engine::Event<> _onChanged;
    Engine::Ref<IRewardService> _rewardService;
    std::shared_ptr<SpecData_EventTripleSeven> _specTripleSeven;
    std::shared_ptr<SpecData_MissionDef> _specMissionDef;
    // Handles keep the rows of a replaced table alive.
    std::vector<SpecRow<EventTripleSevenData>> _sortedSteps;
    std::vector<std::pair<int, int64_t>> _pendingShowRewards;
    int _waveClearMissionIdx = -1;
};

} // namespace Morvane::Template
