/*
 * Follows a bot slot's missions from event to payout. Notifications and simulation events raise
 * counts, Evaluate turns an achieved mission into a cleared one and passes its reward to the
 * checkpoint, and Tick covers the missions that depend on present state. Nothing is evaluated
 * until TryRestore has read the slot's earlier progress from a verified frame. The cleared set is
 * what keeps a mission from being paid twice.
 */
#include "game/battle/bots/missions/BotMissionTracker.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/stats/SlotOwnerRule.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/ingame/SpecData_InGameMission.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/systems/match/MissionCheckpointSystem.h"

namespace Morvane::Template {

namespace {

constexpr int FirstUpgradeType = 1;
constexpr int LastUpgradeType = 7;

// Gives null when there is no table manager, so users of a table have to test it.
template <typename T> std::shared_ptr<T> Table(const BotContext& context)
{
    return context.SpecManager ? context.SpecManager->GetSpecData<T>() : nullptr;
}

} // namespace

BotMissionTracker::BotMissionTracker(BotContext& context, int slot, Engine::Ref<StatCalculator> statCalculator)
    : _context(context)
    , _slot(slot)
    , _missionSpec(Table<SpecData_InGameMission>(context))
    , _rewardCalculator(slot, std::move(statCalculator), Table<SpecData_InGameCurrencyDef>(context))
    , _checkpoint(slot)
    , _progress(slot, context.Perception, Table<SpecData_Spell>(context))
{
    BuildMissions();
}

void BotMissionTracker::BuildMissions()
{
    if (!_missionSpec)
        return;
    for (const InGameMissionData& row : _missionSpec->datas) {
        if (row.Hidden_Open || row.MissionType == EInGameMissionType::None)
            continue;
        _missions.push_back({ row.MissionIndex, row.MissionType, row.Value });
        // This list runs parallel to the missions, and a position in it is the ordinal in the
        // checkpoint. Skipped rows take no ordinal, so changing the filter or the order would
        // attach stored progress to other missions.
        _missionIndices.push_back(row.MissionIndex);
    }
}

int BotMissionTracker::Accumulated(int missionIndex) const
{
    const int* count = _accumulated.Find(missionIndex);
    return count ? *count : 0;
}

BotMissionCheckpoint::Missions BotMissionTracker::CheckpointView() const
{
    // The view holds references to the live members, so it shows later changes and must not
    // outlive the tracker.
    return { _missionIndices, _accumulated, _cleared };
}

void BotMissionTracker::Tick()
{
    if (_disabled)
        return;
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // The ownership rule takes a player number starting at 1, hence the added one.
    if (frame && SlotOwnerRule::IsHumanOwnedSlot(*frame, _slot + 1)) {
        // A person has the slot again; their own missions take over.
        _disabled = true;
        return;
    }
    if (!_restored)
        TryRestore();
    // Evaluating before the restore could pay for missions that the checkpoint already shows as
    // cleared.
    if (!_restored)
        return;
    // The board is gathered once for the whole pass, so the missions below are judged on the same
    // spells.
    _progress.CollectBoard();
    for (const Mission& mission : _missions)
        Evaluate(mission);
    const float now = BotContext::Now();
    if (now - _lastCheckpointTime >= CheckpointIntervalSeconds) {
        _lastCheckpointTime = now;
        _checkpoint.Send(CheckpointView());
    }
}

void BotMissionTracker::TryRestore()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return;
    for (int ordinal = 0; ordinal < BotMissionCheckpoint::Capacity && ordinal < static_cast<int>(_missions.size());
        ++ordinal) {
        const int index = _missions[size_t(ordinal)].MissionIndex;
        // The stored count is added, not assigned, because actions may have been counted while no
        // frame was available yet.
        if (const int count = MissionCheckpointReader::ReadCount(*frame, _slot, ordinal); count > 0)
            _accumulated[index] += count;
        if (MissionCheckpointReader::ReadCleared(*frame, _slot, ordinal))
            _cleared.insert(index);
    }
    _restored = true;
    // The present levels become the baseline, so a later event counts as an upgrade only if it
    // goes beyond them.
    for (int type = FirstUpgradeType; type <= LastUpgradeType; ++type)
        _upgradeLevels[type] = GetInGameUpgradeLevel(*frame, _slot, type);
    _progress.CollectBoard();
    // What the slot had before this client took it pays nothing.
    for (const Mission& mission : _missions)
        if (!IsCleared(mission.MissionIndex) && IsAchieved(mission))
            _cleared.insert(mission.MissionIndex);
}

