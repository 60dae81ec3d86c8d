/*
 * Follows the season schedule by the server clock and derives the event's state from the season
 * found there. EnsureSeasonApplied is the centre: it moves the player's model to the season,
 * switches the ticket and token currencies and opens the day's score scope, and both the clock
 * handlers and IsEventActive lead to it. Draws and claims check that state, charge the wallet or
 * grant through the reward service, and then record the result in the model. They raise nothing
 * themselves: the model's own events are passed on to this service's listeners.
 */
#include "game/services/events/SeasonSkinEventManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/event/EventClaimCounters.h"
#include "game/player/event/UserSeasonSkinEventModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IRewardService.h"
#include "game/services/exchange/SeasonSkinEventExchangeContext.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/event/SpecData_EventSeasonSkinExchangeShop.h"
#include "game/tables/event/SpecData_EventSeasonSkinGacha.h"
#include "game/tables/event/SpecData_EventSeasonSkinMission.h"
#include "game/tables/event/SpecData_EventSeasonSkinPackage.h"
#include "game/tables/event/SpecData_EventSeasonSkinPity.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"
#include "game/tables/lobby/SpecData_MissionDef.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/shop/GachaRolledItem.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(SeasonSkinEventManager);

SeasonSkinEventManager::SeasonSkinEventManager() = default;
SeasonSkinEventManager::~SeasonSkinEventManager() = default;

void SeasonSkinEventManager::Prepare()
{
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        const auto& manager = specs->Manager();
        _specSeason = manager->GetSpecData<SpecData_EventSeasonSkinSchedule>();
        _specGacha = manager->GetSpecData<SpecData_EventSeasonSkinGacha>();
        _specPity = manager->GetSpecData<SpecData_EventSeasonSkinPity>();
        _specMission = manager->GetSpecData<SpecData_EventSeasonSkinMission>();
        _specExchange = manager->GetSpecData<SpecData_EventSeasonSkinExchangeShop>();
        _specPackage = manager->GetSpecData<SpecData_EventSeasonSkinPackage>();
        _specCurrency = manager->GetSpecData<SpecData_CurrencyDef>();
    }
    // The defaults are kept apart from the indices in use, because a season may name its own
    // currencies and the defaults must come back when it ends.
    if (_specCurrency) {
        _defaultTicketIdx = _specCurrency->ConvertType(ECurrencyType::SeasonSkinTicket);
        _defaultTokenIdx = _specCurrency->ConvertType(ECurrencyType::SeasonSkinToken);
        _defaultTokenPremiumIdx = _specCurrency->ConvertType(ECurrencyType::SeasonSkinTokenPremium);
    }
    _ticketIdx = _defaultTicketIdx;
    _tokenIdx = _defaultTokenIdx;
    _tokenPremiumIdx = _defaultTokenPremiumIdx;
    // Built even without a gacha table, in which case each Roll returns false. A repeated Prepare
    // replaces the executor, so draws use the table just fetched.
    _drawExecutor.emplace(_specGacha);
}

Engine::Task<> SeasonSkinEventManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    _rewardService = GlobalServiceLocator::Instance().Get<IRewardService>();
    _missionService = GlobalServiceLocator::Instance().Get<IMissionService>();
    // Binding comes before the season is applied, since EnsureSeasonApplied returns at once
    // without player data.
    BindUserData(std::move(userDataManager));
    EnsureSeasonApplied();
    co_return;
}

void SeasonSkinEventManager::Subscribe()
{
    if (_timeEventChannel) {
        _timeEventChannel->OnSecondChanged.Subscribe(this, &SeasonSkinEventManager::HandleSecondChanged);
        _timeEventChannel->OnMinuteChanged.Subscribe(this, &SeasonSkinEventManager::HandleMinuteChanged);
        _timeEventChannel->OnDateChanged.Subscribe(this, &SeasonSkinEventManager::HandleDateChanged);
    }
    // Needs the player data to be bound, as the model is used without a check.
    const auto model = Model();
    model->OnChanged.Subscribe(this, &SeasonSkinEventManager::HandleModelChanged);
    model->OnDrawCountChanged.Subscribe(this, &SeasonSkinEventManager::HandleModelDrawCountChanged);
}

