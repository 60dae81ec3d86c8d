/*
 * Holds the player's progress for one idle season and saves it as it changes. StartSeason swaps in
 * a fresh record and carries over only what must outlive a season; the other methods edit parts of
 * that record. Setters that keep a high-water mark ignore lower or equal values, which makes
 * repeated or late calls harmless to progress. Daily counters are stored with the date they belong
 * to and are judged stale when read, so no midnight reset is needed. Where an event is raised, the
 * data has already been changed and the save follows.
 */
#include "game/player/idle/UserIdleSeasonModel.h"

#include "game/core/util/UtilExtensions.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Morvane::Template {

namespace {

bool Contains(const std::vector<int>& list, int value)
{
    return std::ranges::find(list, value) != list.end();
}

void AddOnce(std::vector<int>& list, int value)
{
    // Keeps claim lists free of duplicates, so claiming again adds no second entry.
    if (!Contains(list, value))
        list.push_back(value);
}

int CountOf(const Engine::OrderedMap<int, int>& counts, int key)
{
    // Find leaves the map as it is, so asking about an unknown key stores nothing.
    const int* count = counts.Find(key);
    return count ? *count : 0;
}

} // namespace

void UserIdleSeasonModel::StartSeason(int season, const Engine::DateTime& startUtc)
{
    // Whatever is not copied below falls back to its default, so a new field lasts one season
    // unless it is carried over here.
    UserIdleSeasonData fresh;
    fresh._season = season;
    fresh._seasonStartUtc = startUtc;
    fresh._lastSeenResultSeason = _data._lastSeenResultSeason;
    // Must be read before the old record is replaced. If the notice was shown in season 4 the new
    // record holds 4, otherwise 0.
    fresh._prevTowerNoticeSeason = _data._isTowerNoticeShown ? _data._season : 0;
    _data = std::move(fresh);
    Save();
}

int UserIdleSeasonModel::GetInGameUpgradeLevel(EInGameUpgradeType type) const
{
    const int* level = _data._inGameUpgradeLevels.Find(type);
    return level ? *level : DEFAULT_UPGRADE_LEVEL;
}

void UserIdleSeasonModel::SetInGameUpgradeLevel(EInGameUpgradeType type, int level)
{
    // Compared through the getter, so setting a type that has no entry to the default level stores
    // nothing and raises nothing.
    if (GetInGameUpgradeLevel(type) == level)
        return;
    _data._inGameUpgradeLevels.InsertOrAssign(type, level);
    OnInGameUpgradeLevelChanged.Raise(type, level);
    Save();
}

void UserIdleSeasonModel::ValidateGrowthCategory(EIdleGachaCategory category)
{
    // Only these three categories have levels and cards; any other is a caller's error and throws.
    if (category != EIdleGachaCategory::Hero && category != EIdleGachaCategory::Relic
        && category != EIdleGachaCategory::Spell)
        throw std::out_of_range("레벨·조각을 갖는 성장 카테고리가 아님 (category)");
}

int UserIdleSeasonModel::GetDefaultGrowthLevel(EIdleGachaCategory category)
{
    ValidateGrowthCategory(category);
    // Relics start as unowned, while heroes and spells start at the owned level without having an
    // entry.
    return category == EIdleGachaCategory::Relic ? UNOWNED_LEVEL : DEFAULT_OWNED_LEVEL;
}

int UserIdleSeasonModel::GetGrowthLevel(EIdleGachaCategory category, int idx) const
{
    if (const auto* items = _data._growth._items.Find(category))
        if (const auto* item = items->Find(idx))
            return item->_level;
    // Reached when the item has no entry. It throws for a category without growth, so such a
    // category is not silently given a level.
    return GetDefaultGrowthLevel(category);
}

int UserIdleSeasonModel::GetGrowthCardCount(EIdleGachaCategory category, int idx) const
{
    if (const auto* items = _data._growth._items.Find(category))
        if (const auto* item = items->Find(idx))
            return item->_cardCount;
    // Unlike the level, this does not check the category and simply gives 0.
    return 0;
}

const Engine::OrderedMap<int, IdleGrowthItemData>& UserIdleSeasonModel::GetGrowthItems(EIdleGachaCategory category)
{
    // The result refers to the model's own map, so it shows later changes and must not outlive the
    // model.
    return _data._growth._items[category];
}

