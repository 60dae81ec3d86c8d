#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <vector>

namespace Morvane::Template {

struct UserDungeonRecordData {
    int _dungeonIdx = 0;
    int _clearedStage = 0; // 0: none
    int _claimedStage = 0;
    FIELDS(UserDungeonRecordData, _dungeonIdx, _clearedStage, _claimedStage)
};

/// The highest stage cleared and the highest stage whose reward was claimed, per dungeon.
class UserDungeonRecordModel final : public UserModel<std::vector<UserDungeonRecordData>> {
public:
    explicit UserDungeonRecordModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int GetClearedStage(int dungeonIdx) { return Record(dungeonIdx)._clearedStage; }
    int GetClaimedStage(int dungeonIdx) { return Record(dungeonIdx)._claimedStage; }
    /// The stage after the cleared one, at most `maxStage` when that is 1 or more.
    int GetCurrentStage(int dungeonIdx, int maxStage);
    /// Only upward.
    void SetStageCleared(int dungeonIdx, int stage);
    void SetStageClaimed(int dungeonIdx, int stage);
    /// For the debug panel: stores any stage from 0 up, lower ones too.
    void Cheat_SetClearedStage(int dungeonIdx, int stage);

    void OnDataLoaded() override { }
    void ResetData() override { _data.clear(); }

    Engine::Event<int, int> OnDungeonRecordChanged;

private:
    /// Created with zeros and not saved when missing. Unsafe: dies with the next record appended.
    UserDungeonRecordData& Record(int dungeonIdx);
};

} // namespace Morvane::Template
