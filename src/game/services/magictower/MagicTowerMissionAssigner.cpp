/*
 * Fills the tower's slots at random from the mission table and writes the result to the player's
 * model. The first draw shuffles the whole table and takes distinct missions; rerolls and
 * replacements share a second draw that leaves out once-a-day missions and those already in a
 * slot. Both draws work in the same member buffer, so calls must not overlap. When the table
 * cannot supply a mission, an error is logged and the slots concerned stay as they were.
 */
#include "game/services/magictower/MagicTowerMissionAssigner.h"

#include "engine/base/Random.h"
#include "game/core/RLog.h"
#include "game/player/lobby/UserMagicTowerModel.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/lobby/SpecData_MissionDef.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

namespace {
constexpr const char* LogTag = "MagicTower";
constexpr int SlotCount = UserMagicTowerModel::SLOT_COUNT;
} // namespace

MagicTowerMissionAssigner::MagicTowerMissionAssigner(Engine::Ref<UserMagicTowerModel> magicTowerModel,
    std::shared_ptr<SpecData_MagicTowerMission> specMission, std::shared_ptr<SpecData_MissionDef> specMissionDef,
    Engine::Ref<IMissionService> missionService)
    : _onceADayMissionTypes { EMissionType::Login }
    , _magicTowerModel(std::move(magicTowerModel))
    , _specMission(std::move(specMission))
    , _specMissionDef(std::move(specMissionDef))
    , _missionService(std::move(missionService))
{
}

void MagicTowerMissionAssigner::EnsureDailyMissions()
{
    if (_magicTowerModel->IsMissionAssigned())
        return;
    if (_specMission->datas.size() < static_cast<size_t>(SlotCount)) {
        RLog::LogError(fmt::format("MagicTower_Mission 행이 {}개 미만입니다. 시트 확인 필요", SlotCount), LogTag);
        return;
    }
    _candidateBuffer.assign(_specMission->datas.begin(), _specMission->datas.end());
    // Fisher-Yates shuffle on a copy, so the table keeps its own order. Range leaves out its upper
    // bound: with n = 5, j is 0 to 4, and the chosen row moves to index 4, out of reach of the
    // later rounds.
    for (size_t n = _candidateBuffer.size(); n >= 2; --n) {
        const auto j = static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int32_t>(n)));
        std::swap(_candidateBuffer[j], _candidateBuffer[n - 1]);
    }
    _pickBuffer.clear();
    _pickMissionIdxBuffer.clear();
    for (const MagicTowerMissionData& row : _candidateBuffer) {
        // Rows can share a MissionIdx, so enough rows does not mean enough missions: shuffled
        // missions 7, 7, 4, 9 give 7, 4, 9.
        if (std::ranges::find(_pickMissionIdxBuffer, row.MissionIdx) != _pickMissionIdxBuffer.end())
            continue;
        _pickBuffer.push_back(row.Idx);
        _pickMissionIdxBuffer.push_back(row.MissionIdx);
        if (_pickBuffer.size() == static_cast<size_t>(SlotCount))
            break;
    }
    // A short pick is not assigned in part; the day stays unassigned and the next call draws
    // again.
    if (_pickBuffer.size() < static_cast<size_t>(SlotCount)) {
        RLog::LogError("MagicTower_Mission의 서로 다른 MissionIdx가 3종 미만입니다. 시트 확인 필요", LogTag);
        return;
    }
    _magicTowerModel->AssignDailyMissions(_pickBuffer, _pickMissionIdxBuffer);
}

void MagicTowerMissionAssigner::ReassignByAd(int slotIndex)
{
    const std::optional<MagicTowerMissionData> candidate = PickReassignCandidate();
    if (!candidate) {
        RLog::LogError("MagicTower_Mission 재추첨 후보가 없습니다. 시트 행 수 확인 필요", LogTag);
        return;
    }
    // The new mission counts from now: what was done today before the reroll is not the slot's.
    const int baseline = _missionService->GetDailyMissionScore(candidate->MissionIdx);
    _magicTowerModel->ReassignSlotByAd(slotIndex, candidate->Idx, candidate->MissionIdx, baseline);
}

void MagicTowerMissionAssigner::ReplaceRemovedMissions()
{
    if (!_magicTowerModel->IsMissionAssigned())
        return;
    for (int slotIndex = 0; slotIndex < SlotCount; ++slotIndex) {
        const std::optional<MagicTowerSlotData> slot = _magicTowerModel->GetSlot(slotIndex);
        // A slot whose row is still in the table keeps its mission.
        if (!slot || _specMission->GetData(slot->_specIdx))
            continue;
        const std::optional<MagicTowerMissionData> candidate = PickReassignCandidate();
        if (!candidate) {
            RLog::LogError("MagicTower_Mission 교체 후보가 없습니다. 시트 행 수 확인 필요", LogTag);
            // The pool is the same for the slots that remain, so they would find no candidate
            // either.
            return;
        }
        // A slot still on its first mission counts the whole day, a rerolled one only from now.
        // With a score of 4 today, the first starts at a progress of 4 and the second at 0.
        const int baseline = slot->_isAdUsed ? _missionService->GetDailyMissionScore(candidate->MissionIdx) : 0;
        // Written before the next pick, which reads the slots again and so leaves this mission
        // out.
        _magicTowerModel->ReplaceRemovedMission(slotIndex, candidate->Idx, candidate->MissionIdx, baseline);
    }
}

// Draws by row, not by mission: a mission with two eligible rows is twice as likely as one with a
// single row. The empty check has to come before the draw, which needs at least one index to
// choose from.
std::optional<MagicTowerMissionData> MagicTowerMissionAssigner::PickReassignCandidate()
{
    _candidateBuffer.clear();
    for (const MagicTowerMissionData& row : _specMission->datas)
        if (!IsAssignedMission(row.MissionIdx) && !IsOnceADayMission(row.MissionIdx))
            _candidateBuffer.push_back(row);
    if (_candidateBuffer.empty())
        return std::nullopt;
    return _candidateBuffer[static_cast<size_t>(
        Engine::Random::Shared().Range(0, static_cast<int32_t>(_candidateBuffer.size())))];
}

bool MagicTowerMissionAssigner::IsAssignedMission(int missionIdx) const
{
    for (int slotIndex = 0; slotIndex < SlotCount; ++slotIndex) {
        const std::optional<MagicTowerSlotData> slot = _magicTowerModel->GetSlot(slotIndex);
        if (!slot)
            continue;
        // A slot whose row was removed matches nothing, so it holds no mission back from the draw.
        if (const SpecRow<MagicTowerMissionData> row = _specMission->GetData(slot->_specIdx);
            row && row->MissionIdx == missionIdx)
            return true;
    }
    return false;
}

bool MagicTowerMissionAssigner::IsOnceADayMission(int missionIdx) const
{
    // Without the definition table or the mission's row the answer is false, and the mission stays
    // eligible for rerolls.
    const SpecRow<MissionDefData> mission
        = _specMissionDef ? _specMissionDef->GetMissionData(missionIdx) : SpecRow<MissionDefData> {};
    return mission && std::ranges::find(_onceADayMissionTypes, mission->MissionType) != _onceADayMissionTypes.end();
}

} // namespace Morvane::Template