void UserIdleSeasonModel::SetGrowthItem(EIdleGachaCategory category, int idx, int level, int cardCount)
{
    // Both checks come before any write, so a throw leaves the stored item untouched.
    if (level < 0)
        throw std::out_of_range("음수 레벨 (level)");
    if (cardCount < 0)
        throw std::out_of_range("음수 조각 수 (cardCount)");
    // Also validates the category, and must stay ahead of the indexing below so that a bad one
    // never reaches the map.
    const int defaultLevel = GetDefaultGrowthLevel(category);
    auto& items = _data._growth._items[category];
    IdleGrowthItemData* item = items.Find(idx);
    // A new item starts from its defaults, so the comparison below tells whether the requested
    // values really differ from them.
    if (!item)
        item = &items.InsertOrAssign(idx, IdleGrowthItemData { ._level = defaultLevel, ._cardCount = 0 });
    if (item->_level == level && item->_cardCount == cardCount)
        return;
    // Level and cards are written together before the single event, so a listener never sees a
    // raised level beside the old card count.
    item->_level = level;
    item->_cardCount = cardCount;
    OnGrowthItemChanged.Raise(category, idx);
    Save();
}

// Returning a reference lets reading and counting share one mapping from type to field, and one
// throw for types without a counter.
int& UserIdleSeasonModel::SummonCount(EIdleSummonType summonType)
{
    switch (summonType) {
    case EIdleSummonType::Normal:
        return _data._spellSummonCount;
    case EIdleSummonType::Special:
        return _data._specialSpellSummonCount;
    default:
        throw std::out_of_range("지원하지 않는 방치형 소환 종류 (summonType)");
    }
}

int UserIdleSeasonModel::GetSpellSummonCount(EIdleSummonType summonType) const
{
    // SummonCount only selects a field, and the value is copied out here, so dropping const
    // changes nothing.
    return const_cast<UserIdleSeasonModel*>(this)->SummonCount(summonType);
}

void UserIdleSeasonModel::AddSpellSummonCount(EIdleSummonType summonType)
{
    // Incremented first, so the event carries the new count.
    const int count = ++SummonCount(summonType);
    OnSpellSummonCountChanged.Raise(summonType, count);
    Save();
}

void UserIdleSeasonModel::MarkStartCurrencyGranted()
{
    _data._startCurrencyGranted = true;
    Save();
}

void UserIdleSeasonModel::MarkWaveRewardClaimed(int wave)
{
    // A high-water mark: once wave 10 is claimed, a call for wave 8 or 10 does nothing.
    if (wave <= _data._lastWaveRewardClaimed)
        return;
    _data._lastWaveRewardClaimed = wave;
    Save();
}

void UserIdleSeasonModel::SaveBoard(const IdleBoardData& snapshot)
{
    _data._board.CopyFrom(snapshot);
    Save();
}

void UserIdleSeasonModel::SetSpeedBoostOn(bool isOn)
{
    if (isOn == _data._isSpeedBoostOn)
        return;
    _data._isSpeedBoostOn = isOn;
    Save();
}

void UserIdleSeasonModel::AddAcquiredCardIndex(int cardIndex)
{
    // Duplicates are kept on purpose of counting: a card acquired twice appears twice, in order of
    // acquisition.
    _data._acquiredCardIndices.push_back(cardIndex);
    Save();
}

void UserIdleSeasonModel::SetPendingCandidates(std::vector<int> candidates)
{
    _data._pendingCandidateCardIndices = std::move(candidates);
    Save();
}

void UserIdleSeasonModel::ClearPendingCandidates()
{
    if (_data._pendingCandidateCardIndices.empty())
        return;
    _data._pendingCandidateCardIndices.clear();
    Save();
}

void UserIdleSeasonModel::SetLastAwardedWave(int wave)
{
    if (wave <= _data._lastAwardedWave)
        return;
    _data._lastAwardedWave = wave;
    Save();
}

void UserIdleSeasonModel::SetPendingRerollUsedCount(int count)
{
    // Only an equal value is skipped, so the count can also be lowered, for instance back to 0.
    if (count == _data._pendingRerollUsedCount)
        return;
    _data._pendingRerollUsedCount = count;
    Save();
}

void UserIdleSeasonModel::MarkResultSeen(int season)
{
    // This mark is carried over by StartSeason, so a result once seen stays seen in later seasons.
    if (season <= _data._lastSeenResultSeason)
        return;
    _data._lastSeenResultSeason = season;
    Save();
}

void UserIdleSeasonModel::MarkTowerNoticeShown()
{
    if (_data._isTowerNoticeShown)
        return;
    _data._isTowerNoticeShown = true;
    Save();
}

void UserIdleSeasonModel::UpdateChallengeKillCount(int64_t killCount)
{
    // Takes a total and keeps the larger one, where AddChallengeKillCount takes an increment. From
    // 40, an update to 35 changes nothing, while adding 5 gives 45.
    if (killCount <= _data._challengeKillCount)
        return;
    _data._challengeKillCount = killCount;
    Save();
}

void UserIdleSeasonModel::AddChallengeKillCount(int64_t amount)
{
    _data._challengeKillCount += amount;
    Save();
}

