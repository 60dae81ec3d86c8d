/*
 * Turns clock ticks, currency gains, purchases and mission scores into the state of a seven-day
 * event that starts once per player. Prepare caches what the tables say, Initialize binds the
 * player data and starts the event, and from then on the handlers keep it current. The start date,
 * points, cleared missions and claimed rewards sit in the player's model, while the manager holds
 * only values derived from tables. Queries combine both at call time, and a claim passes the same
 * queries before it grants. Changes go out through one event without arguments, so listeners read
 * again whatever they show.
 */
#include "game/services/events/NewbieSevenMissionManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/event/SpecData_EventNewbieSevenMission.h"
#include "game/tables/event/SpecData_EventNewbieSevenMissionPeriod.h"
#include "game/tables/event/SpecData_EventNewbieSevenMissionReward.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/shop/SpecData_ProductIAP.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(NewbieSevenMissionManager);

NewbieSevenMissionManager::NewbieSevenMissionManager() = default;
NewbieSevenMissionManager::~NewbieSevenMissionManager() = default;

void NewbieSevenMissionManager::Prepare()
{
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    std::shared_ptr<SpecData_EventNewbieSevenMission> missions;
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        const auto& manager = specs->Manager();
        _specReward = manager->GetSpecData<SpecData_EventNewbieSevenMissionReward>();
        _specPeriod = manager->GetSpecData<SpecData_EventNewbieSevenMissionPeriod>();
        _specCurrency = manager->GetSpecData<SpecData_CurrencyDef>();
        _specProductIap = manager->GetSpecData<SpecData_ProductIAP>();
        missions = manager->GetSpecData<SpecData_EventNewbieSevenMission>();
    }
    // Set to 0 first, so a missing or empty reward table leaves no maximum from an earlier
    // Prepare. The maximum is the score of the last row in the table's sorted order; the scores
    // themselves are not compared.
    _maxScore = 0;
    if (_specReward) {
        const auto sorted = _specReward->GetSortedDatas();
        if (!sorted.empty())
            _maxScore = sorted.back()->Score;
    }
    _premiumProductId = _specPeriod ? _specPeriod->PremiumProductId : std::string();
    const SpecRow<ProductIAPData> product
        = _specProductIap ? _specProductIap->GetByProductId(_premiumProductId) : SpecRow<ProductIAPData> {};
    // -1 stands for an unknown product. IsPremiumPurchased tests for it before it asks the
    // purchase model.
    _premiumProductIdx = product ? product->ProductIdx : -1;
    // Keys are stored under their day number, so entry 1 holds "newbie7/day1". The text is the
    // scope's name in the score model; with another format, scopes already opened would no longer
    // be found.
    for (int day = 1; day <= MAX_DAY; ++day)
        _dayScopeKeys[day] = fmt::format("newbie7/day{}", day);
    _eventMissionIdxSet.clear();
    if (missions)
        for (const auto& row : missions->datas)
            _eventMissionIdxSet.insert(row.MissionIdx);
}

// The order matters: activation needs the bound model, and EnsureScopes does nothing until the
// event has a start date.
Engine::Task<> NewbieSevenMissionManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    _rewardService = GlobalServiceLocator::Instance().Get<IRewardService>();
    BindUserData(std::move(userDataManager));
    ActivateIfNeeded();
    EnsureScopes();
    co_return;
}

// Needs the player data to be bound. The clock channel is optional: without it the event still
// hears currency, purchases and scores.
void NewbieSevenMissionManager::Subscribe()
{
    if (_timeEventChannel) {
        _timeEventChannel->OnSecondChanged.Subscribe(this, &NewbieSevenMissionManager::HandleSecondChanged);
        _timeEventChannel->OnDateChanged.Subscribe(this, &NewbieSevenMissionManager::HandleDateChanged);
    }
    _userDataManager->UserCurrencyModel()->OnAddCurrency.Subscribe(this, &NewbieSevenMissionManager::HandleAddCurrency);
    _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged.Subscribe(
        this, &NewbieSevenMissionManager::HandlePurchaseCountChanged);
    _userDataManager->UserMissionScoreModel()->OnMissionScoreChanged.Subscribe(
        this, &NewbieSevenMissionManager::HandleMissionScoreChanged);
}

// May run before any player data was bound; then only the clock handlers are removed.
void NewbieSevenMissionManager::Unsubscribe()
{
    if (_timeEventChannel) {
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &NewbieSevenMissionManager::HandleSecondChanged);
        _timeEventChannel->OnDateChanged.Unsubscribe(this, &NewbieSevenMissionManager::HandleDateChanged);
    }
    if (!_userDataManager)
        return;
    _userDataManager->UserCurrencyModel()->OnAddCurrency.Unsubscribe(
        this, &NewbieSevenMissionManager::HandleAddCurrency);
    _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged.Unsubscribe(
        this, &NewbieSevenMissionManager::HandlePurchaseCountChanged);
    _userDataManager->UserMissionScoreModel()->OnMissionScoreChanged.Unsubscribe(
        this, &NewbieSevenMissionManager::HandleMissionScoreChanged);
}