void SeasonSkinEventManager::Unsubscribe()
{
    if (_timeEventChannel) {
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &SeasonSkinEventManager::HandleSecondChanged);
        _timeEventChannel->OnMinuteChanged.Unsubscribe(this, &SeasonSkinEventManager::HandleMinuteChanged);
        _timeEventChannel->OnDateChanged.Unsubscribe(this, &SeasonSkinEventManager::HandleDateChanged);
    }
    // Without player data there is no model to detach from, so only the clock handlers are
    // removed.
    if (!_userDataManager)
        return;
    const auto model = Model();
    model->OnChanged.Unsubscribe(this, &SeasonSkinEventManager::HandleModelChanged);
    model->OnDrawCountChanged.Unsubscribe(this, &SeasonSkinEventManager::HandleModelDrawCountChanged);
}

Engine::Ref<UserSeasonSkinEventModel> SeasonSkinEventManager::Model() const
{
    return _userDataManager ? _userDataManager->UserSeasonSkinEventModel() : Engine::Ref<UserSeasonSkinEventModel> {};
}

// Empty until the clock has a reading, which callers must handle as "time unknown". Converted to
// UTC, because the scope key and the mission day are UTC dates.
std::optional<Engine::DateTime> SeasonSkinEventManager::Now() const
{
    Engine::DateTime now;
    if (!_timeEventChannel || !_timeEventChannel->TryGetNow(now))
        return std::nullopt;
    return now.ToUtc();
}

// Safe to repeat: when the season is unchanged, the model, the currencies and the listeners are
// left as they are. When the clock, the schedule or the player data is missing it returns early
// and the season applied last stays in place.
void SeasonSkinEventManager::EnsureSeasonApplied()
{
    const auto now = Now();
    if (!now || !_specSeason || !_userDataManager)
        return;
    // Remembered before the lookup overwrites it, so the end of the method can tell whether the
    // event started or stopped.
    const bool hadSeason = static_cast<bool>(_activeSeason);
    _activeSeason = _specSeason->GetActiveSeason(*now);
    if (_activeSeason) {
        // The active row's period reads: rows whose dates do not are never active. Cached before anything is
        // raised, so that a listener asking `IsEventActive` sees the new period.
        const auto period = _activeSeason->TryGetPeriod();
        _activeSeasonStart = period->first;
        _activeSeasonEnd = period->second;
        // A local copy of the row, because listeners raised below may apply the season again and
        // replace the member.
        const SpecRow<EventSeasonSkinScheduleData> season = _activeSeason;
        // The date in the key gives each UTC day its own scope, which is how daily missions start
        // again from zero without any reset.
        _scopeKey = fmt::format("seasonskin/{}/{}", season->SeasonIdx, now->ToCompactDate());
        const auto model = Model();
        // The model remembers the season last played, so a change that happened while the game was
        // closed is noticed too. Index 0 means no season was played yet, so nothing is left to
        // wipe.
        if (model->SeasonIdx() != season->SeasonIdx) {
            if (model->SeasonIdx() != 0)
                WipeEventCurrencies(model->SeasonIdx(), season->SeasonIdx);
            // Comes after the wipe, which still needs the old index from the model.
            model->ApplySeason(season->SeasonIdx);
            _onSeasonChanged.Raise();
        }
        ApplySeasonCurrencies(*season);
        const Engine::DateTime midnight = now->UtcDate().AddDays(1);
        // Copied: opening a scope raises, and its listeners may apply the season again.
        const std::string scopeKey = _scopeKey;
        // The scope closes at the next UTC midnight or at the season's end, whichever is first: in
        // a season ending at 18:00 today it closes at 18:00.
        _userDataManager->UserMissionScoreModel()->OpenScope(scopeKey, std::min(midnight, period->second));
    } else {
        ResetSeasonCurrencies();
    }
    // Raised only when the event starts or stops. Going straight from season 3 to season 4 raises
    // the season change above but not this one.
    if (hadSeason != static_cast<bool>(_activeSeason))
        _onEventActiveChanged.Raise();
}