void UserIdleSeasonModel::ResetPatrolBaseTime(const Engine::DateTime& time)
{
    // Claim and settle time move together, so both count from the same moment. Rewards already
    // accrued are left alone.
    _data._patrol._lastClaimTime = time;
    _data._patrol._settleTime = time;
    OnPatrolChanged.Raise();
    Save();
}

void UserIdleSeasonModel::AddPatrolAccrual(
    const Engine::DateTime& settleTime, int minutes, std::span<const int> rewardIdx, std::span<const int64_t> amounts)
{
    auto& rewards = _data._patrol._accruedRewards;
    // The spans are read in pairs; surplus entries in the longer one are ignored.
    const size_t count = std::min(rewardIdx.size(), amounts.size());
    for (size_t i = 0; i < count; ++i) {
        if (amounts[i] <= 0)
            continue;
        // Amounts merge into one entry per reward. With 10 of reward 7 held, rewards 7, 8, 9 with
        // amounts 5, 0, 3 leave 15 of 7 and 3 of 9, and no entry for 8.
        if (auto* reward = FindRecord<&IdlePatrolAccruedReward::_rewardIdx>(rewards, rewardIdx[i]))
            reward->_amount += amounts[i];
        else
            rewards.push_back(IdlePatrolAccruedReward { ._rewardIdx = rewardIdx[i], ._amount = amounts[i] });
    }
    // Minutes count even when no reward was added. Only the settle time advances; the last claim
    // time stays until a claim or a reset.
    _data._patrol._accruedMinutes += minutes;
    _data._patrol._settleTime = settleTime;
    Save();
}

void UserIdleSeasonModel::ClearPatrolAccrual(const Engine::DateTime& nextBaseTime)
{
    _data._patrol._accruedRewards.clear();
    _data._patrol._accruedMinutes = 0;
    // Both times restart at the same base, so the next accrual begins where the cleared one ended.
    _data._patrol._settleTime = nextBaseTime;
    _data._patrol._lastClaimTime = nextBaseTime;
    OnPatrolChanged.Raise();
    Save();
}

void UserIdleSeasonModel::UpdatePatrolBestWave(int wave)
{
    if (wave <= _data._patrol._bestWave)
        return;
    _data._patrol._bestWave = wave;
    // The kill count belongs to the best wave, so a new best starts it again from 0.
    _data._challengeKillCount = 0;
    OnPatrolChanged.Raise();
    Save();
}

int UserIdleSeasonModel::DailyCount(int count, const Engine::DateTime& date, const Engine::DateTime& now)
{
    // A count from another date reads as 0 without being rewritten; the stored value is replaced
    // at the next add.
    return UtilExtensions::IsDifferentDate(now, date) ? 0 : count;
}

void UserIdleSeasonModel::AddDailyCount(int& count, Engine::DateTime& date, const Engine::DateTime& now)
{
    // Must use the old date before the next line overwrites it. A count of 3 from yesterday
    // becomes 1 on the first use today and 2 on the second.
    count = UtilExtensions::IsDifferentDate(now, date) ? 1 : count + 1;
    date = now;
    OnPatrolChanged.Raise();
    Save();
}

int UserIdleSeasonModel::GetQuickPatrolCount(const Engine::DateTime& now) const
{
    return DailyCount(_data._patrol._quickPatrolCount, _data._patrol._quickPatrolDate, now);
}

int UserIdleSeasonModel::GetGemPatrolCount(const Engine::DateTime& now) const
{
    return DailyCount(_data._patrol._gemPatrolCount, _data._patrol._gemPatrolDate, now);
}

void UserIdleSeasonModel::AddQuickPatrolCount(const Engine::DateTime& now)
{
    AddDailyCount(_data._patrol._quickPatrolCount, _data._patrol._quickPatrolDate, now);
}

void UserIdleSeasonModel::AddGemPatrolCount(const Engine::DateTime& now)
{
    AddDailyCount(_data._patrol._gemPatrolCount, _data._patrol._gemPatrolDate, now);
}

void UserIdleSeasonModel::SetBossBlockedWave(int wave)
{
    if (wave == _data._patrol._bossBlockedWave)
        return;
    _data._patrol._bossBlockedWave = wave;
    Save();
}

void UserIdleSeasonModel::AddRetryFail(int wave)
{
    auto& patrol = _data._patrol;
    // Counts failures in a row on one wave. Failing on 9, 9 and then 10 leaves wave 10 with a
    // count of 1.
    if (patrol._retryFailWave == wave) {
        ++patrol._retryFailCount;
    } else {
        patrol._retryFailWave = wave;
        patrol._retryFailCount = 1;
    }
    Save();
}

void UserIdleSeasonModel::ClearRetryFail()
{
    // Wave 0 means no failure is recorded, so there is nothing to clear or save.
    if (_data._patrol._retryFailWave == 0)
        return;
    _data._patrol._retryFailWave = 0;
    _data._patrol._retryFailCount = 0;
    Save();
}

