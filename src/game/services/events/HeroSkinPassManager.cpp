/*
 * Keeps the active season, its period and the caches derived from its missions, and answers the
 * pass queries from them. EnsureSeasonApplied is the one place where the season is replaced: it
 * runs at initialization, on clock ticks and from IsEventActive, and it needs the schedule that
 * Prepare fetched and the bound player data. Each step's score lives in its own scope, and a score
 * change leads through HandleMissionScoreChanged to the next step's scope and then to OnChanged. A
 * claim passes IsRewardClaimable, then the reward service, then the pass model.
 */
#include "game/services/events/HeroSkinPassManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/pass/UserHeroSkinPassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/event/SpecData_EventHeroSkinPassMission.h"
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"
#include "game/tables/shop/SpecData_ProductIAP.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(HeroSkinPassManager);

HeroSkinPassManager::HeroSkinPassManager() = default;
HeroSkinPassManager::~HeroSkinPassManager() = default;

void HeroSkinPassManager::Prepare()
{
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        const auto& manager = specs->Manager();
        _specSchedule = manager->GetSpecData<SpecData_EventHeroSkinPassSchedule>();
        _specMission = manager->GetSpecData<SpecData_EventHeroSkinPassMission>();
        _specProductIap = manager->GetSpecData<SpecData_ProductIAP>();
    }
}

Engine::Task<> HeroSkinPassManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    // Fetched at each initialization, while Prepare runs once. The binding comes next because it
    // runs Prepare if that is still due, and the season check after it needs the tables.
    _rewardService = GlobalServiceLocator::Instance().Get<IRewardService>();
    BindUserData(std::move(userDataManager));
    EnsureSeasonApplied();
    co_return;
}

void HeroSkinPassManager::Subscribe()
{
    if (_timeEventChannel) {
        _timeEventChannel->OnSecondChanged.Subscribe(this, &HeroSkinPassManager::HandleSecondChanged);
        _timeEventChannel->OnMinuteChanged.Subscribe(this, &HeroSkinPassManager::HandleMinuteChanged);
    }
    _userDataManager->UserHeroSkinPassModel()->OnChanged.Subscribe(this, &HeroSkinPassManager::HandleModelChanged);
    _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged.Subscribe(
        this, &HeroSkinPassManager::HandlePurchaseCountChanged);
    _userDataManager->UserMissionScoreModel()->OnMissionScoreChanged.Subscribe(
        this, &HeroSkinPassManager::HandleMissionScoreChanged);
}

// Mirrors Subscribe pair by pair. A handler added there needs its counterpart here, or it would
// stay subscribed after a disable or a new binding.
void HeroSkinPassManager::Unsubscribe()
{
    if (_timeEventChannel) {
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &HeroSkinPassManager::HandleSecondChanged);
        _timeEventChannel->OnMinuteChanged.Unsubscribe(this, &HeroSkinPassManager::HandleMinuteChanged);
    }
    if (!_userDataManager)
        return;
    _userDataManager->UserHeroSkinPassModel()->OnChanged.Unsubscribe(this, &HeroSkinPassManager::HandleModelChanged);
    _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged.Unsubscribe(
        this, &HeroSkinPassManager::HandlePurchaseCountChanged);
    _userDataManager->UserMissionScoreModel()->OnMissionScoreChanged.Unsubscribe(
        this, &HeroSkinPassManager::HandleMissionScoreChanged);
}

void HeroSkinPassManager::EnsureSeasonApplied()
{
    Engine::DateTime now;
    // Without a clock reading, a schedule or player data, the present season is kept, not cleared.
    if (!_timeEventChannel || !_timeEventChannel->TryGetNow(now) || !_specSchedule || !_userDataManager)
        return;
    const bool hadSeason = static_cast<bool>(_activeSeason);
    _activeSeason = _specSchedule->GetActiveSeason(now.ToUtc());
    if (_activeSeason) {
        const auto period = _activeSeason->TryGetPeriod();
        _activeSeasonStart = period->first;
        _activeSeasonEnd = period->second;
        const int seasonIdx = _activeSeason->SeasonIdx;
        const auto model = _userDataManager->UserHeroSkinPassModel();
        // The season is applied and announced only when the player's model holds another one, so
        // the clock ticks that repeat this check do not start it anew.
        if (model->SeasonIdx() != seasonIdx) {
            model->ApplySeason(seasonIdx);
            _onSeasonChanged.Raise();
        }
        // The handlers above may have moved the season on: read it again rather than keep the old row.
        if (_activeSeason && _cachedMissionSeasonIdx != _activeSeason->SeasonIdx)
            RebuildCaches(_activeSeason->SeasonIdx, _activeSeason->MissionGroupIdx);
        EnsureScopes();
    } else {
        _activeSeasonStart = {};
        _activeSeasonEnd = {};
    }
    // Tells only of gaining or losing a season. Going straight from season 3 to season 4 leaves
    // both sides true, so that change is reported by OnSeasonChanged alone.
    if (hadSeason != static_cast<bool>(_activeSeason))
        _onEventActiveChanged.Raise();
}

