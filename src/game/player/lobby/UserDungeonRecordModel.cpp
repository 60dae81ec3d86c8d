/*
 * Keeps one record per dungeon in a list, found by index and created on first use, so even the
 * getters can add one. Cleared and claimed stages move separately, and nothing here ties a claim
 * to a clear.
 */
#include "game/player/lobby/UserDungeonRecordModel.h"

#include <algorithm>

namespace Morvane::Template {

UserDungeonRecordData& UserDungeonRecordModel::Record(int dungeonIdx)
{
    if (auto* record = FindRecord<&UserDungeonRecordData::_dungeonIdx>(_data, dungeonIdx))
        return *record;
    return _data.emplace_back(UserDungeonRecordData { ._dungeonIdx = dungeonIdx });
}

int UserDungeonRecordModel::GetCurrentStage(int dungeonIdx, int maxStage)
{
    // With a maximum of 5, stage 4 cleared gives 5, and stage 5 cleared gives 6, capped to 5. A
    // maximum below 1 means no cap.
    const int next = Record(dungeonIdx)._clearedStage + 1;
    return maxStage >= 1 ? std::min(next, maxStage) : next;
}

void UserDungeonRecordModel::SetStageCleared(int dungeonIdx, int stage)
{
    auto& record = Record(dungeonIdx);
    if (stage <= record._clearedStage)
        return;
    record._clearedStage = stage;
    OnDungeonRecordChanged.Raise(dungeonIdx, stage);
    Save();
}

void UserDungeonRecordModel::SetStageClaimed(int dungeonIdx, int stage)
{
    auto& record = Record(dungeonIdx);
    if (stage <= record._claimedStage)
        return;
    record._claimedStage = stage;
    Save();
}

void UserDungeonRecordModel::Cheat_SetClearedStage(int dungeonIdx, int stage)
{
    // The event carries the stored stage, not the requested one: -3 is kept and reported as 0.
    const int stored = std::max(0, stage);
    Record(dungeonIdx)._clearedStage = stored;
    OnDungeonRecordChanged.Raise(dungeonIdx, stored);
    Save();
}

} // namespace Morvane::Template
