/*
 * Declares the component behind IInGameMissionService: queries and Notify calls come in through
 * the interface, while the private handlers take enemy, life, currency, spell and bounty changes.
 * The coin and magic stone handlers here feed EvaluateType with a mission type, so one change is
 * checked against missions of a kind rather than a single index. The evaluation and accumulation
 * methods receive a mission by const reference, which keeps its record read-only for them.
 * Interested code hears of results through two events owned by the component.
 */
#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/BountyRewardSet.h"
#include "game/battle/rules/economy/IInGameMissionService.h"
#include "game/tables/ingame/SpecData_InGameMission.h"

#include <map>
#include <memory>
#include <vector>

namespace Morvane::Template {

// Forward declarations are enough because this header names these types only behind a Ref, a
// shared_ptr or a reference.
class BountyEventChannel;
class EnemyEventChannel;
class IEnemy;
class SpecData_InGameCurrencyDef;
class SpecData_Spell;
class StatCalculator;
class UserInGameModel;

/// Tracks the local player's in-battle missions, grants a mission's reward the moment it is complete, and keeps a
/// copy of the progress in the simulation so that a rejoin restores it without rewarding twice.
class InGameMissionManager final : public Engine::Component, public IInGameMissionService {
public:
    FIELDS(InGameMissionManager)

    static constexpr int CheckpointCount = 40;
    static constexpr float CheckpointIntervalSeconds = 2.0f; // of the match's time

    // One mission as plain data. It has no counter field, and Accumulate receives it as const, so
    // a running total cannot be kept in it.
    struct MissionRuntime {
        int MissionIndex = 0;
        EInGameMissionType Type = EInGameMissionType::None;
        std::vector<int> Value;
    };

    /// The battle's model and tables, when they are not the global player data's and tables'.
    void Bind(Engine::Ref<UserInGameModel> model, std::shared_ptr<SpecData_InGameMission> missions,
        std::shared_ptr<SpecData_Spell> spells, std::shared_ptr<SpecData_InGameCurrencyDef> currencies);
    // Takes its own reference and moves it in. Replacing the calculator evaluates no mission by
    // itself.
    void SetStatCalculator(Engine::Ref<StatCalculator> calculator) { _statCalculator = std::move(calculator); }

    Engine::Task<> Initialize() override;
    void Clear() override;
    // Hands out the member event itself, so the reference is good only as long as this component
    // lives.
    Engine::Event<int32_t>& OnMissionChanged() override { return _onMissionChanged; }
    // The first argument is the mission index, as HandleMissionCleared names it; that handler
    // leaves the other two unnamed and so cannot depend on them.
    Engine::Event<int32_t, int32_t, int32_t>& OnMissionCleared() override { return _onMissionCleared; }
    bool IsCleared(int missionIndex) const override;
    int GetProgress(int missionIndex) const override;
    int GetMaxProgress(int missionIndex) const override;
    // Returns a reference, so the result must refer to storage that outlives the call, even for an
    // unknown index. A caller that keeps the values should copy them.
    const std::vector<int>& GetMissionValue(int missionIndex) const override;
    const std::vector<int>& GetCollectSpellIndices(int missionIndex) const override;
    bool IsCollectConditionMet(int missionIndex, int conditionIndex) const override;
    void NotifyEnhance() override;
    void NotifySell() override;
    void NotifyGambleSummon(bool success, ESpellGrade targetGrade) override;
    void NotifyNormalSummonAppear(ESpellGrade grade) override;

    /// Sends the progress to the simulation when it differs from the stored copy.
    void SendMissionCheckpoint();
    bool IsCheckpointDirty() const;

protected:
    void OnDestroy() override;

private:
    // A pointer lets a missing mission be expressed as null. One that points into _missions is
    // valid only until that vector reallocates or is cleared.
    const MissionRuntime* Find(int missionIndex) const;
    int RawProgress(const MissionRuntime& mission) const;
    int MaxProgress(const MissionRuntime& mission) const;
    bool Holds(int spellIndex) const;
    void Accumulate(const MissionRuntime& mission, int amount);
    void AccumulateType(EInGameMissionType type, int amount);
    void EvaluateType(EInGameMissionType type);
    void EvaluateAll();
    void Evaluate(const MissionRuntime& mission);
    void GrantReward(int rewardIndex, int rewardAmount);
    void GrantCoinWithBonus(int amount);
    void GrantMissionLuckyStone();
    void RestoreCheckpointOnce();
    void Subscribe(bool subscribe);
    // The task can still be running after its caller returns, hence the token: resumed after the
    // component is gone, it would touch dead members.
    Engine::Task<> RunCheckpointLoopAsync(Engine::CancellationToken token);

    void HandleEnemyDeath(const Engine::Ref<IEnemy>& enemy);
    void HandleLifeChanged(const int32_t& current, const int32_t& shield, const int32_t& max);
    // The new balance is ignored; the event serves purely as a trigger for evaluation.
    void HandleCoinChanged(const int64_t&) { EvaluateType(EInGameMissionType::CollectCoin); }
    void HandleMagicStoneChanged(const int64_t&) { EvaluateType(EInGameMissionType::CollectMagicStone); }
    void HandleSpellChanged(const int&);
    void HandleBountyKilled(const int32_t& bountyIdx, const int32_t& lane, const BountyRewardSet& rewards);
    void HandleUserSlotResolved();
    void HandleMissionCleared(const int32_t& missionIndex, const int32_t&, const int32_t&);

    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Event<int32_t> _onMissionChanged;
    Engine::Event<int32_t, int32_t, int32_t> _onMissionCleared;
    std::shared_ptr<SpecData_InGameMission> _specMission;
    std::shared_ptr<SpecData_Spell> _specSpell;
    std::shared_ptr<SpecData_InGameCurrencyDef> _specCurrencyDef;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<BountyEventChannel> _bountyEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    bool _registered = false;
    // Starts at 0, which on its own cannot be told from a real life of 0; the flag beside it can
    // carry that difference.
    int _currentLife = 0;
    bool _lifeReceived = false;
    bool _checkpointRestored = false;
    bool _suppressCheckpointSend = false;
    Engine::CancellationSource _checkpointLoopCts;
    std::vector<MissionRuntime> _missions;
    std::map<int, int> _accumulated;
};

} // namespace Morvane::Template