void SeasonSkinEventManager::ApplySeasonCurrencies(const EventSeasonSkinScheduleData& season)
{
    // The season is applied again every minute, so the overrides are written only when its index
    // differs from the one in force.
    if (_appliedCurrencySeasonIdx == season.SeasonIdx)
        return;
    // Must run before the indices change, because the old overrides are removed under the old
    // indices.
    ClearSeasonCurrencies();
    _appliedCurrencySeasonIdx = season.SeasonIdx;
    // An index below 1 means the season names no currency of its own and uses the default.
    _ticketIdx = season.TicketCurrencyIdx < 1 ? _defaultTicketIdx : season.TicketCurrencyIdx;
    _tokenIdx = season.TokenCurrencyIdx < 1 ? _defaultTokenIdx : season.TokenCurrencyIdx;
    _tokenPremiumIdx = season.TokenPremiumCurrencyIdx < 1 ? _defaultTokenPremiumIdx : season.TokenPremiumCurrencyIdx;
    if (!_specCurrency)
        return;
    _specCurrency->SetSeasonOverride(ECurrencyType::SeasonSkinTicket, _ticketIdx, season.TicketIconKey);
    _specCurrency->SetSeasonOverride(ECurrencyType::SeasonSkinToken, _tokenIdx, season.TokenIconKey);
    _specCurrency->SetSeasonOverride(
        ECurrencyType::SeasonSkinTokenPremium, _tokenPremiumIdx, season.TokenPremiumIconKey);
}

void SeasonSkinEventManager::ClearSeasonCurrencies()
{
    // Index 0 means no override is in force. The applied index is left as it is; both callers set
    // it themselves afterwards.
    if (_appliedCurrencySeasonIdx == 0 || !_specCurrency)
        return;
    _specCurrency->ClearSeasonOverride(ECurrencyType::SeasonSkinTicket, _ticketIdx);
    _specCurrency->ClearSeasonOverride(ECurrencyType::SeasonSkinToken, _tokenIdx);
    _specCurrency->ClearSeasonOverride(ECurrencyType::SeasonSkinTokenPremium, _tokenPremiumIdx);
}

void SeasonSkinEventManager::ResetSeasonCurrencies()
{
    if (_appliedCurrencySeasonIdx == 0)
        return;
    // Cleared while the season's indices are still in the members; restoring the defaults first
    // would clear overrides under the wrong currencies.
    ClearSeasonCurrencies();
    _ticketIdx = _defaultTicketIdx;
    _tokenIdx = _defaultTokenIdx;
    _tokenPremiumIdx = _defaultTokenPremiumIdx;
    _appliedCurrencySeasonIdx = 0;
}

void SeasonSkinEventManager::WipeEventCurrencies(int oldSeasonIdx, int newSeasonIdx)
{
    const std::string label = fmt::format("SeasonSkinEventSeasonReset_{}to{}", oldSeasonIdx, newSeasonIdx);
    // The old season's own row decides which currencies to empty, because the members may describe
    // another season or only the defaults. If the row is no longer in the table, the defaults are
    // emptied.
    const SpecRow<EventSeasonSkinScheduleData> old = _specSeason->GetSeason(oldSeasonIdx);
    const auto orDefault = [](int own, int fallback) { return own < 1 ? fallback : own; };
    const int indices[] = {
        old ? orDefault(old->TicketCurrencyIdx, _defaultTicketIdx) : _defaultTicketIdx,
        old ? orDefault(old->TokenCurrencyIdx, _defaultTokenIdx) : _defaultTokenIdx,
        old ? orDefault(old->TokenPremiumCurrencyIdx, _defaultTokenPremiumIdx) : _defaultTokenPremiumIdx,
    };
    const auto wallet = _userDataManager->UserCurrencyModel();
    for (const int index : indices) {
        // Read inside the loop, so when two of the three indices name the same currency the second
        // pass finds it already emptied and takes nothing more.
        const int64_t held = wallet->GetCurrencyAmount(index);
        if (index > 0 && held > 0)
            wallet->TryAddCurrencyAmount(index, -held, label, __FILE__);
    }
}