// Fetched on each call and not cached, so callers see the model the player data holds now. Empty
// until player data is bound.
Engine::Ref<UserNewbieSevenMissionModel> NewbieSevenMissionManager::Model() const
{
    return _userDataManager ? _userDataManager->UserNewbieSevenMissionModel()
                            : Engine::Ref<UserNewbieSevenMissionModel> {};
}

// Does nothing while the clock has no reading, so no start date is stamped from an unknown time.
bool NewbieSevenMissionManager::ActivateIfNeeded()
{
    Engine::DateTime now;
    return _timeEventChannel && _timeEventChannel->TryGetNow(now) && Activate(now);
}

// A model that is already activated is left alone, which keeps the first start date fixed and lets
// HandleSecondChanged raise only for the call that started the event.
bool NewbieSevenMissionManager::Activate(const Engine::DateTime& now)
{
    const auto model = Model();
    if (!model || model->IsActivated())
        return false;
    model->ActivateIfNeeded(now);
    return true;
}

// The loaded data may hold no start date or lack scopes for days that passed, so both steps of
// Initialize run again before listeners are told.
void NewbieSevenMissionManager::NotifyUserDataLoaded()
{
    ActivateIfNeeded();
    EnsureScopes();
    _onChanged.Raise();
}

Engine::DateTime NewbieSevenMissionManager::GetEventEndTime()
{
    const auto model = Model();
    if (!model || !model->IsActivated())
        return Engine::DateTime::MinValue();
    const int periodDays = _specPeriod ? _specPeriod->PeriodDays : 0;
    // The start is cut to its UTC midnight before whole days are added, so the first day is
    // usually a partial one. Started at 15:00 with PeriodDays 7, the event ends 6 days and 9 hours
    // later.
    return model->FirstActivatedDate().UtcDate().AddDays(periodDays);
}

bool NewbieSevenMissionManager::IsEventExpired()
{
    const auto model = Model();
    // IsActivated has to be tested first: before activation the end time is the smallest date,
    // which any clock reading would have passed.
    return model && model->IsActivated() && _timeEventChannel && _timeEventChannel->GetNow() >= GetEventEndTime();
}

int NewbieSevenMissionManager::GetUnlockedDay()
{
    const auto model = Model();
    if (!model || !model->IsActivated() || !_timeEventChannel)
        return 1;
    // Both times are cut to UTC midnight, so days unlock at midnight and not 24 hours after the
    // start: begun at 23:00, the event is on day 2 two hours later. The clamp turns a clock behind
    // the start into day 1 and a tenth day into day 7.
    const Engine::Ticks between = _timeEventChannel->GetNow().UtcDate() - model->FirstActivatedDate().UtcDate();
    const int64_t days = between.count() / Engine::DateTime::TicksPerDay;
    return static_cast<int>(std::clamp<int64_t>(days + 1, 1, MAX_DAY));
}

void NewbieSevenMissionManager::EnsureScopes()
{
    const auto model = Model();
    if (!model || !model->IsActivated())
        return;
    const Engine::DateTime end = GetEventEndTime();
    const int unlocked = GetUnlockedDay();
    const auto scores = _userDataManager->UserMissionScoreModel();
    // Opens every day up to the unlocked one, so a player returning on day 4 gets days 1 to 4 in
    // one call.
    for (int day = 1; day <= unlocked; ++day)
        scores->OpenScope(_dayScopeKeys[day], end);
}

int NewbieSevenMissionManager::GetMissionProgress(const EventNewbieSevenMissionData& row)
{
    const auto model = Model();
    // The range check also guards the key array: a Day below 1 has no scope, and the unlocked day
    // is never above 7, its last index.
    if (!model || !model->IsActivated() || row.Day < 1 || row.Day > GetUnlockedDay())
        return 0;
    const auto scores = _userDataManager->UserMissionScoreModel();
    // Opened before reading, because a query can come after midnight but before HandleDateChanged
    // has opened the new day's scope.
    scores->OpenScope(_dayScopeKeys[row.Day], GetEventEndTime());
    return scores->GetScopeScore(_dayScopeKeys[row.Day], row.MissionIdx);
}

bool NewbieSevenMissionManager::IsMissionClearable(const EventNewbieSevenMissionData& row)
{
    // The day is tested on its own because a locked day reports progress 0, which would satisfy a
    // TargetValue of 0.
    return row.Day <= GetUnlockedDay() && !IsMissionCleared(row.Idx) && GetMissionProgress(row) >= row.TargetValue;
}

