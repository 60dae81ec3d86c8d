/*
 * Keeps a timed event in step with the UTC time read from the time channel and serves its
 * missions, score rewards, attendance, free rewards, packages and exchange shop.
 * EnsureSeasonApplied is the hub: Initialize, the time handlers and IsEventActive reach it, and it
 * caches the running season row and its period, which the season queries then read. Player
 * progress lives in the model behind Model(), while the spec tables supply the rows, so a query
 * needs both sides and falls back to a neutral value when one is absent. Mission and score claims
 * check eligibility, pay through Grant, then record the claim in the model. Prepare has to fill
 * the channel and tables before a season can be resolved.
 */
#include "game/services/events/SpecialEventManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/event/EventClaimCounters.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IRewardService.h"
#include "game/services/events/SpecialEventRankScoreReporter.h"
#include "game/services/exchange/SpecialEventExchangeContext.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/event/SpecData_SpecialEventAttend.h"
#include "game/tables/event/SpecData_SpecialEventExchangeShop.h"
#include "game/tables/event/SpecData_SpecialEventMission.h"
#include "game/tables/event/SpecData_SpecialEventMissionReward.h"
#include "game/tables/event/SpecData_SpecialEventPackage.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>
#include <optional>

namespace Morvane::Template {

REGISTER_COMPONENT(SpecialEventManager);

SpecialEventManager::SpecialEventManager() = default;
SpecialEventManager::~SpecialEventManager() = default;

// Without the spec service the tables stay null, which is why the methods that read them test them
// first and then act as if no season or row existed.
void SpecialEventManager::Prepare()
{
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        const auto& manager = specs->Manager();
        _specSchedule = manager->GetSpecData<SpecData_SpecialEventSchedule>();
        _specMission = manager->GetSpecData<SpecData_SpecialEventMission>();
        _specMissionReward = manager->GetSpecData<SpecData_SpecialEventMissionReward>();
        _specAttend = manager->GetSpecData<SpecData_SpecialEventAttend>();
        _specExchange = manager->GetSpecData<SpecData_SpecialEventExchangeShop>();
        _specPackage = manager->GetSpecData<SpecData_SpecialEventPackage>();
        _specCurrency = manager->GetSpecData<SpecData_CurrencyDef>();
    }
}

// Contains no co_await, so once started it runs to the end in one go. The season is applied last
// because Model() gives null until the user data is bound, and the stored progress could not be
// moved to the running season before that.
Engine::Task<> SpecialEventManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    _rankScoreReporter = Engine::New<SpecialEventRankScoreReporter>(userDataManager);
    _rewardService = GlobalServiceLocator::Instance().Get<IRewardService>();
    // The parameter is moved away here, so the reporter, which needs the same handle, has to be
    // built earlier.
    BindUserData(std::move(userDataManager));
    EnsureSeasonApplied();
    co_return;
}

// Requires _userDataManager to be set, since it is dereferenced without a test; the time channel
// may be null, in which case no time handler runs. Each subscription added here needs its
// counterpart in Unsubscribe.
void SpecialEventManager::Subscribe()
{
    if (_timeEventChannel) {
        _timeEventChannel->OnSecondChanged.Subscribe(this, &SpecialEventManager::HandleSecondChanged);
        _timeEventChannel->OnMinuteChanged.Subscribe(this, &SpecialEventManager::HandleMinuteChanged);
        _timeEventChannel->OnDateChanged.Subscribe(this, &SpecialEventManager::HandleDateChanged);
    }
    _userDataManager->UserSpecialEventModel()->OnChanged.Subscribe(this, &SpecialEventManager::HandleModelChanged);
    _userDataManager->UserCurrencyModel()->OnAddCurrency.Subscribe(this, &SpecialEventManager::HandleAddCurrency);
}

