/*
 * Works out what a tower slot shows from the stored slot, its table row and today's mission score,
 * and stores nothing itself. Callers fetch the row with GetMissionData and hand it to GetProgress
 * or GetState; the two yes-or-no queries do both steps on their own.
 */
#include "game/services/magictower/MagicTowerSlotStateResolver.h"

#include "game/player/lobby/UserMagicTowerModel.h"
#include "game/services/missions/IMissionService.h"

#include <algorithm>

namespace Morvane::Template {

MagicTowerSlotStateResolver::MagicTowerSlotStateResolver(Engine::Ref<UserMagicTowerModel> magicTowerModel,
    Engine::Ref<IMissionService> missionService, std::shared_ptr<SpecData_MagicTowerMission> specMission)
    : _magicTowerModel(std::move(magicTowerModel))
    , _missionService(std::move(missionService))
    , _specMission(std::move(specMission))
{
}

SpecRow<MagicTowerMissionData> MagicTowerSlotStateResolver::GetMissionData(int slotIndex) const
{
    if (!_magicTowerModel->IsMissionAssigned())
        return {};
    const std::optional<MagicTowerSlotData> slot = _magicTowerModel->GetSlot(slotIndex);
    return slot ? _specMission->GetData(slot->_specIdx) : SpecRow<MagicTowerMissionData> {};
}

int MagicTowerSlotStateResolver::GetProgress(int slotIndex, const SpecRow<MagicTowerMissionData>& row) const
{
    const std::optional<MagicTowerSlotData> slot = _magicTowerModel->GetSlot(slotIndex);
    if (!row || !slot)
        return 0;
    // With baseline 3, score 10 and target 5, the difference of 7 is cut to 5; a score below the
    // baseline gives 0. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp does not allow.
    const int progress = _missionService->GetDailyMissionScore(row->MissionIdx) - slot->_baselineScore;
    return std::clamp(progress, 0, std::max(row->TargetValue, 0));
}

EMagicTowerSlotState MagicTowerSlotStateResolver::GetState(
    int slotIndex, const SpecRow<MagicTowerMissionData>& row) const
{
    const std::optional<MagicTowerSlotData> slot = _magicTowerModel->GetSlot(slotIndex);
    // A missing row or slot counts as in progress, so it is neither claimable nor marked as
    // needing action.
    if (!row || !slot)
        return EMagicTowerSlotState::InProgress;
    // The claim is tested before the progress; otherwise a claimed slot whose target is still met
    // would look claimable again.
    if (slot->_isRewardClaimed)
        return slot->_isAdUsed ? EMagicTowerSlotState::Claimed : EMagicTowerSlotState::AdAvailable;
    return GetProgress(slotIndex, row) >= row->TargetValue ? EMagicTowerSlotState::Claimable
                                                           : EMagicTowerSlotState::InProgress;
}

bool MagicTowerSlotStateResolver::IsClaimable(int slotIndex) const
{
    return GetState(slotIndex, GetMissionData(slotIndex)) == EMagicTowerSlotState::Claimable;
}

bool MagicTowerSlotStateResolver::HasActionToTake(int slotIndex) const
{
    const EMagicTowerSlotState state = GetState(slotIndex, GetMissionData(slotIndex));
    return state == EMagicTowerSlotState::Claimable || state == EMagicTowerSlotState::AdAvailable;
}

} // namespace Morvane::Template