bool NewbieSevenMissionManager::IsMissionCleared(int missionDataIdx)
{
    const auto model = Model();
    return model && model->IsMissionClear(missionDataIdx);
}

void NewbieSevenMissionManager::ClearMission(const EventNewbieSevenMissionData& row)
{
    if (!_rewardService || !IsMissionClearable(row))
        return;
    // Copied first: granting raises events whose listeners may replace the table under the row.
    const int idx = row.Idx;
    const int missionIdx = row.MissionIdx;
    const auto indices = row.RewardIndex;
    const auto values = row.RewardValue;
    _rewardService->Clear();
    // Rewards are pairs, so the shorter list decides: three indices with two values grant two
    // rewards.
    for (size_t i = 0; i < std::min(indices.size(), values.size()); ++i)
        _rewardService->AddReward(indices[i], values[i]);
    _rewardService->SaveAndShow(fmt::format("NewBieSevenMission_{}", missionIdx), true, __FILE__);
    Model()->SetMissionClear(idx);
    _onChanged.Raise();
}

int NewbieSevenMissionManager::GetEventScore()
{
    const auto model = Model();
    return model ? model->GetEventScore() : 0;
}

bool NewbieSevenMissionManager::IsPremiumPurchased()
{
    // An unknown product has never been bought; asking the model for it would add an entry.
    return _premiumProductIdx >= 0 && _userDataManager
        && _userDataManager->UserIapPurchaseModel()->GetPurchaseCount(_premiumProductIdx) > 0;
}

bool NewbieSevenMissionManager::IsRewardClaimed(int rewardOrder, ENewbieRewardTrack track)
{
    const auto model = Model();
    return model && model->IsRewardClaimed(rewardOrder, track);
}

bool NewbieSevenMissionManager::IsRewardClaimable(
    const EventNewbieSevenMissionRewardData& row, ENewbieRewardTrack track)
{
    // Reaching the score exactly is enough: with Score 100, 100 points qualify and 99 do not.
    // Points alone open the normal track; the premium one also needs the purchase.
    if (IsRewardClaimed(row.RewardOrder, track) || GetEventScore() < row.Score)
        return false;
    return track != ENewbieRewardTrack::Premium || IsPremiumPurchased();
}

void NewbieSevenMissionManager::ClaimReward(const EventNewbieSevenMissionRewardData& row, ENewbieRewardTrack track)
{
    if (!_rewardService || !IsRewardClaimable(row, track))
        return;
    const bool premium = track == ENewbieRewardTrack::Premium;
    const int order = row.RewardOrder;
    const int index = premium ? row.PremiumRewardIndex : row.NormalRewardIndex;
    const int amount = premium ? row.PremiumRewardAmount : row.NormalRewardAmount;
    _rewardService->Clear();
    _rewardService->AddReward(index, amount);
    _rewardService->SaveAndShow(
        fmt::format("NewbieSevenMission_{}_Track_{}", order, *Engine::EnumName(track)), true, __FILE__);
    Model()->ClaimReward(order, track);
    _onChanged.Raise();
}

// Covers a start that failed earlier for want of a clock reading. Once the event runs, each tick
// ends at the first check.
void NewbieSevenMissionManager::HandleSecondChanged(const Engine::DateTime& time)
{
    if (!Activate(time))
        return;
    EnsureScopes();
    _onChanged.Raise();
}

// The new day's scope is opened before raising, so listeners that read progress find the day
// ready.
void NewbieSevenMissionManager::HandleDateChanged(const Engine::DateTime&)
{
    ActivateIfNeeded();
    EnsureScopes();
    _onChanged.Raise();
}

void NewbieSevenMissionManager::HandleAddCurrency(const int& index, const int64_t& amount)
{
    if (amount < 1 || !_specCurrency || _specCurrency->ConvertType(index) != ECurrencyType::SevenMissionPoint)
        return;
    const auto model = Model();
    if (!model)
        return;
    // The model takes an int while the wallet reports 64 bits, so a gain of 3,000,000,000 is
    // capped at 2,147,483,647 and does not wrap to a negative number.
    model->AddEventScore(static_cast<int>(std::min<int64_t>(amount, INT32_MAX)));
    _onChanged.Raise();
}

void NewbieSevenMissionManager::HandlePurchaseCountChanged(const int& productIdx)
{
    if (productIdx == _premiumProductIdx)
        _onChanged.Raise();
}

// Scores of missions outside this event are filtered out, so unrelated play does not refresh its
// listeners.
void NewbieSevenMissionManager::HandleMissionScoreChanged(const int& missionIndex)
{
    if (_eventMissionIdxSet.contains(missionIndex))
        _onChanged.Raise();
}

} // namespace Morvane::Template
