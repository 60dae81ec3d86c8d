/*
 * Defines the saved record of one idle season and the model that reads and changes it. The small
 * structs are plain data nested in `UserIdleSeasonData`, which the model reaches as `_data`.
 * Inline getters read it directly, while changes go through named methods, and events tell
 * listeners about upgrades, growth items, patrol, summons and claims. Counts that restart daily
 * are stored with their date and compared with a `now` passed in by the caller, so the model needs
 * no timer.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/OrderedMap.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"
#include "game/player/idle/IdleBoardData.h"
#include "game/player/pass/UserPassRewardClaimSet.h"
#include "game/tables/idle/SpecData_IdleSummonChance.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Morvane::Template {

// A default item has level 0, which equals UNOWNED_LEVEL and not DEFAULT_OWNED_LEVEL.
struct IdleGrowthItemData {
    int _level = 0;
    int _cardCount = 0;
    // Each struct here names all of its members in FIELDS, so a new member needs an entry there as
    // well.
    FIELDS(IdleGrowthItemData, _level, _cardCount)
};

struct IdleGrowthData {
    // Keyed by category first and item index second, so the same index can occur in two categories
    // without clashing.
    Engine::OrderedMap<EIdleGachaCategory, Engine::OrderedMap<int, IdleGrowthItemData>> _items;
    FIELDS(IdleGrowthData, _items)
};

struct IdlePatrolAccruedReward {
    int _rewardIdx = 0;
    int64_t _amount = 0;
    FIELDS(IdlePatrolAccruedReward, _rewardIdx, _amount)
};

struct IdlePatrolData {
    static constexpr int DEFAULT_BEST_WAVE = 1;
    Engine::DateTime _lastClaimTime;
    // AddPatrolAccrual moves this in the same call that adds minutes and amounts. Changing one
    // without the other would count a span twice or lose it.
    Engine::DateTime _settleTime;
    int _accruedMinutes = 0;
    // Holds running sums by reward index, not one entry per settlement: 5 and then 7 of the same
    // reward make 12.
    std::vector<IdlePatrolAccruedReward> _accruedRewards;
    int _bestWave = DEFAULT_BEST_WAVE;
    int _bossBlockedWave = 0;
    // One wave and one count: failures are remembered for a single wave at a time, not for each
    // wave.
    int _retryFailWave = 0;
    int _retryFailCount = 0;
    // Means something only together with `_quickPatrolDate`. A 3 stored today reads as 3 until UTC
    // midnight and as 0 afterwards, although the field still holds 3.
    int _quickPatrolCount = 0;
    Engine::DateTime _quickPatrolDate;
    int _gemPatrolCount = 0;
    Engine::DateTime _gemPatrolDate;
    FIELDS(IdlePatrolData, _lastClaimTime, _settleTime, _accruedMinutes, _accruedRewards, _bestWave, _bossBlockedWave,
        _retryFailWave, _retryFailCount, _quickPatrolCount, _quickPatrolDate, _gemPatrolCount, _gemPatrolDate)
};

struct IdleExchangeData {
    // Has no date beside it, so a count lasts until the season record is replaced.
    Engine::OrderedMap<int, int> _seasonCounts; // by product
    FIELDS(IdleExchangeData, _seasonCounts)
};

struct IdleShopAdClaimData {
    Engine::OrderedMap<int, int> _seasonCounts; // by shop
    Engine::OrderedMap<int, int> _dailyCounts; // by shop, on `_dailyDate`
    // One date serves the whole daily map, so the daily counts of all shops belong to the same
    // day. Moving the date while keeping another shop's old count would turn that count into
    // today's.
    Engine::DateTime _dailyDate;
    FIELDS(IdleShopAdClaimData, _seasonCounts, _dailyCounts, _dailyDate)
};

/// The best ranking score the backend confirmed.
struct IdleRankData {
    // Starts at 0, while the patrol best wave starts at 1, so a record without a confirmed score
    // differs from one confirmed at wave 1.
    int64_t _serverWave = 0;
    int64_t _serverKillCount = 0;
    FIELDS(IdleRankData, _serverWave, _serverKillCount)
};

// One list of claimed pass indexes for each reward track. Only the middle track keeps its unlock
// flag here.
struct IdlePassClaimData {
    std::vector<int> _normalClaimed;
    std::vector<int> _premiumClaimed;
    std::vector<int> _middleClaimed;
    bool _isMiddleUnlocked = false;
    FIELDS(IdlePassClaimData, _normalClaimed, _premiumClaimed, _middleClaimed, _isMiddleUnlocked)
};

struct IdleWaveReachClaimData {
    std::vector<int> _claimed;
    FIELDS(IdleWaveReachClaimData, _claimed)
};

// The member initializers are also the reset state, because ResetData assigns a default-built
// record. A new member therefore needs an initializer that suits a player who has done nothing
// yet.
struct UserIdleSeasonData {
    int _season = 0;
    Engine::OrderedMap<EInGameUpgradeType, int> _inGameUpgradeLevels; // a missing type is level 1
    IdleGrowthData _growth;
    IdlePatrolData _patrol;
    IdleExchangeData _exchange;
    IdleShopAdClaimData _shopAd;
    Engine::DateTime _seasonStartUtc;
    int _spellSummonCount = 0;
    int _specialSpellSummonCount = 0;
    // Part of the season record, so a new season sets it back to false and the start currency can
    // be granted once more.
    bool _startCurrencyGranted = false;
    IdleRankData _rank;
    int _lastSeenResultSeason = 0;
    // Concerns the current season only. Its value has to be read before a new season replaces the
    // record, because `_prevTowerNoticeSeason` depends on it.
    bool _isTowerNoticeShown = false;
    int _prevTowerNoticeSeason = 0; // the previous season when its tower notice had been shown
    IdleBoardData _board;
    int _lastWaveRewardClaimed = 0;
    int64_t _challengeKillCount = 0; // kills reached at the best patrol wave
    IdlePassClaimData _passClaim;
    IdleWaveReachClaimData _waveReachClaim;
    bool _isSpeedBoostOn = false;
    std::vector<int> _acquiredCardIndices; // in order, repeats allowed
    // Saved with the record, so an unanswered offer can be shown again after a restart.
    std::vector<int> _pendingCandidateCardIndices; // offered and not chosen yet
    int _lastAwardedWave = 0;
    int _pendingRerollUsedCount = 0;
    FIELDS(UserIdleSeasonData, _season, _inGameUpgradeLevels, _growth, _patrol, _exchange, _shopAd, _seasonStartUtc,
        _spellSummonCount, _specialSpellSummonCount, _startCurrencyGranted, _rank, _lastSeenResultSeason,
        _isTowerNoticeShown, _prevTowerNoticeSeason, _board, _lastWaveRewardClaimed, _challengeKillCount, _passClaim,
        _waveReachClaim, _isSpeedBoostOn, _acquiredCardIndices, _pendingCandidateCardIndices, _lastAwardedWave,
        _pendingRerollUsedCount)
};

/// Everything of the player's idle (tower) mode in the current idle season: upgrades, growth items, summons, the
/// saved board, patrol bookkeeping, exchange and shop-ad claims, the pass and wave-reach claims, the confirmed rank
/// and the card offers. A new season replaces the record but for two notice values.
class UserIdleSeasonModel final : public UserModel<UserIdleSeasonData> {
public:
    // The level of a type with no entry in `_inGameUpgradeLevels`; an empty map means level 1
    // throughout.
    static constexpr int DEFAULT_UPGRADE_LEVEL = 1;
    static constexpr int DEFAULT_OWNED_LEVEL = 1;
    static constexpr int UNOWNED_LEVEL = 0;
    static constexpr int DEFAULT_BEST_WAVE = IdlePatrolData::DEFAULT_BEST_WAVE;

    explicit UserIdleSeasonModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int Season() const noexcept { return _data._season; }
    const Engine::DateTime& SeasonStartUtc() const noexcept { return _data._seasonStartUtc; }
    void StartSeason(int season, const Engine::DateTime& startUtc);
    int GetInGameUpgradeLevel(EInGameUpgradeType type) const;
    void SetInGameUpgradeLevel(EInGameUpgradeType type, int level);

    /// Hero, Relic and Spell have growth items; any other category is refused.
    int GetGrowthLevel(EIdleGachaCategory category, int idx) const;
    // Takes no item index: the default depends on the category alone.
    static int GetDefaultGrowthLevel(EIdleGachaCategory category);
    int GetGrowthCardCount(EIdleGachaCategory category, int idx) const;
    // Returns a reference, so even a category without items needs a map to refer to. Unlike the
    // other growth getters it is not const and cannot be called on a const model.
    const Engine::OrderedMap<int, IdleGrowthItemData>& GetGrowthItems(EIdleGachaCategory category);
    // Takes level and card count together, so a caller changing one passes the current value of
    // the other.
    void SetGrowthItem(EIdleGachaCategory category, int idx, int level, int cardCount);

    int GetSpellSummonCount(EIdleSummonType summonType) const;
    void AddSpellSummonCount(EIdleSummonType summonType);

    bool IsStartCurrencyGranted() const noexcept { return _data._startCurrencyGranted; }
    void MarkStartCurrencyGranted();
    int LastWaveRewardClaimed() const noexcept { return _data._lastWaveRewardClaimed; }
    void MarkWaveRewardClaimed(int wave);
    // Refers to the live record. Copy the board if the old state is needed after SaveBoard,
    // StartSeason or ResetData.
    const IdleBoardData& Board() const noexcept { return _data._board; }
    void SaveBoard(const IdleBoardData& snapshot);
    bool IsSpeedBoostOn() const noexcept { return _data._isSpeedBoostOn; }
    void SetSpeedBoostOn(bool isOn);
    // Do not add cards while iterating over this reference: a growing vector may move its elements
    // and invalidate the iterators.
    const std::vector<int>& GetAcquiredCardIndices() const noexcept { return _data._acquiredCardIndices; }
    void AddAcquiredCardIndex(int cardIndex);
    const std::vector<int>& GetPendingCandidates() const noexcept { return _data._pendingCandidateCardIndices; }
    void SetPendingCandidates(std::vector<int> candidates);
    void ClearPendingCandidates();
    int GetLastAwardedWave() const noexcept { return _data._lastAwardedWave; }
    void SetLastAwardedWave(int wave);
    int GetPendingRerollUsedCount() const noexcept { return _data._pendingRerollUsedCount; }
    void SetPendingRerollUsedCount(int count);
    int LastSeenResultSeason() const noexcept { return _data._lastSeenResultSeason; }
    void MarkResultSeen(int season);
    bool IsTowerNoticeShown() const noexcept { return _data._isTowerNoticeShown; }
    void MarkTowerNoticeShown();
    int PrevTowerNoticeSeason() const noexcept { return _data._prevTowerNoticeSeason; }
    int64_t ChallengeKillCount() const noexcept { return _data._challengeKillCount; }
    // Raise the best wave before recording kills made on it, since UpdatePatrolBestWave starts a
    // new best at 0 and would wipe kills recorded earlier.
    void UpdateChallengeKillCount(int64_t killCount);
    void AddChallengeKillCount(int64_t amount);

    const Engine::DateTime& GetPatrolClaimTime() const noexcept { return _data._patrol._lastClaimTime; }
    const Engine::DateTime& GetPatrolSettleTime() const noexcept { return _data._patrol._settleTime; }
    int GetPatrolAccruedMinutes() const noexcept { return _data._patrol._accruedMinutes; }
    const std::vector<IdlePatrolAccruedReward>& GetPatrolAccruedRewards() const noexcept
    {
        return _data._patrol._accruedRewards;
    }
    int GetPatrolBestWave() const noexcept { return _data._patrol._bestWave; }
    void ResetPatrolBaseTime(const Engine::DateTime& time);
    /// Adds the positive amounts of the parallel lists to their rewards, and the minutes; moves the settle time.
    void AddPatrolAccrual(const Engine::DateTime& settleTime, int minutes, std::span<const int> rewardIdx,
        std::span<const int64_t> amounts);
    void ClearPatrolAccrual(const Engine::DateTime& nextBaseTime);
    /// A new best wave starts its challenge kills at 0.
    void UpdatePatrolBestWave(int wave);
    /// Today's count; 0 when the stored day is another UTC day, before or after.
    int GetQuickPatrolCount(const Engine::DateTime& now) const;
    int GetGemPatrolCount(const Engine::DateTime& now) const;
    void AddQuickPatrolCount(const Engine::DateTime& now);
    void AddGemPatrolCount(const Engine::DateTime& now);
    int GetBossBlockedWave() const noexcept { return _data._patrol._bossBlockedWave; }
    void SetBossBlockedWave(int wave);
    int GetRetryFailWave() const noexcept { return _data._patrol._retryFailWave; }
    int GetRetryFailCount() const noexcept { return _data._patrol._retryFailCount; }
    void AddRetryFail(int wave);
    void ClearRetryFail();

    int GetExchangeSeasonCount(int productIdx) const;
    void AddExchangeSeasonCount(int productIdx);
    bool IsPassRewardClaimed(int passIdx, EPassRewardTrack track) const;
    void ClaimPassReward(int passIdx, EPassRewardTrack track);
    bool IsMiddlePassUnlocked() const noexcept { return _data._passClaim._isMiddleUnlocked; }
    void UnlockMiddlePass();
    bool IsWaveReachRewardClaimed(int rewardIdx) const;
    void ClaimWaveReachRewards(std::span<const int> rewardIdxs);
    int GetShopClaimSeasonCount(int shopIdx) const;
    int GetShopClaimDailyCount(int shopIdx, const Engine::DateTime& now) const;
    // Counts for the season and for the day of `now`, so the two getters above stay in step.
    void AddShopClaimCount(int shopIdx, const Engine::DateTime& now);

    const IdleRankData& Rank() const noexcept { return _data._rank; }
    /// The backend's answer to a rank submission: keeps the better rank and lifts the patrol best wave.
    void ApplyServerRankScore(int64_t wave, int64_t killCount);

    // Nothing to rebuild after loading: the model declares no cached state beside `_data`.
    void OnDataLoaded() override { }
    // Drops the whole record, including the two notice values that a new season keeps. The best
    // wave returns to 1, and no event is raised here, so listeners must be refreshed by other
    // means.
    void ResetData() override { _data = {}; }

    Engine::Event<EInGameUpgradeType, int> OnInGameUpgradeLevelChanged;
    Engine::Event<EIdleGachaCategory, int> OnGrowthItemChanged;
    // Carries no values; a listener reads the patrol state back from the model.
    Engine::Event<> OnPatrolChanged;
    Engine::Event<EIdleSummonType, int> OnSpellSummonCountChanged;
    Engine::Event<int> OnShopClaimChanged;
    Engine::Event<> OnWaveReachClaimChanged;

private:
    static void ValidateGrowthCategory(EIdleGachaCategory category);
    // Returns a reference to one of the two summon counters, so the choice is made in one place
    // and the caller can raise the counter directly.
    int& SummonCount(EIdleSummonType summonType);
    std::vector<int>& PassClaims(EPassRewardTrack track);
    const std::vector<int>& PassClaims(EPassRewardTrack track) const
    {
        // Reuses the track selection of the other overload. The cast is valid only while that
        // overload merely picks a list and changes nothing; the result is const again for the
        // caller.
        return const_cast<UserIdleSeasonModel*>(this)->PassClaims(track);
    }
    static int DailyCount(int count, const Engine::DateTime& date, const Engine::DateTime& now);
    // Both references must come from the same pair. Count and date change together: a new date on
    // an old count would turn yesterday's 5 into today's 5.
    void AddDailyCount(int& count, Engine::DateTime& date, const Engine::DateTime& now);
};

} // namespace Morvane::Template
