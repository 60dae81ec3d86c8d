#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/tables/SpecRow.h"
#include "game/tables/lobby/SpecData_MagicTowerMission.h"

#include <memory>

namespace Morvane::Template {

class IMissionService;
class UserMagicTowerModel;

/// A magic tower slot runs InProgress, Claimable, AdAvailable, and after its reroll InProgress, Claimable, Claimed.
enum class EMagicTowerSlotState : int32_t {
    InProgress = 0,
    Claimable = 1,
    AdAvailable = 2,
    Claimed = 3,
};
ENUM_NAMES(EMagicTowerSlotState, InProgress, Claimable, AdAvailable, Claimed)

/// The progress and state of a magic tower slot, from its baseline and the mission's daily score.
class MagicTowerSlotStateResolver final : public Engine::Object {
public:
    MagicTowerSlotStateResolver(Engine::Ref<UserMagicTowerModel> magicTowerModel,
        Engine::Ref<IMissionService> missionService, std::shared_ptr<SpecData_MagicTowerMission> specMission);

    /// None while the day's missions are not assigned, or when the slot's row is gone.
    SpecRow<MagicTowerMissionData> GetMissionData(int slotIndex) const;
    /// The daily score since the slot got its mission, within 0 and the target.
    int GetProgress(int slotIndex, const SpecRow<MagicTowerMissionData>& row) const;
    EMagicTowerSlotState GetState(int slotIndex, const SpecRow<MagicTowerMissionData>& row) const;
    bool IsClaimable(int slotIndex) const;
    /// Claimable or rerollable: the slot's red dot.
    bool HasActionToTake(int slotIndex) const;

private:
    Engine::Ref<UserMagicTowerModel> _magicTowerModel;
    Engine::Ref<IMissionService> _missionService;
    std::shared_ptr<SpecData_MagicTowerMission> _specMission;
};

} // namespace Morvane::Template
