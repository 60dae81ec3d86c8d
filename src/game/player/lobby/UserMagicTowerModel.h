#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

struct MagicTowerSlotData {
    int _specIdx = 0; // the magic-tower table row of the slot
    int _baselineScore = 0; // the mission score when the slot got its mission; progress counts from it
    bool _isRewardClaimed = false;
    bool _isAdUsed = false; // the slot's one ad re-roll is spent
    FIELDS(MagicTowerSlotData, _specIdx, _baselineScore, _isRewardClaimed, _isAdUsed)
};

struct UserMagicTowerData {
    std::vector<MagicTowerSlotData> _slots; // today's missions, exactly three once assigned
    std::vector<int> _usedMissionIdxList; // given out today, never offered again today
    Engine::DateTime _lastResetDate;
    FIELDS(UserMagicTowerData, _slots, _usedMissionIdxList, _lastResetDate)
};

/// The magic tower's three daily missions: which row each slot shows, its claim and its one ad re-roll.
class UserMagicTowerModel final : public UserModel<UserMagicTowerData>, public IDailyResettable {
public:
    static constexpr int SLOT_COUNT = 3;

    explicit UserMagicTowerModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    bool IsMissionAssigned() const noexcept { return _data._slots.size() == SLOT_COUNT; }
    int RemainAdCount() const;
    /// A copy of the slot; none for a position outside the slots.
    std::optional<MagicTowerSlotData> GetSlot(int slotIndex) const;
    /// Replaces the slots with three new ones; refuses any other count.
    void AssignDailyMissions(
        const std::vector<int>& specIdxList, const std::optional<std::vector<int>>& missionIdxList);
    /// Refuses a second claim of the slot.
    void ClaimSlotReward(int slotIndex);
    bool CanAdReset(int slotIndex) const;
    bool IsSlotFinished(int slotIndex) const;
    void ReassignSlotByAd(int slotIndex, int newSpecIdx, int newMissionIdx, int baselineScore);
    /// For a slot whose mission left the tables: a new row, claim and ad flags kept.
    void ReplaceRemovedMission(int slotIndex, int newSpecIdx, int newMissionIdx, int baselineScore);
    bool IsMissionUsedToday(int missionIdx) const;

    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override { PerformDailyResetIfNeeded(ClockNow()); }
    void ResetData() override
    {
        _data = {};
        OnDailyReset.Raise();
    }

    Engine::Event<int> OnSlotChanged;
    Engine::Event<> OnDailyReset;

private:
    /// Unsafe: dies with the next slot list assigned.
    MagicTowerSlotData& SlotAt(int slotIndex);
    bool HasSlot(int slotIndex) const noexcept
    {
        return slotIndex >= 0 && static_cast<size_t>(slotIndex) < _data._slots.size();
    }
    void MarkUsed(int missionIdx);
};

} // namespace Morvane::Template