// Unlike Subscribe, this accepts missing user data and then drops just the time handlers.
void SpecialEventManager::Unsubscribe()
{
    if (_timeEventChannel) {
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &SpecialEventManager::HandleSecondChanged);
        _timeEventChannel->OnMinuteChanged.Unsubscribe(this, &SpecialEventManager::HandleMinuteChanged);
        _timeEventChannel->OnDateChanged.Unsubscribe(this, &SpecialEventManager::HandleDateChanged);
    }
    if (!_userDataManager)
        return;
    _userDataManager->UserSpecialEventModel()->OnChanged.Unsubscribe(this, &SpecialEventManager::HandleModelChanged);
    _userDataManager->UserCurrencyModel()->OnAddCurrency.Unsubscribe(this, &SpecialEventManager::HandleAddCurrency);
}

Engine::Ref<UserSpecialEventModel> SpecialEventManager::Model() const
{
    return _userDataManager ? _userDataManager->UserSpecialEventModel() : Engine::Ref<UserSpecialEventModel>();
}

// False means the time is unknown, either because there is no channel or because it has no time to
// give. Callers treat that as "change nothing" or use a neutral value. On success the time is in
// UTC, the form that the day arithmetic and the claim records here use.
bool SpecialEventManager::TryGetNow(Engine::DateTime& nowUtc) const
{
    if (!_timeEventChannel || !_timeEventChannel->TryGetNow(nowUtc))
        return false;
    nowUtc = nowUtc.ToUtc();
    return true;
}

// Resolves the season for the current time and brings currencies, stored progress, mission scope
// and attendance in line with it. Repeated calls are expected: the currency step is skipped for an
// index already applied, and the progress step runs only when the model holds another season
// index. With an unknown time the cached season is left as it is.
void SpecialEventManager::EnsureSeasonApplied()
{
    Engine::DateTime now;
    if (!TryGetNow(now))
        return;
    // Taken before _activeSeason is overwritten, because the comparison at the end needs the
    // earlier state.
    const bool hadSeason = static_cast<bool>(_activeSeason);
    // Local handles: the handlers raised below may apply the season again.
    const SpecRow<SpecialEventScheduleData> season = _specSchedule ? _specSchedule->GetActiveSeason(now) : nullptr;
    _activeSeason = season;
    if (season) {
        const auto period = season->TryGetPeriod();
        _activeSeasonStart = period->first;
        _activeSeasonEnd = period->second;
        ApplySeasonCurrencies(*season);
        if (const auto model = Model(); model && model->SeasonIdx() != season->SeasonIdx) {
            // A stored index of 0 means no season was applied to this player yet, so there is
            // nothing to wipe. Otherwise the wipe comes before ApplySeason, while the model still
            // names the season whose currencies must go. Going from 3 to 4 empties the currencies
            // of row 3, then stores 4.
            if (model->SeasonIdx() != 0)
                WipeEventCurrencies(model->SeasonIdx(), season->SeasonIdx);
            model->ApplySeason(season->SeasonIdx);
            _onSeasonChanged.Raise();
        }
        // A handler of the event raised above may have re-entered this method and put another
        // season in place. The nested call has then done these two steps for its own season, and
        // repeating them here would mix that season with this call's view.
        if (_activeSeason == season) {
            EnsureMissionScope();
            RefreshAttendDailyGate();
        }
    } else {
        ResetSeasonCurrencies();
    }
    // Compares presence only. A direct change from one season to the next does not raise this
    // event; listeners learn of it through _onSeasonChanged, raised when the stored index differs.
    if (hadSeason != static_cast<bool>(season))
        _onEventActiveChanged.Raise();
}

// The period includes its start and excludes its end, so at exactly _activeSeasonEnd the season is
// resolved again. If the time is unknown the cached answer stands. With no cached season this does
// not search for one; the second and minute handlers do that.
bool SpecialEventManager::IsEventActive()
{
    Engine::DateTime now;
    if (_activeSeason && TryGetNow(now) && (now < _activeSeasonStart || now >= _activeSeasonEnd))
        EnsureSeasonApplied();
    return static_cast<bool>(_activeSeason);
}