void HeroSkinPassManager::RebuildCaches(int seasonIdx, int missionGroupIdx)
{
    _seasonMissions.clear();
    _stepScopeKeys.clear();
    _stepOrderIndex.clear();
    _eventMissionIdxSet.clear();
    if (_specMission)
        _specMission->GetGroupSorted(missionGroupIdx, _seasonMissions);
    for (size_t i = 0; i < _seasonMissions.size(); ++i) {
        const auto& row = _seasonMissions[i];
        // Season and step are both in the key, so the same step in another season counts
        // separately: season 3, step 2 gives heroskinpass/s3/step2.
        _stepScopeKeys[row->Step] = fmt::format("heroskinpass/s{}/step{}", seasonIdx, row->Step);
        // Maps a step number to its position in the sorted list, as the two can differ: steps 10,
        // 20 and 30 get positions 0, 1 and 2.
        _stepOrderIndex[row->Step] = static_cast<int>(i);
        _eventMissionIdxSet.insert(row->MissionIdx);
    }
    // Set even if the group gave no rows, so an empty season is not rebuilt at each check.
    _cachedMissionSeasonIdx = seasonIdx;
}

bool HeroSkinPassManager::IsEventActive()
{
    Engine::DateTime now;
    // The period includes its start and excludes its end. Only a held season is checked here; with
    // none, a new one is found by the clock handlers.
    if (_activeSeason && _timeEventChannel && _timeEventChannel->TryGetNow(now)
        && (now < _activeSeasonStart || now >= _activeSeasonEnd))
        EnsureSeasonApplied();
    return static_cast<bool>(_activeSeason);
}

void HeroSkinPassManager::GetMissions(std::vector<SpecRow<EventHeroSkinPassMissionData>>& list)
{
    list.clear();
    if (_activeSeason && _specMission)
        _specMission->GetGroupSorted(_activeSeason->MissionGroupIdx, list);
}

int HeroSkinPassManager::StepScore(size_t position)
{
    const auto& row = _seasonMissions[position];
    return _userDataManager->UserMissionScoreModel()->GetScopeScore(_stepScopeKeys[row->Step], row->MissionIdx);
}

// Position 0 is tested first, so position - 1 cannot wrap around. With a target of 10 at position
// 0, position 1 stays locked at a score of 9 and opens at 10.
bool HeroSkinPassManager::IsPositionUnlocked(size_t position)
{
    // A step opens once the step before it is achieved; claiming it is not needed.
    return position == 0 || StepScore(position - 1) >= _seasonMissions[position - 1]->TargetValue;
}

bool HeroSkinPassManager::IsStepUnlocked(int step)
{
    if (!_activeSeason || !_userDataManager)
        return false;
    const auto found = _stepOrderIndex.find(step);
    return found != _stepOrderIndex.end() && IsPositionUnlocked(static_cast<size_t>(found->second));
}

void HeroSkinPassManager::EnsureScopes()
{
    if (!_activeSeason || !_userDataManager)
        return;
    const auto scores = _userDataManager->UserMissionScoreModel();
    // If positions 0 and 1 are achieved and 2 is not, scopes 0 to 2 are opened and the loop ends
    // at 3. Later calls start from 0 again and so also ask for scopes opened before.
    for (size_t i = 0; i < _seasonMissions.size(); ++i) {
        if (!IsPositionUnlocked(i))
            break;
        // Copied: opening raises, and its listeners may rebuild the caches.
        const std::string key = _stepScopeKeys[_seasonMissions[i]->Step];
        scores->OpenScope(key, _activeSeasonEnd);
    }
}

int HeroSkinPassManager::GetMissionProgress(const EventHeroSkinPassMissionData& row)
{
    if (!IsStepUnlocked(row.Step))
        return 0;
    // The key exists, since RebuildCaches fills both step maps together and IsStepUnlocked has
    // found the step. Opening the scope means that even this query can raise events.
    const std::string key = _stepScopeKeys[row.Step];
    const auto scores = _userDataManager->UserMissionScoreModel();
    scores->OpenScope(key, _activeSeasonEnd);
    return scores->GetScopeScore(key, row.MissionIdx);
}

