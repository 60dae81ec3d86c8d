#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

#include <string>
#include <vector>

namespace Morvane::Template {

class TimeEventChannel;

struct UserMissionScoreSet {
    int _missionIndex = 0;
    int _totalScore = 0; // since the player began
    int _dailyScore = 0; // since the last daily reset
    FIELDS(UserMissionScoreSet, _missionIndex, _totalScore, _dailyScore)
};

struct UserScopeScoreSet {
    int _missionIndex = 0;
    int _score = 0;
    FIELDS(UserScopeScoreSet, _missionIndex, _score)
};

/// Scores that count only while a live event runs: open while now is before its expiry.
struct UserMissionScopeBucket {
    std::string _scopeKey;
    Engine::DateTime _expireAtUtc;
    std::vector<UserScopeScoreSet> _scores;
    FIELDS(UserMissionScopeBucket, _scopeKey, _expireAtUtc, _scores)
};

struct UserMissionScoreData {
    std::vector<UserMissionScoreSet> _missionScoreList;
    std::vector<UserMissionScopeBucket> _scopeList; // in order of opening
    Engine::DateTime _lastLastResetDate; // the member's name as stored
    FIELDS(UserMissionScoreData, _missionScoreList, _scopeList, _lastLastResetDate)
};

/// Per mission index a running total and today's score, and time-limited buckets that let a live event count only
/// what happens while it runs. A match's many changes can be held back into one save (`SetDeferredSave`).
class UserMissionScoreModel final : public UserModel<UserMissionScoreData>, public IDailyResettable {
public:
    explicit UserMissionScoreModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// A missing entry is created with zeros, not saved.
    int GetMissionTotalScore(int missionIndex) { return Entry(missionIndex)._totalScore; }
    int GetMissionDailyScore(int missionIndex) { return Entry(missionIndex)._dailyScore; }
    void SetMissionScore(int missionIndex, int score);
    void AddMissionScore(int missionIndex, int score);
    /// Keeps the better of the stored and the given score, in the totals and in every open bucket.
    void RecordBestScore(int missionIndex, int score);
    void ReflectDailyScoreToScopes(int missionIndex);
    /// Nothing when the key is open already; the old expiry stays.
    void OpenScope(const std::string& scopeKey, const Engine::DateTime& expireAtUtc);
    void RemoveScope(const std::string& scopeKey);
    /// 0 without the bucket or the mission, open or not.
    int GetScopeScore(const std::string& scopeKey, int missionIndex) const;
    void SetDeferredSave(bool isDeferred);

    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    /// Prunes the buckets that have expired.
    void OnDataLoaded() override;
    void ResetData() override
    {
        _data = {};
        _isDeferred = false;
        _hasPendingSave = false;
    }

    Engine::Event<int> OnMissionScoreChanged;
    Engine::Event<> OnScopeOpened;

private:
    /// Unsafe: dies with the next entry appended.
    UserMissionScoreSet& Entry(int missionIndex);
    /// The clock's now; the smallest date while it has none, so that every bucket counts as open.
    Engine::DateTime Now();
    /// Runs `change(score)` on the mission's score in every open bucket.
    template <typename Change> void ForOpenBuckets(int missionIndex, Change change);
    void SaveOrDefer();

    bool _isDeferred = false;
    bool _hasPendingSave = false;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