// Asks the schedule directly and neither reads nor changes the cached season, so it raises no
// events and can differ from IsEventActive until the next refresh.
bool SpecialEventManager::IsSeasonActiveNow(int seasonIdx)
{
    Engine::DateTime now;
    if (!_specSchedule || !TryGetNow(now))
        return false;
    const SpecRow<SpecialEventScheduleData> season = _specSchedule->GetActiveSeason(now);
    return season && season->SeasonIdx == seasonIdx;
}

// EnsureSeasonApplied calls this on every pass, and the index test limits the registration to once
// per season. ResetSeasonCurrencies sets the index back to 0, so the same season can be registered
// again later.
void SpecialEventManager::ApplySeasonCurrencies(const SpecialEventScheduleData& season)
{
    if (_appliedCurrencySeasonIdx == season.SeasonIdx)
        return;
    _appliedCurrencySeasonIdx = season.SeasonIdx;
    RegisterCurrencyIcon(season.GachaCurrencyIdx, season.GachaCurrencyIconKey);
    RegisterCurrencyIcon(season.ExchangeCurrencyIdx, season.ExchangeCurrencyIconKey);
    RegisterCurrencyIcon(season.ExchangeCurrencyPremiumIdx, season.ExchangeCurrencyPremiumIconKey);
    RegisterCurrencyIcon(season.MissionCurrencyIdx, season.MissionCurrencyIconKey);
    RegisterCurrencyIcon(season.MinigameCurrencyIdx, season.MinigameCurrencyIconKey);
}

// An index below 1 marks a currency the season does not use, and an index that converts to None
// has no type to override; both are skipped.
void SpecialEventManager::RegisterCurrencyIcon(int currencyIdx, const std::string& iconKey)
{
    if (currencyIdx < 1 || !_specCurrency)
        return;
    const ECurrencyType type = _specCurrency->ConvertType(currencyIdx);
    if (type != ECurrencyType::None)
        _specCurrency->SetSeasonOverride(type, currencyIdx, iconKey);
}

// Undoes the overrides once no season is running. By then _activeSeason is already null, so the
// row is found again through the index remembered when the overrides were set.
void SpecialEventManager::ResetSeasonCurrencies()
{
    if (_appliedCurrencySeasonIdx == 0)
        return;
    const SpecRow<SpecialEventScheduleData> season
        = _specSchedule ? _specSchedule->GetSeason(_appliedCurrencySeasonIdx) : nullptr;
    // Cleared after the lookup that needs it but before the early return, so a missing row is not
    // looked up again on every later tick.
    _appliedCurrencySeasonIdx = 0;
    if (!season || !_specCurrency)
        return;
    for (const int currencyIdx : { season->GachaCurrencyIdx, season->ExchangeCurrencyIdx,
             season->ExchangeCurrencyPremiumIdx, season->MissionCurrencyIdx, season->MinigameCurrencyIdx }) {
        if (currencyIdx < 1)
            continue;
        const ECurrencyType type = _specCurrency->ConvertType(currencyIdx);
        if (type != ECurrencyType::None)
            _specCurrency->ClearSeasonOverride(type, currencyIdx);
    }
}

// The amounts to remove come from the old season's row; if that row is no longer in the table,
// nothing is wiped. The reason text carries both indices, for example
// "SpecialEventSeasonReset_3to4".
void SpecialEventManager::WipeEventCurrencies(int oldSeasonIdx, int newSeasonIdx)
{
    const std::string reason = fmt::format("SpecialEventSeasonReset_{}to{}", oldSeasonIdx, newSeasonIdx);
    const SpecRow<SpecialEventScheduleData> old = _specSchedule ? _specSchedule->GetSeason(oldSeasonIdx) : nullptr;
    if (!old || !_userDataManager)
        return;
    const auto currencies = _userDataManager->UserCurrencyModel();
    // A currency the new season shares is wiped too: each season starts from nothing.
    for (const int currencyIdx : { old->GachaCurrencyIdx, old->ExchangeCurrencyIdx, old->ExchangeCurrencyPremiumIdx,
             old->MinigameCurrencyIdx, old->MissionCurrencyIdx }) {
        if (currencyIdx < 1)
            continue;
        // The balance is read anew for each entry, so an index that appears twice in the row is
        // judged by what is left after its first removal. The mission currency's removal does not
        // lower the event score, as HandleAddCurrency ignores amounts that are not positive.
        const int64_t balance = currencies->GetCurrencyAmount(currencyIdx);
        if (balance > 0)
            currencies->TryAddCurrencyAmount(currencyIdx, -balance, reason, __FILE__);
    }
}

