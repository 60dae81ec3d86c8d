/*
 * Reads and writes hero progress in a list with one record per base hero. Methods that take a hero
 * index, HasHero aside, resolve it through BaseIndex first. Const getters use Find and create
 * nothing, while writers and GetHeroData go through GetOrAdd, so the first touch of an unknown
 * hero appends a default record. Events carry the base index, not the form passed in.
 */
#include "game/player/hero/UserHeroModel.h"

#include "game/tables/hero/SpecData_HeroDef.h"

#include <algorithm>

namespace Morvane::Template {

int UserHeroModel::BaseIndex(int heroIndex) const
{
    return SpecHeroDef ? SpecHeroDef->GetBaseHeroIdx(heroIndex) : heroIndex;
}

UserHeroData& UserHeroModel::GetOrAdd(int baseIndex)
{
    if (auto* record = FindRecord<&UserHeroData::_heroIndex>(_data, baseIndex))
        return *record;
    auto& record = _data.emplace_back(UserHeroData { ._heroIndex = baseIndex });
    // The new record is saved at once, so a writer that creates one saves again after its own
    // change.
    Save();
    return record;
}

bool UserHeroModel::HasHero(int heroIndex) const
{
    return Find(heroIndex) != nullptr;
}

void UserHeroModel::AddHero(int heroIndex)
{
    GetOrAdd(BaseIndex(heroIndex));
}

UserHeroData UserHeroModel::GetHeroData(int heroIndex)
{
    return GetOrAdd(BaseIndex(heroIndex));
}

bool UserHeroModel::IsUnlockHero(int heroIndex) const
{
    const auto* record = Find(BaseIndex(heroIndex));
    return record && record->_unlock;
}

bool UserHeroModel::IsPurchasedHero(int heroIndex) const
{
    const auto* record = Find(BaseIndex(heroIndex));
    return record && record->_isPurchased;
}

void UserHeroModel::UnlockHero(int heroIndex)
{
    const int base = BaseIndex(heroIndex);
    // Unlike a purchase, unlocking is not guarded: a repeat raises the event and saves again.
    GetOrAdd(base)._unlock = true;
    OnHeroUnlock.Raise(base);
    Save();
}

void UserHeroModel::PurchaseHero(int heroIndex)
{
    const int base = BaseIndex(heroIndex);
    auto& record = GetOrAdd(base);
    if (record._isPurchased)
        return;
    // This is the last use of the reference before the event, whose listeners could append records
    // and move the list.
    record._isPurchased = true;
    OnHeroPurchased.Raise(base);
    Save();
}

int UserHeroModel::GetHeroLevel(int heroIndex) const
{
    const auto* record = Find(BaseIndex(heroIndex));
    // Matches a new record's default, so AddHeroLevel by 2 on an unknown hero stores 3.
    return record ? record->_heroLevel : 1;
}

void UserHeroModel::SetHeroLevel(int heroIndex, int level)
{
    const int base = BaseIndex(heroIndex);
    GetOrAdd(base)._heroLevel = level;
    OnHeroLevelChanged.Raise(base);
    Save();
}

int UserHeroModel::GetHeroExp(int heroIndex) const
{
    const auto* record = Find(BaseIndex(heroIndex));
    return record ? record->_heroExp : 0;
}

void UserHeroModel::SetHeroExp(int heroIndex, int exp)
{
    const int base = BaseIndex(heroIndex);
    GetOrAdd(base)._heroExp = exp;
    OnHeroExpChanged.Raise(base);
    Save();
}

std::vector<int> UserHeroModel::GetUnlockHeros() const
{
    std::vector<int> indices;
    for (const auto& record : _data)
        if (record._unlock)
            indices.push_back(record._heroIndex);
    return indices;
}

void UserHeroModel::CollectHeroLevels(std::vector<int>& indices, std::vector<int>& levels) const
{
    indices.clear();
    levels.clear();
    for (const auto& record : _data)
        if (record._isPurchased) {
            indices.push_back(record._heroIndex);
            levels.push_back(record._heroLevel);
        }
}

int UserHeroModel::GetPurchasedHeroLevelSum() const
{
    int sum = 0;
    // Bought heroes at levels 5 and 3 plus one merely unlocked at 4 give 8.
    for (const auto& record : _data)
        if (record._isPurchased)
            sum += record._heroLevel;
    return sum;
}

} // namespace Morvane::Template