bool SeasonSkinEventManager::IsEventActive()
{
    const auto now = Now();
    // The start belongs to the period and the end does not. Only leaving a known season triggers a
    // new lookup here; with no season the answer is false until a clock handler finds one.
    if (_activeSeason && now && (*now < _activeSeasonStart || *now >= _activeSeasonEnd))
        EnsureSeasonApplied();
    return static_cast<bool>(_activeSeason);
}

int SeasonSkinEventManager::TotalDrawCount()
{
    const auto model = Model();
    return model ? model->TotalDrawCount() : 0;
}

int SeasonSkinEventManager::GetTicketCostPerDraw()
{
    return _activeSeason ? std::max(1, _activeSeason->TicketCostPerDraw) : 1;
}

int64_t SeasonSkinEventManager::GetTicketBalance()
{
    return _userDataManager ? _userDataManager->UserCurrencyModel()->GetCurrencyAmount(_ticketIdx) : 0;
}

bool SeasonSkinEventManager::TryDraw(int drawCount, std::vector<GachaRolledItem>& result)
{
    result.clear();
    if (drawCount <= 0 || !IsEventActive() || !_drawExecutor)
        return false;
    // Widened before multiplying: 100,000 draws at 50,000 tickets cost 5,000,000,000, which does
    // not fit in 32 bits.
    const int64_t cost = static_cast<int64_t>(drawCount) * GetTicketCostPerDraw();
    const auto wallet = _userDataManager->UserCurrencyModel();
    if (wallet->GetCurrencyAmount(_ticketIdx) < cost)
        return false;
    // Rolled before charging, so a pool that cannot be drawn costs no tickets.
    if (!_drawExecutor->Roll(_activeSeason->GachaGroupIdx, drawCount, result))
        return false;
    // The prizes are shown only for tickets actually taken.
    if (!wallet->TryAddCurrencyAmount(_ticketIdx, -cost, fmt::format("SeasonSkinEventDraw_{}", drawCount), __FILE__)) {
        result.clear();
        return false;
    }
    // Counts the draws paid for and not the prizes, which can be fewer because a roll on a row
    // without a reward adds none.
    Model()->AddDrawCount(drawCount);
    if (_missionService)
        _missionService->AddMissionScoreByType(EMissionType::SeasonSkinGachaDraw, drawCount);
    return true;
}

void SeasonSkinEventManager::GetPitySchedule(std::vector<SpecRow<EventSeasonSkinPityData>>& list)
{
    list.clear();
    if (_activeSeason && _specPity)
        _specPity->GetGroupSorted(_activeSeason->PityGroupIdx, list);
}

bool SeasonSkinEventManager::IsPityClaimable(const EventSeasonSkinPityData& row)
{
    // Milestones are identified by their draw count, not by a row index. Reaching it exactly is
    // enough: a row of 50 opens at the 50th draw.
    return IsEventActive() && TotalDrawCount() >= row.DrawCount && !IsPityClaimed(row.DrawCount);
}

bool SeasonSkinEventManager::IsPityClaimed(int drawCount)
{
    const auto model = Model();
    return model && model->IsPityClaimed(drawCount);
}

void SeasonSkinEventManager::ClaimPity(const EventSeasonSkinPityData& row)
{
    if (!IsPityClaimable(row))
        return;
    // Copied before granting, since listeners of the grant may replace the table that holds the
    // row.
    const int drawCount = row.DrawCount;
    // Marked only after a grant went through; without a reward service the milestone stays
    // claimable.
    if (Grant(row.RewardIndex, row.RewardAmount, fmt::format("SeasonSkinEventPity_{}", drawCount)))
        Model()->SetPityClaimed(drawCount);
}

int SeasonSkinEventManager::GetPendingCyclePityCount()
{
    if (!IsEventActive())
        return 0;
    // Whole cycles only: with 250 draws and an interval of 100 two rewards are earned, and after
    // one claim one is pending. The maximum keeps the result at 0 when more claims are recorded
    // than the draws account for.
    return std::max(0, TotalDrawCount() / CyclePityInterval - Model()->ClaimedCyclePityCount());
}