// Uses one scope for the whole season, such as "specialevent/7", which expires at the season's
// end. An empty result means there is no season or no user data. Progress reads go through here as
// well, so the scope is requested before its score is read.
std::string SpecialEventManager::EnsureMissionScope()
{
    if (!_activeSeason || !_userDataManager)
        return {};
    const std::string key = fmt::format("specialevent/{}", _activeSeason->SeasonIdx);
    _userDataManager->UserMissionScoreModel()->OpenScope(key, _activeSeasonEnd);
    return key;
}

int64_t SpecialEventManager::GetRankingScore()
{
    const auto model = Model();
    return model ? model->RankingScore() : 0;
}

// Zero and negative amounts are dropped, so the score cannot be lowered through this call. The
// report follows the change to the model because it sends the new total, not the gain.
void SpecialEventManager::AddRankingScore(int64_t amount)
{
    const auto model = Model();
    if (amount <= 0 || !model)
        return;
    model->AddRankingScore(amount);
    SubmitRankingScore();
}

// Takes the season index from the model and not from _activeSeason, so the score is reported under
// the season it was earned in, even when that season is no longer running.
void SpecialEventManager::SubmitRankingScore()
{
    if (const auto model = Model(); model && _rankScoreReporter)
        _rankScoreReporter->Report(model->SeasonIdx(), model->RankingScore());
}

void SpecialEventManager::AddPassBoxCount(int count)
{
    if (const auto model = Model(); model && count > 0)
        model->AddPassBoxCount(count);
}

bool SpecialEventManager::HasSeenOpenPopup()
{
    const auto model = Model();
    return model && model->HasSeenOpenPopup();
}

void SpecialEventManager::MarkOpenPopupSeen()
{
    if (const auto model = Model())
        model->MarkOpenPopupSeen();
}

// Counts UTC calendar days, not spans of 24 hours, and the start date is day 1. For a start on 1
// May at 15:00 UTC, 2 May at 00:00 UTC gives a difference of 1 and so day 2, nine hours after the
// start. The result is 0 with no season, an unknown time or a date before the start date.
int SpecialEventManager::GetUnlockedDay()
{
    Engine::DateTime now;
    if (!_activeSeason || !TryGetNow(now))
        return 0;
    const int64_t days = (now.UtcDate() - _activeSeasonStart.UtcDate()).count() / Engine::DateTime::TicksPerDay;
    return static_cast<int>(std::clamp<int64_t>(days + 1, 0, INT_MAX));
}

// The lower bound matters because GetUnlockedDay returns 0 when nothing is open, and day 0 would
// otherwise pass the comparison.
bool SpecialEventManager::IsDayUnlocked(int day)
{
    return day >= 1 && GetUnlockedDay() >= day;
}

void SpecialEventManager::GetMissions(std::vector<SpecRow<SpecialEventMissionData>>& list)
{
    list.clear();
    if (_activeSeason && _specMission)
        _specMission->GetGroupSorted(_activeSeason->MissionGroupIdx, list);
}

// A mission whose day is still locked reads as 0, whatever its scope has gathered. Scores are
// looked up by MissionIdx while cleared flags use the row's Idx, so rows that share a MissionIdx
// show the same score but are cleared separately.
int SpecialEventManager::GetMissionProgress(const SpecialEventMissionData& mission)
{
    if (!_activeSeason || mission.Day <= 0 || mission.Day > GetUnlockedDay())
        return 0;
    const std::string key = EnsureMissionScope();
    return key.empty() ? 0 : _userDataManager->UserMissionScoreModel()->GetScopeScore(key, mission.MissionIdx);
}

