/*
 * Keeps a total and a daily score for each mission and copies score changes into the time-limited
 * buckets that are still open. The score changes share one path: update the mission's entry, apply
 * the same rule to the open buckets, raise the event, then save or defer. Whether a bucket is open
 * is decided by the time channel, not by the caller. While saving is deferred, a flag remembers
 * that something changed, and switching deferral off writes it.
 */
#include "game/player/mission/UserMissionScoreModel.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/UtilExtensions.h"

#include <algorithm>

namespace Morvane::Template {

UserMissionScoreSet& UserMissionScoreModel::Entry(int missionIndex)
{
    if (auto* entry = FindRecord<&UserMissionScoreSet::_missionIndex>(_data._missionScoreList, missionIndex))
        return *entry;
    return _data._missionScoreList.emplace_back(UserMissionScoreSet { ._missionIndex = missionIndex });
}

Engine::DateTime UserMissionScoreModel::Now()
{
    // The channel is looked up on first use and then kept; while none is found, the next call
    // tries again.
    if (!_timeEventChannel)
        _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    Engine::DateTime now;
    if (_timeEventChannel && _timeEventChannel->TryGetNow(now))
        return now;
    return Engine::DateTime::MinValue();
}

template <typename Change> void UserMissionScoreModel::ForOpenBuckets(int missionIndex, Change change)
{
    const auto now = Now();
    for (auto& bucket : _data._scopeList) {
        // The expiry moment itself counts as closed, which matches the pruning on load, where an
        // expiry equal to now is removed.
        if (!(now < bucket._expireAtUtc))
            continue;
        auto* score = FindRecord<&UserScopeScoreSet::_missionIndex>(bucket._scores, missionIndex);
        // A mission new to this bucket starts at 0, so adding 5 stores 5, whatever its total was
        // before the bucket opened.
        if (!score)
            score = &bucket._scores.emplace_back(UserScopeScoreSet { ._missionIndex = missionIndex });
        score->_score = change(score->_score);
    }
}

void UserMissionScoreModel::SaveOrDefer()
{
    // Any number of changes while deferred leave just this one flag, and so lead to one save.
    if (_isDeferred)
        _hasPendingSave = true;
    else
        Save();
}

void UserMissionScoreModel::SetMissionScore(int missionIndex, int score)
{
    auto& entry = Entry(missionIndex);
    entry._totalScore = score;
    entry._dailyScore = score;
    ForOpenBuckets(missionIndex, [score](int) { return score; });
    OnMissionScoreChanged.Raise(missionIndex);
    SaveOrDefer();
}

void UserMissionScoreModel::AddMissionScore(int missionIndex, int score)
{
    // The reference stays valid while the buckets are updated, because that step appends only to
    // the buckets' own lists and not to the list this entry lives in.
    auto& entry = Entry(missionIndex);
    entry._totalScore += score;
    entry._dailyScore += score;
    ForOpenBuckets(missionIndex, [score](int stored) { return stored + score; });
    OnMissionScoreChanged.Raise(missionIndex);
    SaveOrDefer();
}

void UserMissionScoreModel::RecordBestScore(int missionIndex, int score)
{
    auto& entry = Entry(missionIndex);
    // Daily and total are compared separately: with 40 today and 90 in total, a score of 60 makes
    // today 60 and leaves the total at 90.
    entry._dailyScore = std::max(entry._dailyScore, score);
    entry._totalScore = std::max(entry._totalScore, score);
    ForOpenBuckets(missionIndex, [score](int stored) { return std::max(stored, score); });
    OnMissionScoreChanged.Raise(missionIndex);
    SaveOrDefer();
}

void UserMissionScoreModel::ReflectDailyScoreToScopes(int missionIndex)
{
    // Lifts open buckets to today's score and lowers none: with 25 today, a bucket at 10 becomes
    // 25 and one at 30 stays. This lets a bucket opened during the day take in what was scored
    // before it.
    const int daily = Entry(missionIndex)._dailyScore;
    ForOpenBuckets(missionIndex, [daily](int stored) { return std::max(stored, daily); });
    OnMissionScoreChanged.Raise(missionIndex);
    SaveOrDefer();
}

void UserMissionScoreModel::OpenScope(const std::string& scopeKey, const Engine::DateTime& expireAtUtc)
{
    // The key is looked up among all stored buckets, so an expired one still in the list also
    // counts as present until it is removed or pruned on load.
    if (FindRecord<&UserMissionScopeBucket::_scopeKey>(_data._scopeList, scopeKey))
        return;
    _data._scopeList.push_back(UserMissionScopeBucket { ._scopeKey = scopeKey, ._expireAtUtc = expireAtUtc });
    SaveOrDefer();
    OnScopeOpened.Raise();
}

void UserMissionScoreModel::RemoveScope(const std::string& scopeKey)
{
    std::erase_if(_data._scopeList, [&scopeKey](const auto& bucket) { return bucket._scopeKey == scopeKey; });
    SaveOrDefer();
}

int UserMissionScoreModel::GetScopeScore(const std::string& scopeKey, int missionIndex) const
{
    const auto* bucket = FindRecord<&UserMissionScopeBucket::_scopeKey>(_data._scopeList, scopeKey);
    if (!bucket)
        return 0;
    const auto* score = FindRecord<&UserScopeScoreSet::_missionIndex>(bucket->_scores, missionIndex);
    return score ? score->_score : 0;
}

void UserMissionScoreModel::SetDeferredSave(bool isDeferred)
{
    _isDeferred = isDeferred;
    // Switching deferral off without a pending change writes nothing. The flag is lowered before
    // the save, so a second call does not save again.
    if (!isDeferred && _hasPendingSave) {
        _hasPendingSave = false;
        Save();
    }
}

void UserMissionScoreModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    if (!UtilExtensions::IsPast(now, _data._lastLastResetDate))
        return;
    _data._lastLastResetDate = now;
    // Only today's scores go back to zero; totals and bucket scores carry on across the day
    // change.
    for (auto& entry : _data._missionScoreList)
        entry._dailyScore = 0;
    SaveOrDefer();
}

void UserMissionScoreModel::OnDataLoaded()
{
    if (!_timeEventChannel)
        _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    Engine::DateTime now;
    // Without a time from the clock the bucket list is left as it was loaded.
    if (!_timeEventChannel || !_timeEventChannel->TryGetNow(now))
        return;
    // Saves only if at least one bucket was really removed.
    if (std::erase_if(_data._scopeList, [&now](const auto& bucket) { return bucket._expireAtUtc <= now; }) > 0)
        SaveOrDefer();
}

} // namespace Morvane::Template