bool SeasonSkinEventManager::TryClaimCyclePity()
{
    if (GetPendingCyclePityCount() <= 0)
        return false;
    const auto model = Model();
    // The label numbers the claim from 1, so the third one ends in "_3". It is built before the
    // counter moves, hence the added 1.
    if (!Grant(_tokenPremiumIdx, CyclePityRewardAmount,
            fmt::format("SeasonSkinEventCyclePity_{}", model->ClaimedCyclePityCount() + 1)))
        return false;
    model->AddClaimedCyclePity();
    return true;
}

void SeasonSkinEventManager::GetGachaPool(std::vector<SpecRow<EventSeasonSkinGachaData>>& list)
{
    list.clear();
    if (_activeSeason && _specGacha)
        _specGacha->GetGroup(_activeSeason->GachaGroupIdx, list);
}

int SeasonSkinEventManager::GetGachaTotalWeight()
{
    return _activeSeason && _specGacha ? _specGacha->GetTotalWeight(_activeSeason->GachaGroupIdx) : 0;
}

bool SeasonSkinEventManager::ContainsRareReward(const std::vector<GachaRolledItem>& items)
{
    return std::ranges::any_of(items, &GachaRolledItem::IsRareReward);
}

ESeasonSkinFreeRewardState SeasonSkinEventManager::GetFreeRewardState()
{
    const auto model = Model();
    // IsEventActive runs first because it may apply another season; once it returns true the
    // active row below can be read. Exhausted also stands for no running event, so callers offer
    // nothing.
    if (!IsEventActive() || !model)
        return ESeasonSkinFreeRewardState::Exhausted;
    return EventClaimCounters::FreeRewardState<ESeasonSkinFreeRewardState>(
        *model, _activeSeason->FreeDailyReset, Now(), AdClaimLimit);
}

int SeasonSkinEventManager::GetAdClaimedCount()
{
    const auto model = Model();
    if (!model)
        return 0;
    // Does not ask whether the event is running: without a season the claims are counted as if
    // there were no daily reset.
    return EventClaimCounters::CountedAdClaims(
        *model, _activeSeason && _activeSeason->FreeDailyReset, Now(), AdClaimLimit);
}

bool SeasonSkinEventManager::TryClaimFreeReward(bool isAdClaim)
{
    // The state must match the kind of claim exactly, so an ad claim is refused while the free one
    // is still open, and a free claim once it has been taken.
    const ESeasonSkinFreeRewardState state = GetFreeRewardState();
    if (!_rewardService || !_timeEventChannel
        || state != (isAdClaim ? ESeasonSkinFreeRewardState::AdAvailable : ESeasonSkinFreeRewardState::FreeAvailable))
        return false;
    // A once-a-season reward may be taken before the clock is anchored; a daily one never is (its state says so).
    const Engine::DateTime now = _timeEventChannel->GetNow().ToUtc();
    const SpecRow<EventSeasonSkinScheduleData> season = _activeSeason;
    _rewardService->Clear();
    // Indices and amounts are pairs, so entries beyond the shorter list are ignored.
    const size_t pairs = std::min(season->FreeRewardIndex.size(), season->FreeRewardAmount.size());
    for (size_t i = 0; i < pairs; ++i)
        _rewardService->AddReward(season->FreeRewardIndex[i], season->FreeRewardAmount[i]);
    _rewardService->SaveAndShow(isAdClaim ? "SeasonSkinEventFree_Ad" : "SeasonSkinEventFree", true, __FILE__);
    // Recorded with the time read before the grant, so a claim made just before midnight counts
    // for the day it was made on.
    Model()->RecordFreeClaim(isAdClaim, now);
    return true;
}

void SeasonSkinEventManager::GetMissions(std::vector<SpecRow<EventSeasonSkinMissionData>>& list)
{
    list.clear();
    if (_activeSeason && _specMission)
        _specMission->GetGroup(_activeSeason->MissionGroupIdx, list);
}

int SeasonSkinEventManager::GetMissionProgress(const EventSeasonSkinMissionData& row)
{
    if (!_activeSeason || !_userDataManager)
        return 0;
    // Reads the scope EnsureSeasonApplied opened last. After midnight the count comes from the new
    // day's scope once the season has been applied again.
    return _userDataManager->UserMissionScoreModel()->GetScopeScore(_scopeKey, row.MissionIdx);
}

