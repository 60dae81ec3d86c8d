#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/tables/SpecRow.h"
#include "game/tables/lobby/SpecData_MagicTowerMission.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class IMissionService;
class SpecData_MissionDef;
class UserMagicTowerModel;
enum class EMissionType : int32_t;

/// Draws the magic tower's three daily missions, rerolls a claimed slot after an ad, and repairs slots whose
/// mission left the table. A slot's baseline is the mission's daily score when it got the mission.
class MagicTowerMissionAssigner final : public Engine::Object {
public:
    MagicTowerMissionAssigner(Engine::Ref<UserMagicTowerModel> magicTowerModel,
        std::shared_ptr<SpecData_MagicTowerMission> specMission, std::shared_ptr<SpecData_MissionDef> specMissionDef,
        Engine::Ref<IMissionService> missionService);

    /// Three missions of three different kinds, once a day; nothing when they are assigned.
    void EnsureDailyMissions();
    void ReassignByAd(int slotIndex);
    void ReplaceRemovedMissions();

private:
    /// A row of a mission no slot holds, and never a once-a-day one; chosen uniformly.
    std::optional<MagicTowerMissionData> PickReassignCandidate();
    bool IsAssignedMission(int missionIdx) const;
    bool IsOnceADayMission(int missionIdx) const;

    /// Missions that count once a day and cannot be caught up after a reroll.
    std::array<EMissionType, 1> _onceADayMissionTypes;
    Engine::Ref<UserMagicTowerModel> _magicTowerModel;
    std::shared_ptr<SpecData_MagicTowerMission> _specMission;
    std::shared_ptr<SpecData_MissionDef> _specMissionDef;
    Engine::Ref<IMissionService> _missionService;
    std::vector<MagicTowerMissionData> _candidateBuffer;
    std::vector<int> _pickBuffer; // row indices
    std::vector<int> _pickMissionIdxBuffer;
};

} // namespace Morvane::Template
