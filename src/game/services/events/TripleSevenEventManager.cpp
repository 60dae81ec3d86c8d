/*
 * Turns a wave-clear score into the highest reachable step of a sorted ladder and pays the rewards
 * for it. Prepare loads the ladder and the mission index, Initialize binds the user data and opens
 * the score scope, and both score and claim changes are passed on through one change event.
 * Claiming has two stages: ClaimNextStep saves the grant and queues what was paid, and
 * ShowPendingClaimEffect later shows that queue. Both stages fill the same reward service, so each
 * clears it first.
 */
#include "game/services/events/TripleSevenEventManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/event/UserTripleSevenEventModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/event/SpecData_EventTripleSeven.h"
#include "game/tables/lobby/SpecData_MissionDef.h"

#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(TripleSevenEventManager);

namespace {
constexpr const char* ClaimReason = "TripleSeven_Claim";
} // namespace

TripleSevenEventManager::TripleSevenEventManager() = default;
TripleSevenEventManager::~TripleSevenEventManager() = default;

void TripleSevenEventManager::Prepare()
{
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        const auto& manager = specs->Manager();
        _specTripleSeven = manager->GetSpecData<SpecData_EventTripleSeven>();
        _specMissionDef = manager->GetSpecData<SpecData_MissionDef>();
    }
    _sortedSteps.clear();
    if (_specTripleSeven)
        _specTripleSeven->GetSortedByStep(_sortedSteps);
    const int waveClear = _specMissionDef ? _specMissionDef->ConvertType(EMissionType::WaveClear) : 0;
    // A missing table or a converted type of 0 becomes -1, which GetProgress answers with a
    // progress of 0.
    _waveClearMissionIdx = waveClear == 0 ? -1 : waveClear;
}

Engine::Task<> TripleSevenEventManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    _rewardService = GlobalServiceLocator::Instance().Get<IRewardService>();
    BindUserData(std::move(userDataManager));
    // Must follow the bind, because EnsureScope does nothing while there is no user data manager.
    EnsureScope();
    co_return;
}

void TripleSevenEventManager::Subscribe()
{
    _userDataManager->UserMissionScoreModel()->OnMissionScoreChanged.Subscribe(
        this, &TripleSevenEventManager::HandleMissionScoreChanged);
    _userDataManager->UserTripleSevenEventModel()->OnChanged.Subscribe(
        this, &TripleSevenEventManager::HandleModelChanged);
}

void TripleSevenEventManager::Unsubscribe()
{
    if (!_userDataManager)
        return;
    _userDataManager->UserMissionScoreModel()->OnMissionScoreChanged.Unsubscribe(
        this, &TripleSevenEventManager::HandleMissionScoreChanged);
    _userDataManager->UserTripleSevenEventModel()->OnChanged.Unsubscribe(
        this, &TripleSevenEventManager::HandleModelChanged);
}

void TripleSevenEventManager::EnsureScope()
{
    if (_userDataManager)
        _userDataManager->UserMissionScoreModel()->OpenScope(std::string(SCOPE_KEY), Engine::DateTime::MaxValue());
}

void TripleSevenEventManager::NotifyUserDataLoaded()
{
    EnsureScope();
    _onChanged.Raise();
}

int TripleSevenEventManager::GetProgress()
{
    if (_waveClearMissionIdx < 0 || !_userDataManager)
        return 0;
    // Opened before the read as well, so the score does not depend on another call having opened
    // the scope.
    EnsureScope();
    return _userDataManager->UserMissionScoreModel()->GetScopeScore(std::string(SCOPE_KEY), _waveClearMissionIdx);
}

int TripleSevenEventManager::GetReachableStep()
{
    const int progress = GetProgress();
    int reached = 0;
    // Stops at the first unmet condition, so the conditions have to rise with the steps. With
    // conditions 5, 10 and 20 and a progress of 12, the first two rows pass, the third breaks the
    // loop, and the second row's step is returned. The result stays 0 when even the first
    // condition is unmet.
    for (const auto& step : _sortedSteps) {
        if (progress < step->Condition)
            break;
        reached = step->Step;
    }
    return reached;
}

bool TripleSevenEventManager::IsStepClaimed(int step)
{
    return _userDataManager && _userDataManager->UserTripleSevenEventModel()->IsStepClaimed(step);
}

bool TripleSevenEventManager::IsStepClaimable(int step)
{
    // The lower bound matters: with nothing reached GetReachableStep returns 0, and a step of 0
    // would otherwise pass the last test.
    return step >= 1 && !IsStepClaimed(step) && GetReachableStep() >= step;
}

bool TripleSevenEventManager::HasClaimableStep()
{
    const int reachable = GetReachableStep();
    for (const auto& step : _sortedSteps)
        if (step->Step <= reachable && !IsStepClaimed(step->Step))
            return true;
    return false;
}

bool TripleSevenEventManager::IsAllStepsClaimed()
{
    // An empty ladder does not count as finished; without this check the loop would have nothing
    // to reject and the result would be true.
    if (_sortedSteps.empty())
        return false;
    for (const auto& step : _sortedSteps)
        if (!IsStepClaimed(step->Step))
            return false;
    return true;
}

void TripleSevenEventManager::ClaimNextStep()
{
    if (!_userDataManager || !_rewardService)
        return;
    const int reachable = GetReachableStep();
    int taken = 0;
    bool found = false;
    // Takes the lowest reached step that is still unclaimed, one for each call. With steps 1 to 3
    // reached and 1 already claimed, this call takes 2, and step 3 waits for another call.
    for (const auto& step : _sortedSteps) {
        if (step->Step <= reachable && !IsStepClaimed(step->Step)) {
            taken = step->Step;
            found = true;
            break;
        }
    }
    if (!found)
        return;
    _rewardService->Clear();
    // Rewards of an earlier claim that were not shown yet leave the queue here. That affects their
    // toast only, since their claim already passed them to SaveRewardData.
    _pendingShowRewards.clear();
    // A claim pays the steps below it again: the ladder is designed around that.
    for (const auto& step : _sortedSteps) {
        if (step->Step > taken)
            continue;
        _rewardService->AddReward(step->RewardIndex, step->RewardAmount);
        _pendingShowRewards.emplace_back(step->RewardIndex, step->RewardAmount);
    }
    // Marking this one step is enough: the search stopped at the first unclaimed row, so the rows
    // before it were claimed already.
    _userDataManager->UserTripleSevenEventModel()->SetStepClaimed(taken);
    _rewardService->SaveRewardData(std::string(ClaimReason), __FILE__);
}

void TripleSevenEventManager::ShowPendingClaimEffect()
{
    if (_pendingShowRewards.empty() || !_rewardService)
        return;
    // The list is taken first: the toast's listeners may claim again.
    const auto pending = std::exchange(_pendingShowRewards, {});
    // Refills the service for display only: nothing on this path calls SaveRewardData, and the
    // Clear after the toast keeps these entries from being left for a later save.
    _rewardService->Clear();
    for (const auto& [index, amount] : pending)
        _rewardService->AddReward(index, amount);
    _rewardService->ShowRewardToast(true);
    _rewardService->Clear();
}

void TripleSevenEventManager::HandleMissionScoreChanged(const int& missionIndex)
{
    if (missionIndex == _waveClearMissionIdx)
        _onChanged.Raise();
}

void TripleSevenEventManager::HandleModelChanged()
{
    _onChanged.Raise();
}

} // namespace Morvane::Template
