/*
 * Keeps spell levels and card counts in a list of records, where a spell without a record counts
 * as level 1 with no cards. The const readers answer with those defaults and store nothing;
 * `GetSpellData` and the setters append through `GetOrAdd`, and the setters then raise their event
 * and save.
 */
#include "game/player/spell/UserSpellModel.h"

#include <algorithm>

namespace Morvane::Template {

UserSpellData& UserSpellModel::GetOrAdd(int spellIndex)
{
    if (auto* record = FindRecord<&UserSpellData::_spellIndex>(_data, spellIndex))
        return *record;
    auto& record = _data.emplace_back(UserSpellData { ._spellIndex = spellIndex });
    Save();
    return record;
}

void UserSpellModel::AddSpell(int spellIndex)
{
    GetOrAdd(spellIndex);
}

std::optional<UserSpellData> UserSpellModel::FindSpellData(int spellIndex) const
{
    const auto* record = Find(spellIndex);
    return record ? std::optional(*record) : std::nullopt;
}

UserSpellData UserSpellModel::GetSpellData(int spellIndex)
{
    return GetOrAdd(spellIndex);
}

int UserSpellModel::GetSpellLevel(int spellIndex) const
{
    const auto* record = Find(spellIndex);
    // Matches the default level of a new record, so adding 2 levels to an untouched spell stores
    // 3.
    return record ? record->_spellLevel : 1;
}

void UserSpellModel::SetSpellLevel(int spellIndex, int level)
{
    GetOrAdd(spellIndex)._spellLevel = level;
    OnSpellLevelChanged.Raise(spellIndex);
    Save();
}

int UserSpellModel::GetCardCount(int spellIndex) const
{
    const auto* record = Find(spellIndex);
    return record ? record->_cardCount : 0;
}

void UserSpellModel::SetCardCount(int spellIndex, int count)
{
    GetOrAdd(spellIndex)._cardCount = count;
    OnSpellCardCountChanged.Raise(spellIndex);
    Save();
}

std::vector<int> UserSpellModel::GetOwnedSpells() const
{
    std::vector<int> indices;
    // Having a record is not enough: a spell at level 1 with no cards was only touched and is left
    // out.
    for (const auto& record : _data)
        if (record._cardCount > 0 || record._spellLevel > 1)
            indices.push_back(record._spellIndex);
    return indices;
}

void UserSpellModel::CollectSpellLevels(std::vector<int>& indices, std::vector<int>& levels) const
{
    indices.clear();
    levels.clear();
    // Takes every record without the ownership test, so a touched spell at level 1 with no cards
    // is listed here though `GetOwnedSpells` skips it.
    for (const auto& record : _data) {
        indices.push_back(record._spellIndex);
        levels.push_back(record._spellLevel);
    }
}

} // namespace Morvane::Template
