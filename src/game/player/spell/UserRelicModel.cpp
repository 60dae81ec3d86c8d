/*
 * Keeps relic records in one list that is searched by index and grows on first touch. Writers go
 * through `GetOrAdd`, then raise an event and save; `PeekLevel` and the two level summaries only
 * read and leave the list as it is.
 */
#include "game/player/spell/UserRelicModel.h"

#include <algorithm>

namespace Morvane::Template {

UserRelicData& UserRelicModel::GetOrAdd(int relicIdx)
{
    if (auto* record = FindRecord<&UserRelicData::_relicIdx>(_data, relicIdx))
        return *record;
    // The blank record is saved at once, so a setter that hits a missing relic saves twice: here
    // and after its own change.
    auto& record = _data.emplace_back(UserRelicData { ._relicIdx = relicIdx });
    Save();
    return record;
}

void UserRelicModel::AddRelic(int relicIdx)
{
    GetOrAdd(relicIdx);
}

UserRelicData UserRelicModel::GetRelicData(int relicIdx)
{
    return GetOrAdd(relicIdx);
}

int UserRelicModel::PeekLevel(int relicIdx) const
{
    const auto* record = Find(relicIdx);
    return record ? record->_level : 0;
}

void UserRelicModel::UnlockRelic(int relicIdx)
{
    // `GetLevel` has already created a missing record, so the `GetOrAdd` below finds it.
    if (GetLevel(relicIdx) >= 1)
        return;
    // Set before the level so that the save in `SetLevel` covers both. Handlers of the new-mark
    // event therefore run while the relic is still below level 1.
    GetOrAdd(relicIdx)._isNewAcquired = true;
    OnRelicNewMarkChanged.Raise(relicIdx);
    SetLevel(relicIdx, 1);
}

void UserRelicModel::SetLevel(int relicIdx, int level)
{
    GetOrAdd(relicIdx)._level = level;
    OnRelicLevelChanged.Raise(relicIdx);
    Save();
}

void UserRelicModel::SetCardCount(int relicIdx, int count)
{
    GetOrAdd(relicIdx)._cardCount = count;
    OnRelicCountChanged.Raise(relicIdx);
    Save();
}

void UserRelicModel::MarkNewAcquiredSeen(int relicIdx)
{
    auto& record = GetOrAdd(relicIdx);
    if (!record._isNewAcquired)
        return;
    record._isNewAcquired = false;
    OnRelicNewMarkChanged.Raise(relicIdx);
    Save();
}

void UserRelicModel::CollectRelicLevels(std::vector<int>& indices, std::vector<int>& levels) const
{
    indices.clear();
    levels.clear();
    // Records at level 0 were touched but are not owned. Relics 4 at level 2 and 9 at level 0 give
    // {4} and {2}.
    for (const auto& record : _data)
        if (record._level > 0) {
            indices.push_back(record._relicIdx);
            levels.push_back(record._level);
        }
}

int UserRelicModel::GetOwnedRelicLevelSum() const
{
    int sum = 0;
    for (const auto& record : _data)
        if (record._level > 0)
            sum += record._level;
    return sum;
}

} // namespace Morvane::Template