// IsEventActive comes first because it may replace an ended season, and the checks after it read
// that cached state.
bool SpecialEventManager::IsMissionClearable(const SpecialEventMissionData& mission)
{
    return IsEventActive() && IsDayUnlocked(mission.Day) && !IsMissionCleared(mission.Idx)
        && GetMissionProgress(mission) >= mission.TargetValue;
}

bool SpecialEventManager::IsMissionCleared(int missionRowIdx)
{
    const auto model = Model();
    return model && model->IsMissionCleared(missionRowIdx);
}

void SpecialEventManager::ClearMission(const SpecialEventMissionData& mission)
{
    const auto model = Model();
    if (!model || !IsMissionClearable(mission))
        return;
    // Copied ahead of the grant so that marking the mission does not read the caller's row again
    // after reward handling has run.
    const int idx = mission.Idx;
    Grant(mission.RewardIndex, mission.RewardValue, fmt::format("SpecialEventMission_{}", idx));
    model->SetMissionCleared(idx);
}

int SpecialEventManager::GetEventScore()
{
    const auto model = Model();
    return model ? model->EventScore() : 0;
}

int SpecialEventManager::GetMaxScore()
{
    return _activeSeason && _specMissionReward ? _specMissionReward->GetMaxScore(_activeSeason->MissionRewardGroupIdx)
                                               : 0;
}

void SpecialEventManager::GetMissionRewards(std::vector<SpecRow<SpecialEventMissionRewardData>>& list)
{
    list.clear();
    if (_activeSeason && _specMissionReward)
        _specMissionReward->GetGroupSorted(_activeSeason->MissionRewardGroupIdx, list);
}

// Reaching the threshold exactly is enough: a reward with Score 300 opens at an event score of
// 300. Claims are tracked by RewardOrder, which must therefore be unique within a season's reward
// group.
bool SpecialEventManager::IsRewardClaimable(const SpecialEventMissionRewardData& reward)
{
    return IsEventActive() && !IsRewardClaimed(reward.RewardOrder) && GetEventScore() >= reward.Score;
}

bool SpecialEventManager::IsRewardClaimed(int rewardOrder)
{
    const auto model = Model();
    return model && model->IsRewardClaimed(rewardOrder);
}

void SpecialEventManager::ClaimReward(const SpecialEventMissionRewardData& reward)
{
    const auto model = Model();
    if (!model || !IsRewardClaimable(reward))
        return;
    const int order = reward.RewardOrder;
    Grant(reward.RewardIndex, reward.RewardAmount, fmt::format("SpecialEventScoreReward_{}", order));
    model->SetRewardClaimed(order);
}

SpecRow<SpecialEventAttendData> SpecialEventManager::GetAttendData(int day)
{
    return _activeSeason && _specAttend ? _specAttend->GetData(_activeSeason->AttendGroupIdx, day) : nullptr;
}

int SpecialEventManager::GetAttendMaxDay()
{
    return _activeSeason && _specAttend ? _specAttend->GetMaxDay(_activeSeason->AttendGroupIdx) : 0;
}

// Holds the next day to claim, counted from 1, so the day checks below derive their answers from
// this one number. Without a model it gives 1, which reads as nothing claimed yet.
int SpecialEventManager::GetAttendCurrentDay()
{
    const auto model = Model();
    return model ? model->AttendCurrentDay() : 1;
}

bool SpecialEventManager::CanClaimAttendToday()
{
    const auto model = Model();
    return model && model->AttendCanClaimToday();
}

// The current day moves past the last one when the track is finished: with 7 days, 8 means done.
// The maxDay test keeps a missing season or an empty group from counting as finished, since 1 is
// greater than 0.
bool SpecialEventManager::IsAttendAllClaimed()
{
    const int maxDay = GetAttendMaxDay();
    return maxDay >= 1 && GetAttendCurrentDay() > maxDay;
}

// Claims run in order, so with a current day of 3, days 1 and 2 are claimed and day 3 is the
// target.
bool SpecialEventManager::IsAttendClaimed(int day)
{
    return day < GetAttendCurrentDay();
}

