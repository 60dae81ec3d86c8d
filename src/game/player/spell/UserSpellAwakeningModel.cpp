/*
 * Stores awakening levels as a list of records keyed by the enum's integer value. Reads and writes
 * of a single kind share `GetOrAdd`, which appends and saves a level 0 record on first touch,
 * while the totals and lists walk only what is stored.
 */
#include "game/player/spell/UserSpellAwakeningModel.h"

#include <algorithm>

namespace Morvane::Template {

UserSpellAwakeningData& UserSpellAwakeningModel::GetOrAdd(EAwakeningType type)
{
    const int key = static_cast<int>(type);
    const auto found = std::ranges::find(_data, key, &UserSpellAwakeningData::_awakeningType);
    if (found != _data.end())
        return *found;
    auto& record = _data.emplace_back(UserSpellAwakeningData { ._awakeningType = key, ._level = 0 });
    Save();
    return record;
}

UserSpellAwakeningData UserSpellAwakeningModel::GetData(EAwakeningType type)
{
    return GetOrAdd(type);
}

void UserSpellAwakeningModel::SetLevel(EAwakeningType type, int level)
{
    GetOrAdd(type)._level = level;
    OnAwakeningLevelChanged.Raise(type);
    Save();
}

int UserSpellAwakeningModel::GetTotalCount() const
{
    // Adds up levels, not records: kinds at 2, 0 and 3 give 5.
    int total = 0;
    for (const auto& record : _data)
        total += record._level;
    return total;
}

void UserSpellAwakeningModel::ResetAllLevels()
{
    bool changed = false;
    // By position: a handler may read another kind and append its record.
    for (size_t i = 0; i < _data.size(); ++i) {
        // Kinds already at 0 raise no event. This also passes over a record that a handler
        // appended at level 0 during the loop.
        if (_data[i]._level == 0)
            continue;
        _data[i]._level = 0;
        changed = true;
        // Raised one kind at a time, so a handler still sees the old levels of the records further
        // on.
        OnAwakeningLevelChanged.Raise(static_cast<EAwakeningType>(_data[i]._awakeningType));
    }
    if (changed)
        Save();
}

void UserSpellAwakeningModel::CollectAwakeningLevels(std::vector<int>& types, std::vector<int>& levels) const
{
    types.clear();
    levels.clear();
    for (const auto& record : _data)
        if (record._level > 0) {
            types.push_back(record._awakeningType);
            levels.push_back(record._level);
        }
}

} // namespace Morvane::Template
