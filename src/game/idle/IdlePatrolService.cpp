/*
 * Turns passing time into idle rewards and pays extra patrols against daily limits. Time is
 * measured from a base time in the season model: SettleAccrual converts whole minutes into stored
 * amounts at the current wave's rate and moves that base forward, while TryClaim settles first,
 * then pays the stored amounts and clears them. TryGetElapsed and GetPreviewAmount work out the
 * same progress without writing anything. Quick and gem patrols leave the accrual alone and pay a
 * fixed number of minutes at once. Settling and paying do nothing while the clock has no time to
 * give.
 */
#include "game/idle/IdlePatrolService.h"

#include "engine/base/Rounding.h"
#include "game/battle/rules/stats/IIdleRelicStatReader.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/idle/IIdlePremiumService.h"
#include "game/idle/IdleWallet.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleOfflineReward.h"
#include "game/tables/idle/SpecData_IdlePatrolSetting.h"
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Morvane::Template {

namespace {

// Zero or less throws with the column's name, so a bad table value can't pass as a cap, a duration
// or a price.
int RequirePositive(int value, const char* column)
{
    if (value <= 0)
        throw std::logic_error(std::string("Idle_PatrolSetting.") + column + " 값이 0 이하 - 시트 컬럼 확인 필요");
    return value;
}

bool IsUnset(const Engine::DateTime& time)
{
    return time == Engine::DateTime::MinValue();
}

// Integer division drops the remainder: 7 minutes 40 seconds gives 7.
int64_t WholeMinutes(Engine::Ticks span)
{
    return span.count() / Engine::DateTime::TicksPerMinute;
}

} // namespace

IdlePatrolService::IdlePatrolService(Engine::Ref<UserDataManager> userDataManager,
    std::shared_ptr<SpecDataManager> tables, Engine::Ref<IRewardService> rewardService,
    Engine::Ref<IIdlePremiumService> premiumService, Engine::Ref<IIdleRelicStatReader> relicStatReader,
    Engine::Ref<IIdleWallet> wallet)
    : _userDataManager(std::move(userDataManager))
    , _tables(std::move(tables))
    , _rewardService(std::move(rewardService))
    , _premiumService(std::move(premiumService))
    , _relicStatReader(std::move(relicStatReader))
    , _wallet(std::move(wallet))
{
}

// Looked up on each call instead of being stored, so the service follows whichever model the user
// data manager returns.
UserIdleSeasonModel& IdlePatrolService::Season() const
{
    return *_userDataManager->UserIdleSeasonModel();
}

// The first row holds the settings and further rows are ignored; an empty table throws.
const IdlePatrolSettingData& IdlePatrolService::Setting() const
{
    const auto& rows = _tables->GetSpecData<SpecData_IdlePatrolSetting>()->datas;
    if (rows.size() == 0)
        throw std::out_of_range("Idle_PatrolSetting: 행이 없음 - 시트 확인 필요");
    return rows[0];
}

std::optional<Engine::DateTime> IdlePatrolService::TryGetNow()
{
    const auto clock = EventHub::Instance()->GetEvent<TimeEventChannel>();
    Engine::DateTime now;
    if (!clock || !clock->TryGetNow(now))
        return std::nullopt;
    return now;
}

Engine::Event<>& IdlePatrolService::OnChanged()
{
    return Season().OnPatrolChanged;
}

// Reads the column directly because MaxMinutes throws on zero or less. An empty table still
// throws.
bool IdlePatrolService::IsConfigured() const
{
    return Setting().Patrol_MaxMinutes > 0;
}

// Only the table's base must be positive; the bonuses are added unchecked. A base of 600, a
// premium bonus of 120 and a relic value of 30.7 give 750, as the relic's fraction is cut off.
int IdlePatrolService::MaxMinutes() const
{
    const int relicMinutes = Engine::TruncateToInt(_relicStatReader->GetRawValue(EStatType::IdlePatrolAddMinutes, 0));
    return RequirePositive(Setting().Patrol_MaxMinutes, "Patrol_MaxMinutes") + _premiumService->PatrolAddMinutes()
        + relicMinutes;
}

int IdlePatrolService::QuickPatrolMinutes() const
{
    return RequirePositive(Setting().QuickPatrol_Minutes, "QuickPatrol_Minutes");
}

// A total of zero or less is no error here: the remaining count is clamped to zero, which simply
// closes quick patrols.
int IdlePatrolService::QuickPatrolDailyCount() const
{
    const int relicCount = Engine::TruncateToInt(_relicStatReader->GetRawValue(EStatType::IdleQuickPatrolAddCount, 0));
    return Setting().QuickPatrol_DailyCount + _premiumService->QuickPatrolAddCount() + relicCount;
}

int IdlePatrolService::GemPatrolCost() const
{
    return Setting().GemPatrol_Cost;
}

int IdlePatrolService::GemPatrolDailyCount() const
{
    return Setting().GemPatrol_DailyCount;
}

// Capped at the spawn table's last wave, so a higher stored wave earns that last wave's rate.
int IdlePatrolService::BestWave() const
{
    return std::min(Season().GetPatrolBestWave(), _tables->GetSpecData<SpecData_IdleWaveSpawn>()->GetLastWave());
}

SpecRow<IdleOfflineRewardData> IdlePatrolService::GetRewardData() const
{
    // The floor keeps the lookup on wave 1 while the best wave is still 0.
    return _tables->GetSpecData<SpecData_IdleOfflineReward>()->GetDataByWave(std::max(BestWave(), MIN_REWARD_WAVE));
}

Engine::DateTime IdlePatrolService::GetSettleBaseTime() const
{
    const UserIdleSeasonModel& season = Season();
    if (!IsUnset(season.GetPatrolSettleTime()))
        return season.GetPatrolSettleTime();
    if (!IsUnset(season.GetPatrolClaimTime()))
        return season.GetPatrolClaimTime();
    return season.SeasonStartUtc();
}

// With 590 minutes stored, 15 passed since the base and a cap of 600, the result is 600 minutes.
// Without a clock it returns false and leaves elapsed at zero.
bool IdlePatrolService::TryGetElapsed(Engine::Ticks& elapsed) const
{
    elapsed = Engine::Ticks(0);
    const std::optional<Engine::DateTime> now = TryGetNow();
    if (!now)
        return false;
    const Engine::Ticks accrued(int64_t { Season().GetPatrolAccruedMinutes() } * Engine::DateTime::TicksPerMinute);
    const Engine::Ticks cap(int64_t { MaxMinutes() } * Engine::DateTime::TicksPerMinute);
    const Engine::DateTime base = GetSettleBaseTime();
    // Tested first because the cap moves with premium and relic bonuses and may drop below what is
    // stored. A base later than now would give negative time, so then only the stored minutes
    // count.
    if (accrued >= cap)
        elapsed = cap;
    else if (IsUnset(base) || base > *now)
        elapsed = accrued;
    else
        elapsed = std::min(accrued + (*now - base), cap);
    return true;
}

bool IdlePatrolService::HasClaimableReward() const
{
    Engine::Ticks elapsed;
    return TryGetElapsed(elapsed) && WholeMinutes(elapsed) >= MIN_CLAIM_MINUTES;
}

// Amounts are fixed at the rate in force at this moment, so call it before a change of best wave
// if the minutes already passed should keep the old rate.
void IdlePatrolService::SettleAccrual()
{
    const std::optional<Engine::DateTime> now = TryGetNow();
    if (!now)
        return;
    const Engine::DateTime base = GetSettleBaseTime();
    if (IsUnset(base) || base > *now)
        return;
    // At or over the cap the room is zero or negative, so the minimum check below returns and the
    // base stays where it was.
    const int64_t room = int64_t { MaxMinutes() } - Season().GetPatrolAccruedMinutes();
    const int64_t minutes = std::min(WholeMinutes(*now - base), room);
    if (minutes < MIN_CLAIM_MINUTES)
        return;
    const auto row = GetRewardData();
    std::vector<int64_t> amounts;
    // Index and amount are paired by position; the shorter list decides, and entries without a
    // partner are ignored.
    const size_t count = std::min(row->RewardIdx.size(), row->RewardAmount.size());
    for (size_t i = 0; i < count; ++i)
        amounts.push_back(minutes * row->RewardAmount[i]);
    // The base advances by the settled minutes, not to now. From 10:00:00, settling at 10:07:40
    // stores 7 minutes and sets the base to 10:07:00, which keeps the 40 seconds.
    Season().AddPatrolAccrual(base.AddTicks(minutes * Engine::DateTime::TicksPerMinute), static_cast<int>(minutes),
        std::span<const int>(row->RewardIdx.data(), count), amounts);
}

// Adds what is already settled to what a settle would add now. Without a clock, only the settled
// part is returned.
int64_t IdlePatrolService::GetPreviewAmount(int rewardIdx) const
{
    int64_t amount = 0;
    for (const IdlePatrolAccruedReward& reward : Season().GetPatrolAccruedRewards())
        if (reward._rewardIdx == rewardIdx)
            amount += reward._amount;
    Engine::Ticks elapsed;
    if (!TryGetElapsed(elapsed))
        return amount;
    // Settled minutes are taken off so they aren't counted twice: 25 elapsed with 20 settled
    // leaves 5, which at 3 a minute adds 15. A lowered cap can make this negative.
    const int64_t pending = WholeMinutes(elapsed) - Season().GetPatrolAccruedMinutes();
    if (pending <= 0)
        return amount;
    const auto row = GetRewardData();
    const size_t count = std::min(row->RewardIdx.size(), row->RewardAmount.size());
    for (size_t i = 0; i < count; ++i)
        if (row->RewardIdx[i] == rewardIdx)
            amount += pending * row->RewardAmount[i];
    return amount;
}

// Gives accrual a starting point: while the base is unset or in the future, no new minutes build
// up. A usable base is left untouched.
void IdlePatrolService::EnsureClaimTime()
{
    const std::optional<Engine::DateTime> now = TryGetNow();
    if (!now)
        return;
    const Engine::DateTime base = GetSettleBaseTime();
    if (IsUnset(base) || base > *now)
        Season().ResetPatrolBaseTime(*now);
}

int IdlePatrolService::GetQuickPatrolRemainCount() const
{
    const auto clock = EventHub::Instance()->GetEvent<TimeEventChannel>();
    const Engine::DateTime now = clock ? clock->GetNow() : Engine::DateTime::MinValue();
    // The clamp matters when the limit falls during the day: 4 used against a new limit of 3 gives
    // 0, not -1.
    return std::max(0, QuickPatrolDailyCount() - Season().GetQuickPatrolCount(now));
}

int IdlePatrolService::GetGemPatrolRemainCount() const
{
    const auto clock = EventHub::Instance()->GetEvent<TimeEventChannel>();
    const Engine::DateTime now = clock ? clock->GetNow() : Engine::DateTime::MinValue();
    return std::max(0, GemPatrolDailyCount() - Season().GetGemPatrolCount(now));
}

EIdlePatrolResult IdlePatrolService::TryClaim()
{
    // Checked here because SettleAccrual returns silently without a clock, and the caller needs to
    // know why nothing was paid.
    const std::optional<Engine::DateTime> now = TryGetNow();
    if (!now)
        return EIdlePatrolResult::ClockInvalid;
    SettleAccrual();
    UserIdleSeasonModel& season = Season();
    if (season.GetPatrolAccruedMinutes() < MIN_CLAIM_MINUTES)
        return EIdlePatrolResult::NoReward;
    // Copied: granting may write the season model, and the list is cleared below.
    const std::vector<IdlePatrolAccruedReward> rewards = season.GetPatrolAccruedRewards();
    // The reward service collects entries until it is saved, so leftovers must go before this
    // claim's entries are added.
    _rewardService->Clear();
    for (const IdlePatrolAccruedReward& reward : rewards)
        _rewardService->AddReward(reward._rewardIdx, reward._amount);
    _rewardService->SaveAndShow(CLAIM_REASON, true, __FILE__);
    // Below the cap the unsettled seconds carry over; at the cap the time beyond it is dropped.
    const Engine::DateTime next = season.GetPatrolAccruedMinutes() < MaxMinutes() ? GetSettleBaseTime() : *now;
    season.ClearPatrolAccrual(next);
    return EIdlePatrolResult::Success;
}

// Makes the same checks in the same order as TryQuickPatrol, but pays and counts nothing.
EIdlePatrolResult IdlePatrolService::CanQuickPatrol() const
{
    if (!TryGetNow())
        return EIdlePatrolResult::ClockInvalid;
    if (GetQuickPatrolRemainCount() <= 0)
        return EIdlePatrolResult::DailyLimit;
    return EIdlePatrolResult::Success;
}

// The product is computed in 64 bits, so long durations at high rates don't overflow an int.
// Stored minutes and the base time are not touched.
void IdlePatrolService::GrantMinutes(int minutes, const char* reason)
{
    const auto row = GetRewardData();
    const size_t count = std::min(row->RewardIdx.size(), row->RewardAmount.size());
    _rewardService->Clear();
    for (size_t i = 0; i < count; ++i)
        _rewardService->AddReward(row->RewardIdx[i], int64_t { minutes } * row->RewardAmount[i]);
    _rewardService->SaveAndShow(reason, true, __FILE__);
}

EIdlePatrolResult IdlePatrolService::TryQuickPatrol()
{
    const std::optional<Engine::DateTime> now = TryGetNow();
    if (!now)
        return EIdlePatrolResult::ClockInvalid;
    if (GetQuickPatrolRemainCount() <= 0)
        return EIdlePatrolResult::DailyLimit;
    // Counted after the grant, so a table error thrown while preparing the reward doesn't use up
    // one of the day's patrols.
    GrantMinutes(QuickPatrolMinutes(), QUICK_REASON);
    Season().AddQuickPatrolCount(*now);
    return EIdlePatrolResult::Success;
}

EIdlePatrolResult IdlePatrolService::TryGemPatrol()
{
    const std::optional<Engine::DateTime> now = TryGetNow();
    if (!now)
        return EIdlePatrolResult::ClockInvalid;
    // Gem patrols open only once the day's quick patrols are used up.
    if (GetQuickPatrolRemainCount() > 0)
        return EIdlePatrolResult::AdRemaining;
    if (GetGemPatrolRemainCount() <= 0)
        return EIdlePatrolResult::DailyLimit;
    // Checked before the wallet is touched, since a cost of zero or less must not reach the spend.
    // A refused spend returns before anything is granted or counted.
    const int cost = RequirePositive(GemPatrolCost(), "GemPatrol_Cost");
    if (!_wallet->TrySpend(IdleWallet::GEM_IDX, cost, GEM_REASON))
        return EIdlePatrolResult::NotEnoughGem;
    GrantMinutes(QuickPatrolMinutes(), GEM_REASON);
    Season().AddGemPatrolCount(*now);
    return EIdlePatrolResult::Success;
}

} // namespace Morvane::Template