bool BotMissionTracker::IsAchieved(const Mission& mission) const
{
    return _progress.IsAchieved(mission.Type, mission.Value, Accumulated(mission.MissionIndex));
}

void BotMissionTracker::Accumulate(const Mission& mission, int amount)
{
    // The count grows even when the mission is cleared or the restore is still to come; Evaluate
    // decides whether it matters now.
    _accumulated[mission.MissionIndex] += amount;
    Evaluate(mission);
}

void BotMissionTracker::AccumulateType(EInGameMissionType type)
{
    for (const Mission& mission : _missions)
        if (mission.Type == type)
            Accumulate(mission, 1);
}

void BotMissionTracker::Evaluate(const Mission& mission)
{
    if (_disabled || !_restored || IsCleared(mission.MissionIndex) || !IsAchieved(mission))
        return;
    // Marking comes before sending: the checkpoint reads this set to raise the flag on the command
    // that carries the reward, and a later call stops at the test above.
    _cleared.insert(mission.MissionIndex);
    const SpecRow<InGameMissionData> row
        = _missionSpec ? _missionSpec->GetMissionData(mission.MissionIndex) : SpecRow<InGameMissionData>();
    // A missing row is computed as index 0 and amount 0, which still lets the lucky-stone share
    // through.
    const auto reward = _rewardCalculator.Compute(row ? row->RewardIndex : 0, row ? row->RewardAmount : 0);
    _checkpoint.SendWithReward(CheckpointView(), mission.MissionIndex, reward.CoinBp, reward.StoneBp);
}

void BotMissionTracker::NotifyNormalSummon(ESpellGrade grade)
{
    if (grade == ESpellGrade::Legendary)
        AccumulateType(EInGameMissionType::NormalSummonLegendaryCount);
    else if (grade == ESpellGrade::Mythic)
        AccumulateType(EInGameMissionType::NormalSummonMythicCount);
}

void BotMissionTracker::NotifyGamble(bool success, ESpellGrade targetGrade)
{
    // One gamble can advance several types: a failed try for a Mythic spell counts as a try, a
    // failure and a Mythic failure, while a successful Legendary one counts just as a try.
    AccumulateType(EInGameMissionType::GambleTryCount);
    if (!success)
        AccumulateType(EInGameMissionType::GambleFailCount);
    if (targetGrade == ESpellGrade::Mythic)
        AccumulateType(
            success ? EInGameMissionType::GambleMythicSuccessCount : EInGameMissionType::GambleMythicFailCount);
}

void BotMissionTracker::HandleEnemyDied(int32_t playerIndex)
{
    if (playerIndex == _slot)
        AccumulateType(EInGameMissionType::KillMonster);
}

void BotMissionTracker::HandleUpgradeChanged(int32_t playerIndex, int32_t upgradeType, int32_t newLevel)
{
    if (playerIndex != _slot)
        return;
    // A type not seen before starts at level 0. Repeated or lower levels are ignored, and a jump
    // from 2 to 5 counts as one upgrade.
    int& known = _upgradeLevels[upgradeType];
    if (newLevel <= known)
        return;
    known = newLevel;
    AccumulateType(EInGameMissionType::EnhanceCount);
}

void BotMissionTracker::HandleBountyKilled(int32_t, int32_t lane)
{
    if (lane != _slot)
        return;
    // The wave limit is exclusive: with a value of 10, a kill in wave 9 counts and one in wave 10
    // does not.
    for (const Mission& mission : _missions)
        if (mission.Type == EInGameMissionType::BountyBeforeWave && !mission.Value.empty()
            && _context.Perception.CurrentWave() < mission.Value[0])
            Accumulate(mission, 1);
}

Lockstep::Subscription BotMissionTracker::SubscribeEnemyDied(Engine::Ref<Engine::Object> owner)
{
    // The handler keeps a plain pointer to the tracker and tests only the owner, so the owner or
    // the subscription must end before the tracker does.
    return QuantumViewFrame::Events().Subscribe<EventEnemyDiedEvent>([this, owner](const EventEnemyDiedEvent& e) {
        if (owner)
            HandleEnemyDied(e.PlayerIndex);
    });
}

Lockstep::Subscription BotMissionTracker::SubscribeUpgradeChanged(Engine::Ref<Engine::Object> owner)
{
    return QuantumViewFrame::Events().Subscribe<EventPlayerInGameUpgradeChanged>(
        [this, owner](const EventPlayerInGameUpgradeChanged& e) {
            if (owner)
                HandleUpgradeChanged(e.PlayerIndex, e.UpgradeType, e.NewLevel);
        });
}

} // namespace Morvane::Template