bool SpecialEventManager::IsAttendCurrentTarget(int day)
{
    return day == GetAttendCurrentDay();
}

void SpecialEventManager::ClaimAttend(const SpecRow<SpecialEventAttendData>& day)
{
    const auto model = Model();
    if (!day || !model || !IsEventActive() || !_timeEventChannel)
        return;
    // A handle of its own, since the parameter refers to one held by the caller, which may change
    // while the grant runs its handlers.
    const SpecRow<SpecialEventAttendData> row = day;
    Grant({ row->ItemIdx }, { row->Amount }, fmt::format("SpecialEventAttend_{}", row->Day));
    model->ClaimAttend(_timeEventChannel->GetNow().ToUtc());
}

// Needs the season for its number of days as well as the time, and does nothing if either is
// missing. The model decides from both whether today's claim opens.
void SpecialEventManager::RefreshAttendDailyGate()
{
    Engine::DateTime now;
    const auto model = Model();
    if (!_activeSeason || !model || !TryGetNow(now))
        return;
    model->RefreshAttendDailyGate(now, GetAttendMaxDay());
}

std::string SpecialEventManager::GetModuleStateText(const std::string& moduleKey)
{
    const auto model = Model();
    return model ? model->GetModulePayload(moduleKey) : std::string();
}

void SpecialEventManager::SetModuleStateText(const std::string& moduleKey, std::string text)
{
    if (const auto model = Model())
        model->SetModulePayload(moduleKey, std::move(text));
}

int SpecialEventManager::GetGachaCurrencyIdx()
{
    return _activeSeason ? _activeSeason->GachaCurrencyIdx : 0;
}

int SpecialEventManager::GetMinigameCurrencyIdx()
{
    return _activeSeason ? _activeSeason->MinigameCurrencyIdx : 0;
}

// Never below 1, so a row with a cost of 0 or less still charges 1, and a caller can divide a
// balance by the result.
int SpecialEventManager::GetGachaDrawCost()
{
    return _activeSeason ? std::max(1, _activeSeason->GachaDrawCost) : 1;
}

// Without a season the daily reset flag is passed as false, and an unknown time is passed as an
// empty optional instead of a made-up date.
int SpecialEventManager::GetAdClaimedCount()
{
    const auto model = Model();
    if (!model)
        return 0;
    Engine::DateTime now;
    return EventClaimCounters::CountedAdClaims(*model, _activeSeason && _activeSeason->FreeDailyReset,
        TryGetNow(now) ? std::make_optional(now) : std::nullopt, AdClaimLimit);
}

// The activity check also guards the dereference of _activeSeason below, since it returns true
// only with a season in place.
ESpecialEventFreeRewardState SpecialEventManager::GetFreeRewardState()
{
    const auto model = Model();
    if (!IsEventActive() || !model)
        return ESpecialEventFreeRewardState::Exhausted;
    Engine::DateTime now;
    return EventClaimCounters::FreeRewardState<ESpecialEventFreeRewardState>(
        *model, _activeSeason->FreeDailyReset, TryGetNow(now) ? std::make_optional(now) : std::nullopt, AdClaimLimit);
}

// The state has to match the kind of claim exactly: an ad claim is refused while the free one is
// still available, and a free claim is refused once the state has moved on to ads. A false return
// means nothing was granted or recorded.
bool SpecialEventManager::TryClaimFreeReward(bool isAdClaim)
{
    const ESpecialEventFreeRewardState state = GetFreeRewardState();
    const ESpecialEventFreeRewardState needed
        = isAdClaim ? ESpecialEventFreeRewardState::AdAvailable : ESpecialEventFreeRewardState::FreeAvailable;
    const auto model = Model();
    if (state != needed || !model || !_timeEventChannel)
        return false;
    // Local handle, because handlers run by the grant may apply another season and replace
    // _activeSeason while its reward fields are in use.
    const SpecRow<SpecialEventScheduleData> season = _activeSeason;
    Grant(season->FreeRewardIndex, season->FreeRewardAmount, isAdClaim ? "SpecialEventFree_Ad" : "SpecialEventFree");
    model->RecordFreeClaim(isAdClaim, _timeEventChannel->GetNow().ToUtc());
    return true;
}