bool SeasonSkinEventManager::IsMissionCleared(int missionRowIdx)
{
    const auto now = Now();
    const auto model = Model();
    // Clear marks are judged against the current day, so without a clock reading every mission is
    // reported as not cleared.
    return now && model && model->IsMissionCleared(missionRowIdx, *now);
}

bool SeasonSkinEventManager::IsMissionClearable(const EventSeasonSkinMissionData& row)
{
    return IsEventActive() && !IsMissionCleared(row.Idx) && GetMissionProgress(row) >= row.TargetValue;
}

void SeasonSkinEventManager::ClearMission(const EventSeasonSkinMissionData& row)
{
    // Checked here as well, because without a clock IsMissionCleared cannot report an earlier
    // clear. The same reading then dates the mark.
    const auto now = Now();
    if (!now || !IsMissionClearable(row))
        return;
    const int idx = row.Idx;
    if (Grant(row.RewardIndex, row.RewardValue, fmt::format("SeasonSkinEventMission_{}", idx)))
        Model()->SetMissionCleared(idx, *now);
}

Engine::Ref<IExchangeShopContext> SeasonSkinEventManager::GetExchangeContext()
{
    // Made on the first request and kept, so shop screens share one context. It takes the exchange
    // table and the model as they are at that moment.
    if (!_exchangeContext)
        _exchangeContext = Engine::New<SeasonSkinEventExchangeContext>(
            Engine::Ref<ISeasonSkinEventService>(this, this), _specExchange, Model());
    return Engine::Ref<IExchangeShopContext>(_exchangeContext.Get(), _exchangeContext.Get());
}

void SeasonSkinEventManager::GetPackages(std::vector<SpecRow<EventSeasonSkinPackageData>>& list)
{
    list.clear();
    if (_activeSeason && _specPackage)
        _specPackage->GetGroupSorted(_activeSeason->PackageGroupIdx, list);
}

bool SeasonSkinEventManager::TryGetActiveSeasonPackagePeriod(
    int productIdx, Engine::DateTime& start, Engine::DateTime& end)
{
    // Reset first, so a false result leaves the smallest dates and not whatever the caller passed
    // in. The season is the one applied last; no new lookup is made.
    start = {};
    end = {};
    if (!_activeSeason || !_specPackage || !_specPackage->ContainsInGroup(_activeSeason->PackageGroupIdx, productIdx))
        return false;
    const auto period = _activeSeason->TryGetPeriod();
    if (!period)
        return false;
    start = period->first;
    end = period->second;
    return true;
}

// The common path for single rewards of pity and missions. False means no reward service was
// found, and callers then record no claim.
bool SeasonSkinEventManager::Grant(int rewardIndex, int amount, std::string reasonLabel)
{
    if (!_rewardService)
        return false;
    // The reward service is shared, so whatever an earlier caller left collected is dropped before
    // this reward is added.
    _rewardService->Clear();
    _rewardService->AddReward(rewardIndex, amount);
    _rewardService->SaveAndShow(std::move(reasonLabel), true, __FILE__);
    return true;
}

void SeasonSkinEventManager::HandleSecondChanged(const Engine::DateTime& time)
{
    // Each second only the edges are watched: with no season it looks for one starting, and at the
    // end it moves on. Within a season the full work is left to the minute handler.
    if (!_activeSeason || time >= _activeSeasonEnd)
        EnsureSeasonApplied();
}

void SeasonSkinEventManager::HandleMinuteChanged(const Engine::DateTime&)
{
    // Runs without conditions, so if the schedule returns a different season before the current
    // one has ended, it takes over within a minute.
    EnsureSeasonApplied();
}

void SeasonSkinEventManager::HandleDateChanged(const Engine::DateTime&)
{
    // Applied first, so the scope key carries the new date before listeners read mission progress.
    // The raise is unconditional because cleared missions and a daily free reward change at
    // midnight without the model changing.
    EnsureSeasonApplied();
    _onChanged.Raise();
}

void SeasonSkinEventManager::HandleModelChanged()
{
    _onChanged.Raise();
}

void SeasonSkinEventManager::HandleModelDrawCountChanged(const int& totalDrawCount)
{
    _onDrawCountChanged.Raise(totalDrawCount);
}

} // namespace Morvane::Template
