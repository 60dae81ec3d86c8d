/*
 * Runs the day's magic tower missions: a full set of slots is assigned together, each slot's
 * reward can be claimed, and one ad per slot can then swap the claimed mission for a new one.
 * Missions handed out go on a used list, which the daily reset empties along with the slots. Slot
 * changes raise an event with the slot's index and are then saved.
 */
#include "game/player/lobby/UserMagicTowerModel.h"

#include "game/core/util/UtilExtensions.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

MagicTowerSlotData& UserMagicTowerModel::SlotAt(int slotIndex)
{
    if (!HasSlot(slotIndex))
        throw std::out_of_range(fmt::format("magic tower slot {} is out of range", slotIndex));
    return _data._slots[static_cast<size_t>(slotIndex)];
}

int UserMagicTowerModel::RemainAdCount() const
{
    // Before the day's assignment there are no slots to count and no ad has been spent, so the
    // full number is returned.
    if (!IsMissionAssigned())
        return SLOT_COUNT;
    return static_cast<int>(std::ranges::count(_data._slots, false, &MagicTowerSlotData::_isAdUsed));
}

std::optional<MagicTowerSlotData> UserMagicTowerModel::GetSlot(int slotIndex) const
{
    // A bad index gives an empty result here, where SlotAt throws.
    if (!HasSlot(slotIndex))
        return std::nullopt;
    return _data._slots[static_cast<size_t>(slotIndex)];
}

void UserMagicTowerModel::MarkUsed(int missionIdx)
{
    if (!IsMissionUsedToday(missionIdx))
        _data._usedMissionIdxList.push_back(missionIdx);
}

void UserMagicTowerModel::AssignDailyMissions(
    const std::vector<int>& specIdxList, const std::optional<std::vector<int>>& missionIdxList)
{
    // Both lists are checked before anything is cleared, so a refused call leaves the current
    // slots in place.
    if (specIdxList.size() != SLOT_COUNT)
        throw std::invalid_argument(fmt::format("마법탑 미션 할당은 {}개가 필요합니다 (specIdxList)", SLOT_COUNT));
    if (!missionIdxList || missionIdxList->size() != specIdxList.size())
        throw std::invalid_argument("마법탑 미션 할당의 MissionIdx 목록 개수가 맞지 않습니다 (missionIdxList)");
    _data._slots.clear();
    for (const int specIdx : specIdxList)
        _data._slots.push_back(MagicTowerSlotData { ._specIdx = specIdx });
    // A second loop, so that all slots exist before the first event reaches a listener.
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        MarkUsed((*missionIdxList)[static_cast<size_t>(slot)]);
        OnSlotChanged.Raise(slot);
    }
    Save();
}

void UserMagicTowerModel::ClaimSlotReward(int slotIndex)
{
    auto& slot = SlotAt(slotIndex);
    if (slot._isRewardClaimed)
        throw std::logic_error(fmt::format("마법탑 슬롯 {} 중복 수령 시도", slotIndex));
    slot._isRewardClaimed = true;
    OnSlotChanged.Raise(slotIndex);
    Save();
}

bool UserMagicTowerModel::CanAdReset(int slotIndex) const
{
    if (!IsMissionAssigned() || !HasSlot(slotIndex))
        return false;
    const auto& slot = _data._slots[static_cast<size_t>(slotIndex)];
    // A slot is claimed, reopened by its ad, then claimed again. Only the first claim passes here;
    // the second, with the ad spent, makes IsSlotFinished true.
    return slot._isRewardClaimed && !slot._isAdUsed;
}

bool UserMagicTowerModel::IsSlotFinished(int slotIndex) const
{
    if (!IsMissionAssigned() || !HasSlot(slotIndex))
        return false;
    const auto& slot = _data._slots[static_cast<size_t>(slotIndex)];
    return slot._isRewardClaimed && slot._isAdUsed;
}

void UserMagicTowerModel::ReassignSlotByAd(int slotIndex, int newSpecIdx, int newMissionIdx, int baselineScore)
{
    if (!CanAdReset(slotIndex))
        return;
    auto& slot = SlotAt(slotIndex);
    slot._specIdx = newSpecIdx;
    slot._baselineScore = baselineScore;
    slot._isRewardClaimed = false;
    slot._isAdUsed = true;
    MarkUsed(newMissionIdx);
    OnSlotChanged.Raise(slotIndex);
    Save();
}

void UserMagicTowerModel::ReplaceRemovedMission(int slotIndex, int newSpecIdx, int newMissionIdx, int baselineScore)
{
    // Unlike the ad path, this leaves the claimed and ad flags alone, so the swap neither spends
    // the ad nor reopens a claimed reward.
    auto& slot = SlotAt(slotIndex);
    slot._specIdx = newSpecIdx;
    slot._baselineScore = baselineScore;
    MarkUsed(newMissionIdx);
    OnSlotChanged.Raise(slotIndex);
    Save();
}

bool UserMagicTowerModel::IsMissionUsedToday(int missionIdx) const
{
    return std::ranges::find(_data._usedMissionIdxList, missionIdx) != _data._usedMissionIdxList.end();
}

void UserMagicTowerModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    if (!UtilExtensions::IsPast(now, _data._lastResetDate))
        return;
    _data._lastResetDate = now;
    // The slots stay empty until AssignDailyMissions fills them again.
    _data._slots.clear();
    _data._usedMissionIdxList.clear();
    OnDailyReset.Raise();
    Save();
}

} // namespace Morvane::Template