// Built on first use and then kept, so later calls return the same context.
Engine::Ref<IExchangeShopContext> SpecialEventManager::GetExchangeContext()
{
    if (!_exchangeContext)
        _exchangeContext = Engine::New<SpecialEventExchangeContext>(
            Engine::Ref<ISpecialEventService>(this, this), _specExchange, Model());
    return Engine::Ref<IExchangeShopContext>(_exchangeContext.Get(), _exchangeContext.Get());
}

void SpecialEventManager::GetPackages(std::vector<SpecRow<SpecialEventPackageData>>& list)
{
    list.clear();
    if (_activeSeason && _specPackage)
        _specPackage->GetGroupSorted(_activeSeason->PackageGroupIdx, list);
}

// Both outputs are cleared first, so a false result leaves default times and not the caller's old
// values. A package has no period of its own here: it shares the season's, provided the product
// belongs to the season's package group.
bool SpecialEventManager::TryGetActiveSeasonPackagePeriod(
    int productIdx, Engine::DateTime& start, Engine::DateTime& end)
{
    start = {};
    end = {};
    if (!_activeSeason || !_specPackage || !_specPackage->ContainsInGroup(_activeSeason->PackageGroupIdx, productIdx))
        return false;
    start = _activeSeasonStart;
    end = _activeSeasonEnd;
    return true;
}

void SpecialEventManager::Grant(
    const std::vector<int>& indices, const std::vector<int>& amounts, const std::string& reason)
{
    if (!_rewardService)
        return;
    // The service gathers rewards between calls, so entries left from an earlier use have to be
    // removed or they would be paid out with this batch.
    _rewardService->Clear();
    // Indices and amounts are paired by position and the shorter list sets the count: three
    // indices with two amounts add two rewards.
    for (size_t i = 0; i < std::min(indices.size(), amounts.size()); ++i)
        _rewardService->AddReward(indices[i], amounts[i]);
    _rewardService->SaveAndShow(reason, true, __FILE__);
}

// With no season this searches every second, so a new one is picked up soon after it starts.
// During a season it costs one comparison until the end time is reached.
void SpecialEventManager::HandleSecondChanged(const Engine::DateTime& time)
{
    if (!_activeSeason || time >= _activeSeasonEnd)
        EnsureSeasonApplied();
}

// Runs in mid-season too, where the second handler does nothing, so the cached season is checked
// against the schedule once a minute.
void SpecialEventManager::HandleMinuteChanged(const Engine::DateTime&)
{
    EnsureSeasonApplied();
}

void SpecialEventManager::HandleDateChanged(const Engine::DateTime&)
{
    EnsureSeasonApplied();
    RefreshAttendDailyGate();
    // A new date can unlock mission days without any change to the model, so listeners are told
    // here and not left to wait for HandleModelChanged.
    _onChanged.Raise();
}

void SpecialEventManager::HandleModelChanged()
{
    _onChanged.Raise();
}

// Turns gains of mission points into event score. Spending is ignored, so the score follows the
// total earned and not the balance.
void SpecialEventManager::HandleAddCurrency(const int& currencyIdx, const int64_t& amount)
{
    const auto model = Model();
    if (amount <= 0 || !model || !_specCurrency
        || _specCurrency->ConvertType(currencyIdx) != ECurrencyType::SpecialEventMissionPoint)
        return;
    // The score is stored as a 32-bit number: a larger gain counts up to its limit.
    const int64_t room = static_cast<int64_t>(INT_MAX) - model->EventScore();
    // With a score of 2147483600 the room is 47, so a gain of 100 adds 47 and the score stops at
    // 2147483647. Taking the minimum in 64 bits before the cast keeps a large gain from wrapping.
    model->AddEventScore(static_cast<int>(std::min(amount, std::max<int64_t>(room, 0))));
}

} // namespace Morvane::Template
