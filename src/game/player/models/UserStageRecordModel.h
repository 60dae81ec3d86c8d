#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"
#include "game/tables/SpecBool.h"

#include <vector>

namespace Morvane::Template {

struct UserStageRecordData {
    static constexpr int RewardStepCount = 3;
    int _stage = 0;
    int _wave = 0;
    bool _clear = false;
    float _hpRate = 0;
    int _tryCount = 0;
    int _clearCount = 0;
    std::vector<SpecBool> _rewardedStep = std::vector<SpecBool>(RewardStepCount);
    FIELDS(UserStageRecordData, _stage, _wave, _clear, _hpRate, _tryCount, _clearCount, _rewardedStep)
};

/// The best result per co-op stage, in order of first touch.
class UserStageRecordModel final : public UserModel<std::vector<UserStageRecordData>> {
public:
    explicit UserStageRecordModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// Created with defaults and appended (not saved) when missing. Unsafe: dies with the next record appended.
    UserStageRecordData& GetRecordData(int stage);
    bool HasRecord(int stage) const;
    int GetClearCount(int stage) const;
    const std::vector<UserStageRecordData>& GetAllRecords() const noexcept { return _data; }
    void SetRecord(int stage, int wave, bool isClear, float hpRate);
    /// Marks a reward step taken; a step outside the record is ignored, the event and save happen either way.
    void SetRewraded(int stage, int rewardStep);
    void AddTryCount(int stage);
    void ResetTryCount(int stage);
    void AddClearCount(int stage);
    /// 1 without records.
    int GetHighestStage() const;
    int GetHighestWave() const;
    bool HasAnyPlayRecord() const;

    void OnDataLoaded() override { OnRecordChanged.Raise(); }
    void ResetData() override
    {
        _data.clear();
        OnRecordChanged.Raise();
    }

    Engine::Event<> OnRecordChanged;
    Engine::Event<> OnRewardedChanged;

private:
    const UserStageRecordData* Find(int stage) const;
};

} // namespace Morvane::Template