int UserIdleSeasonModel::GetExchangeSeasonCount(int productIdx) const
{
    return CountOf(_data._exchange._seasonCounts, productIdx);
}

void UserIdleSeasonModel::AddExchangeSeasonCount(int productIdx)
{
    ++_data._exchange._seasonCounts[productIdx];
    Save();
}

std::vector<int>& UserIdleSeasonModel::PassClaims(EPassRewardTrack track)
{
    // Claim checks and claims share this mapping, so both use the same list for a track, and both
    // throw for a track that has none.
    switch (track) {
    case EPassRewardTrack::Normal:
        return _data._passClaim._normalClaimed;
    case EPassRewardTrack::Premium:
        return _data._passClaim._premiumClaimed;
    case EPassRewardTrack::Middle:
        return _data._passClaim._middleClaimed;
    default:
        throw std::out_of_range("Not an idle pass track (track)");
    }
}

bool UserIdleSeasonModel::IsPassRewardClaimed(int passIdx, EPassRewardTrack track) const
{
    return Contains(PassClaims(track), passIdx);
}

void UserIdleSeasonModel::ClaimPassReward(int passIdx, EPassRewardTrack track)
{
    AddOnce(PassClaims(track), passIdx);
    Save();
}

void UserIdleSeasonModel::UnlockMiddlePass()
{
    _data._passClaim._isMiddleUnlocked = true;
    Save();
}

bool UserIdleSeasonModel::IsWaveReachRewardClaimed(int rewardIdx) const
{
    return Contains(_data._waveReachClaim._claimed, rewardIdx);
}

void UserIdleSeasonModel::ClaimWaveReachRewards(std::span<const int> rewardIdxs)
{
    for (const int rewardIdx : rewardIdxs)
        AddOnce(_data._waveReachClaim._claimed, rewardIdx);
    // Raised once after the whole batch, so listeners see all the claims together and the model
    // saves a single time.
    OnWaveReachClaimChanged.Raise();
    Save();
}

int UserIdleSeasonModel::GetShopClaimSeasonCount(int shopIdx) const
{
    return CountOf(_data._shopAd._seasonCounts, shopIdx);
}

int UserIdleSeasonModel::GetShopClaimDailyCount(int shopIdx, const Engine::DateTime& now) const
{
    // One date covers the daily counts of all shop entries; when it is not today they all read as
    // 0.
    if (UtilExtensions::IsDifferentDate(now, _data._shopAd._dailyDate))
        return 0;
    return CountOf(_data._shopAd._dailyCounts, shopIdx);
}

void UserIdleSeasonModel::AddShopClaimCount(int shopIdx, const Engine::DateTime& now)
{
    auto& shopAd = _data._shopAd;
    ++shopAd._seasonCounts[shopIdx];
    // The first claim of a new day drops every entry's daily count, and must do so before the
    // increment below. If yesterday left shop 1 at 2 and shop 2 at 1, claiming shop 1 today leaves
    // only shop 1 at 1. Season counts are not affected.
    if (UtilExtensions::IsDifferentDate(now, shopAd._dailyDate)) {
        shopAd._dailyCounts.clear();
        shopAd._dailyDate = now;
    }
    ++shopAd._dailyCounts[shopIdx];
    OnShopClaimChanged.Raise(shopIdx);
    Save();
}

void UserIdleSeasonModel::ApplyServerRankScore(int64_t wave, int64_t killCount)
{
    auto& rank = _data._rank;
    bool rankChanged = false;
    // The wave decides and kills break a tie. Against a stored 12 with 30 kills, 12 with 45 or 13
    // with 0 wins, while 11 with 99 loses.
    if (wave > rank._serverWave || (wave == rank._serverWave && killCount > rank._serverKillCount)) {
        rank._serverWave = wave;
        rank._serverKillCount = killCount;
        rankChanged = true;
    }
    auto& patrol = _data._patrol;
    // Patrol progress is merged apart from the rank, as the local best may be ahead. With a local
    // best of 15, a server wave of 12 can raise the rank record but leaves the patrol alone.
    if (wave > patrol._bestWave) {
        // The server's wave is 64-bit and the stored best an int, so it is capped instead of
        // wrapping.
        patrol._bestWave = static_cast<int>(std::min<int64_t>(wave, std::numeric_limits<int>::max()));
        // Takes the kills that came with the wave, unlike UpdatePatrolBestWave, which starts them
        // at 0.
        _data._challengeKillCount = killCount;
        OnPatrolChanged.Raise();
        Save();
    } else if (wave == patrol._bestWave && killCount > _data._challengeKillCount) {
        _data._challengeKillCount = killCount;
        // Saves any rank change from above as well, so each path saves at most once.
        Save();
    } else if (rankChanged) {
        Save();
    }
}

} // namespace Morvane::Template
