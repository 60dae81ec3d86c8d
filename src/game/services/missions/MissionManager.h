/*
 * Joins two ways into one object: other services call it through the IMissionService overrides,
 * while the private Handle methods take payloads such as an enemy, a currency amount or a match
 * phase. Both sides share the spec tables, the player data reference and the per-match counts held
 * here. News goes back out through two events, one of which carries an int. The player data
 * arrives through Initialize, apart from the component hooks OnCreate, OnEnable and OnDisable.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/matchmaking/EMatchPhase.h"
#include "game/services/missions/IMissionService.h"

#include <map>
#include <memory>

namespace Morvane::Template {

// Forward declarations are enough because the class holds these types only through Ref, Owned or
// shared_ptr, or takes them by reference. Code that uses their members must include their headers.
class AchievementMissionTracker;
class AdsEventChannel;
class EnemyEventChannel;
class IEnemy;
class PlayerEventChannel;
class SpecData_CurrencyDef;
class SpecData_InGameUpgrade;
class SpecData_MissionDaily;
class StageEventChannel;
class TimeEventChannel;

/// The global mission service: turns game events and other services' reports into mission scores by type, runs the
/// daily missions and the daily and weekly reward tiers, and owns the achievement tracker. A global service on the
/// boot object, initialised with the player data. Main thread only.
class MissionManager final : public Engine::Component, public IMissionService {
    FIELDS(MissionManager)

public:
    // The three numbers are not a run: 800028 lies between them and is not listed, so compare with
    // each constant and not with a range.
    static constexpr int ProductIdxVIP = 800026;
    static constexpr int ProductIdxVVIP = 800027;
    static constexpr int ProductIdxReleasePass = 800029;

    MissionManager();
    ~MissionManager() override;

    // Hands out the member itself, so a subscription made through the interface lands on this
    // object's event. The reference must not outlive the manager.
    Engine::Event<>& OnMissionUpdate() override { return _onMissionUpdate; }
    Engine::Event<int>& OnMissionClear() override { return _onMissionClear; }
    // The Ref comes by value because a coroutine keeps by-value parameters in its own frame, so it
    // stays valid across a suspension.
    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager) override;
    void AccumulateLoginScore() override;
    int GetDailyMissionScore(int missionIndex) override;
    int GetAChievementScore(int missionIndex) override;
    bool CanClearMission(int missionIndex) override;
    bool IsClearDailyMission(int missionIndex) override;
    void ClearDailyMission(int missionIndex) override;
    void AddMissionScoreByType(EMissionType type, int amount) override;
    void AddIapPurchaseScore(int productIndex, int count) override;
    void NotifySpellSold() override;
    void NotifySpellMerged() override;
    void NotifyAchievement(EAchievementEvent achievement, int value) override;
    void NotifyStageResult(bool clear, EDifficultyLevel difficulty, EGameEndReason reason, int remainingLives,
        int maxLives, bool friendMatch) override;
    int GetMissionRewardScore(EMissionPeriodType period) override;
    bool CheckMissionReward(const MissionRewardData* reward) override;
    bool IsMissionRewardClaimed(EMissionPeriodType period, int rewardOrder) override;
    void ClaimMissionReward(EMissionPeriodType period, int rewardOrder) override;

    /// Developer shortcuts: ten points for a fixed daily mission each.
    void TestMission01() { AddTestScore(901016); }
    void TestMission04() { AddTestScore(901008); }

    /// The hero index → its summon mission type, built from the type names "Summon_N".
    const std::map<int, EMissionType>& HeroSummonMissionMap() const noexcept { return _heroSummonMissionMap; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    int MissionIndex(EMissionType type) const;
    void CountInMatch(EMissionType type);
    void AddTestScore(int missionIndex);
    static bool IsLocalPlayer(int playerIndex);

    // The Ref is borrowed for the call; a handler that needs the enemy later must copy it.
    void HandleEnemyDeath(const Engine::Ref<IEnemy>& enemy);
    void HandleStageStart(const int32_t& stage);
    void HandleAdComplete();
    // The amount is 64-bit while AddMissionScoreByType takes an int, so a value above 2147483647
    // does not fit that parameter.
    void HandleAddCurrency(const int& currencyIndex, const int64_t& amount);
    void HandleUpgradeSlotChanged(const int& slot);
    void HandleHeroLevelChanged(const int& heroIndex);
    void HandleSpellLevelChanged(const int& spellIndex);
    void HandleShopPurchaseChanged(const int& itemIdx);
    void HandlePlayerLevelChanged(const int& level);
    void HandleSpellSummoned(const int32_t& spellIndex, const int32_t& playerIndex);
    void HandleSpawnHero(const int32_t& heroIndex);
    void HandleMatchPhaseChanged(const EMatchPhase& phase);
    void HandleDateChanged(const Engine::DateTime& now);
    void HandleMissionScoreChanged(const int& missionIndex);
    void HandleScopeOpened();
    void HandleMissionRewardChanged();

    Engine::Event<> _onMissionUpdate;
    Engine::Event<int> _onMissionClear;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<StageEventChannel> _stageEventChannel;
    Engine::Ref<AdsEventChannel> _adsEventChannel;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_MissionDef> _specMissionDef;
    std::shared_ptr<SpecData_MissionDaily> _specDailyMisison;
    std::shared_ptr<SpecData_MissionReward> _specMissionReward;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    std::shared_ptr<SpecData_InGameUpgrade> _specInGameUpgrade;
    // Callers get this map by const reference, so they see later changes and must look up with
    // find or at, since operator[] needs a non-const map.
    std::map<int, EMissionType> _heroSummonMissionMap;
    Engine::Owned<AchievementMissionTracker> _achievementTracker;
    // Reading a missing key with operator[] inserts it with a count of 0; use find to look without
    // adding.
    std::map<int, int> _matchCounts;
    bool _subscribed = false;
};

} // namespace Morvane::Template
