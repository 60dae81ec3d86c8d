#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "game/battle/bots/missions/BotMissionCheckpoint.h"
#include "game/battle/bots/missions/BotMissionProgress.h"
#include "game/battle/bots/missions/BotMissionRewardCalculator.h"
#include "game/tables/enums/ESpellGrade.h"
#include "lockstep/EventDispatcher.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Morvane::Template {

class BotContext;
class SpecData_InGameMission;
class StatCalculator;

/// The battle's missions played by a bot slot: it counts the bot's actions, decides when a mission is achieved and
/// has the simulation pay the reward, once per slot and mission. Its progress lives in the simulation through
/// checkpoints, so a client that takes the slot over restores it; a human coming back to the slot ends it for good.
class BotMissionTracker final {
public:
    static constexpr float CheckpointIntervalSeconds = 2.0f;

    struct Mission {
        int MissionIndex = 0;
        EInGameMissionType Type = EInGameMissionType::None;
        std::vector<int> Value;
    };

    BotMissionTracker(BotContext& context, int slot, Engine::Ref<StatCalculator> statCalculator);

    /// Once per bot tick with a ready frame, before the replay and the decisions.
    void Tick();
    /// Simulation events bound to the owner: they end when it dies or the subscription is disposed.
    Lockstep::Subscription SubscribeEnemyDied(Engine::Ref<Engine::Object> owner);
    Lockstep::Subscription SubscribeUpgradeChanged(Engine::Ref<Engine::Object> owner);
    void HandleBountyKilled(int32_t bountyIdx, int32_t lane);

    void NotifySell() { AccumulateType(EInGameMissionType::SellCount); }
    void NotifyNormalSummon(ESpellGrade grade);
    void NotifyGamble(bool success, ESpellGrade targetGrade);
    void AccumulateType(EInGameMissionType type);

    const std::vector<Mission>& Missions() const { return _missions; }
    int Accumulated(int missionIndex) const;
    bool IsCleared(int missionIndex) const { return _cleared.count(missionIndex) > 0; }

private:
    void BuildMissions();
    void TryRestore();
    void Accumulate(const Mission& mission, int amount);
    void Evaluate(const Mission& mission);
    bool IsAchieved(const Mission& mission) const;
    void HandleEnemyDied(int32_t playerIndex);
    void HandleUpgradeChanged(int32_t playerIndex, int32_t upgradeType, int32_t newLevel);
    BotMissionCheckpoint::Missions CheckpointView() const;

    BotContext& _context;
    int _slot;
    std::shared_ptr<SpecData_InGameMission> _missionSpec;
    BotMissionRewardCalculator _rewardCalculator;
    BotMissionCheckpoint _checkpoint;
    std::vector<Mission> _missions;
    std::vector<int> _missionIndices;
    Engine::OrderedMap<int, int> _accumulated;
    std::set<int> _cleared;
    BotMissionProgress _progress;
    std::map<int, int> _upgradeLevels;
    bool _restored = false;
    bool _disabled = false;
    float _lastCheckpointTime = -999.0f;
};

} // namespace Morvane::Template
