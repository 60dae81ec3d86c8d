/*
 * Keeps one record per stage in a plain list and searches it from the front by stage number.
 * Queries about one stage go through Find, which adds nothing, while the methods that change a
 * record go through GetRecordData, which appends a missing one. The list is not sorted, so the
 * highest stage and wave are found by going through all records.
 */
#include "game/player/models/UserStageRecordModel.h"

#include <algorithm>

namespace Morvane::Template {

const UserStageRecordData* UserStageRecordModel::Find(int stage) const
{
    // The pointer leads into the list, so it must not be kept across a call that may append.
    const auto found = std::ranges::find(_data, stage, &UserStageRecordData::_stage);
    return found == _data.end() ? nullptr : &*found;
}

UserStageRecordData& UserStageRecordModel::GetRecordData(int stage)
{
    const auto found = std::ranges::find(_data, stage, &UserStageRecordData::_stage);
    if (found != _data.end())
        return *found;
    UserStageRecordData record;
    record._stage = stage;
    return _data.emplace_back(std::move(record));
}

bool UserStageRecordModel::HasRecord(int stage) const
{
    return Find(stage) != nullptr;
}

int UserStageRecordModel::GetClearCount(int stage) const
{
    const auto* record = Find(stage);
    return record ? record->_clearCount : 0;
}

void UserStageRecordModel::SetRecord(int stage, int wave, bool isClear, float hpRate)
{
    auto& record = GetRecordData(stage);
    // Wave and rate improve separately: with wave 10 and rate 0.5 stored, a run to wave 8 at 0.7
    // keeps wave 10 and stores 0.7.
    if (record._wave < wave) {
        record._wave = wave;
        if (record._hpRate < hpRate) {
            record._hpRate = hpRate;
            record._clear = isClear;
        }
    } else if (hpRate > record._hpRate) {
        record._hpRate = hpRate;
        record._clear = isClear;
    } else {
        return;
    }
    OnRecordChanged.Raise();
    Save();
}

void UserStageRecordModel::SetRewraded(int stage, int rewardStep)
{
    auto& record = GetRecordData(stage);
    // The bound is the length of the record's own list, not RewardStepCount.
    if (rewardStep >= 0 && static_cast<size_t>(rewardStep) < record._rewardedStep.size())
        record._rewardedStep[static_cast<size_t>(rewardStep)].value = true;
    OnRewardedChanged.Raise();
    Save();
}

void UserStageRecordModel::AddTryCount(int stage)
{
    // Raises no event, unlike AddClearCount.
    ++GetRecordData(stage)._tryCount;
    Save();
}

void UserStageRecordModel::ResetTryCount(int stage)
{
    GetRecordData(stage)._tryCount = 0;
    Save();
}

void UserStageRecordModel::AddClearCount(int stage)
{
    ++GetRecordData(stage)._clearCount;
    OnRecordChanged.Raise();
    Save();
}

int UserStageRecordModel::GetHighestStage() const
{
    // The maximum of an empty range is undefined, so this check must come first.
    if (_data.empty())
        return 1;
    return std::ranges::max(_data, {}, &UserStageRecordData::_stage)._stage;
}

int UserStageRecordModel::GetHighestWave() const
{
    if (_data.empty())
        return 0;
    return std::ranges::max(_data, {}, &UserStageRecordData::_wave)._wave;
}

bool UserStageRecordModel::HasAnyPlayRecord() const
{
    // A record that GetRecordData merely created holds zeros and does not count, although
    // HasRecord reports it.
    return std::ranges::any_of(
        _data, [](const auto& record) { return record._clearCount > 0 || record._tryCount > 0 || record._wave > 0; });
}

} // namespace Morvane::Template