bool HeroSkinPassManager::IsStepCleared(int step)
{
    return _userDataManager
        && _userDataManager->UserHeroSkinPassModel()->IsRewardClaimed(step, EPassRewardTrack::Normal);
}

bool HeroSkinPassManager::IsRewardClaimed(const EventHeroSkinPassMissionData& row, EPassRewardTrack track)
{
    return _userDataManager && _userDataManager->UserHeroSkinPassModel()->IsRewardClaimed(row.Step, track);
}

bool HeroSkinPassManager::IsRewardClaimable(const EventHeroSkinPassMissionData& row, EPassRewardTrack track)
{
    // IsEventActive comes first because it may replace the season that the later tests read. The
    // premium track needs the same score plus the purchase, but not a claimed normal reward.
    if (!IsEventActive() || !IsStepUnlocked(row.Step) || IsRewardClaimed(row, track)
        || GetMissionProgress(row) < row.TargetValue)
        return false;
    return track == EPassRewardTrack::Normal || IsPremiumPurchased();
}

void HeroSkinPassManager::ClaimReward(const EventHeroSkinPassMissionData& row, EPassRewardTrack track)
{
    const bool normal = track == EPassRewardTrack::Normal;
    ClaimRewardWith(row, track, normal ? row.NormalRewardIndex : row.PremiumRewardIndex,
        normal ? row.NormalRewardAmount : row.PremiumRewardAmount);
}

void HeroSkinPassManager::ClaimRewardWith(
    const EventHeroSkinPassMissionData& row, EPassRewardTrack track, int rewardIndex, int amount)
{
    if (!_rewardService || !IsRewardClaimable(row, track))
        return;
    // Taken before the reward calls, so the name and the claim below do not depend on the season
    // or the row staying unchanged while the reward is saved and shown.
    const int step = row.Step;
    const int seasonIdx = _activeSeason->SeasonIdx;
    _rewardService->Clear();
    _rewardService->AddReward(rewardIndex, amount);
    _rewardService->SaveAndShow(
        fmt::format("HeroSkinPass_{}_Step{}_{}", seasonIdx, step, *Engine::EnumName(track)), true, __FILE__);
    _userDataManager->UserHeroSkinPassModel()->ClaimReward(step, track);
}

bool HeroSkinPassManager::IsPremiumPurchased()
{
    // Bought in an earlier season it does not count: each season's pass is bought again.
    return _activeSeason && _userDataManager
        && _userDataManager->UserIapPurchaseModel()->HasPurchaseSince(
            _activeSeason->PassProductIdx, _activeSeasonStart);
}

std::string HeroSkinPassManager::GetPremiumProductId()
{
    if (!_activeSeason || !_specProductIap)
        return {};
    const SpecRow<ProductIAPData> product = _specProductIap->GetByProductIdx(_activeSeason->PassProductIdx);
    return product ? product->ProductId : std::string();
}

bool HeroSkinPassManager::TryGetActiveSeasonPassPeriod(int productIdx, Engine::DateTime& start, Engine::DateTime& end)
{
    start = {};
    end = {};
    if (!_activeSeason || _activeSeason->PassProductIdx != productIdx)
        return false;
    start = _activeSeasonStart;
    end = _activeSeasonEnd;
    return true;
}

void HeroSkinPassManager::HandleSecondChanged(const Engine::DateTime& time)
{
    // With a season running this waits for its end; without one it searches the schedule each
    // second.
    if (!_activeSeason || time >= _activeSeasonEnd)
        EnsureSeasonApplied();
}

void HeroSkinPassManager::HandleMinuteChanged(const Engine::DateTime&)
{
    // Checks unconditionally, so a schedule replaced in mid-season is picked up at the next
    // minute.
    EnsureSeasonApplied();
}

void HeroSkinPassManager::HandleModelChanged()
{
    _onChanged.Raise();
}

void HeroSkinPassManager::HandlePurchaseCountChanged(const int& productIdx)
{
    if (_activeSeason && productIdx == _activeSeason->PassProductIdx)
        _onChanged.Raise();
}

void HeroSkinPassManager::HandleMissionScoreChanged(const int& missionIndex)
{
    if (!_eventMissionIdxSet.contains(missionIndex))
        return;
    // Scopes first, so listeners of OnChanged already find the next step's scope open.
    EnsureScopes();
    _onChanged.Raise();
}

} // namespace Morvane::Template
