/*
 * Tracks the owned hero skins and which one each hero wears. Records are found by skin index but
 * hold the base hero, so a form's index goes through BaseIndex both when a skin is stored and when
 * a hero is queried. Being worn is exclusive within a hero, not across the list. Changes run in
 * the order record, event, save, and a call that would change nothing returns before the event.
 */
#include "game/player/hero/UserHeroSkinModel.h"

#include "game/tables/hero/SpecData_HeroDef.h"

#include <algorithm>

namespace Morvane::Template {

int UserHeroSkinModel::BaseIndex(int heroIdx) const
{
    return SpecHeroDef ? SpecHeroDef->GetBaseHeroIdx(heroIdx) : heroIdx;
}

std::optional<UserHeroSkinData> UserHeroSkinModel::GetSkinData(int skinIdx) const
{
    const auto* record = Find(skinIdx);
    return record ? std::optional(*record) : std::nullopt;
}

void UserHeroSkinModel::ObtainSkin(int heroIdx, int skinIdx)
{
    // Ownership is by skin alone, so obtaining it again under another hero does not move it.
    if (IsOwned(skinIdx))
        return;
    // The hero table should be set before this runs: without it a form's own index is stored, and
    // later lookups by the base hero miss the record.
    _data.push_back(UserHeroSkinData {
        ._heroIdx = BaseIndex(heroIdx), ._skinIdx = skinIdx, ._isEquipped = false, ._isNewAcquired = true });
    OnSkinObtained.Raise(skinIdx);
    Save();
}

bool UserHeroSkinModel::IsNewAcquired(int skinIdx) const
{
    const auto* record = Find(skinIdx);
    return record && record->_isNewAcquired;
}

void UserHeroSkinModel::MarkNewAcquiredSeen(int skinIdx)
{
    auto* record = Find(skinIdx);
    if (!record || !record->_isNewAcquired)
        return;
    record->_isNewAcquired = false;
    OnSkinNewMarkChanged.Raise(skinIdx);
    Save();
}

int UserHeroSkinModel::GetEquippedSkinIdx(int heroIdx) const
{
    const int base = BaseIndex(heroIdx);
    for (const auto& record : _data)
        if (record._heroIdx == base && record._isEquipped)
            return record._skinIdx;
    return 0;
}

bool UserHeroSkinModel::IsEquipped(int skinIdx) const
{
    const auto* record = Find(skinIdx);
    return record && record->_isEquipped;
}

bool UserHeroSkinModel::TryEquip(int skinIdx)
{
    const auto* target = Find(skinIdx);
    if (!target)
        return false;
    if (target->_isEquipped)
        return true;
    const int heroIdx = target->_heroIdx;
    // Only this hero's records change. If hero 2 wears 21 and hero 3 wears 31, equipping hero 2's
    // skin 22 clears 21 and leaves 31 on.
    for (auto& record : _data)
        if (record._heroIdx == heroIdx)
            record._isEquipped = record._skinIdx == skinIdx;
    OnEquippedChanged.Raise(heroIdx, skinIdx);
    Save();
    return true;
}

void UserHeroSkinModel::Unequip(int heroIdx)
{
    const int base = BaseIndex(heroIdx);
    bool cleared = false;
    // Clears each match instead of stopping at the first, so even a stored list with two worn
    // skins ends with none.
    for (auto& record : _data)
        if (record._heroIdx == base && record._isEquipped) {
            record._isEquipped = false;
            cleared = true;
        }
    if (!cleared)
        return;
    OnEquippedChanged.Raise(base, 0);
    Save();
}

std::vector<int> UserHeroSkinModel::CollectOwnedSkinIndices() const
{
    std::vector<int> indices;
    indices.reserve(_data.size());
    for (const auto& record : _data)
        indices.push_back(record._skinIdx);
    return indices;
}

std::optional<std::vector<int>> UserHeroSkinModel::CollectEquippedSkinIndices() const
{
    std::vector<int> indices;
    for (const auto& record : _data)
        if (record._isEquipped)
            indices.push_back(record._skinIdx);
    if (indices.empty())
        return std::nullopt;
    return indices;
}

} // namespace Morvane::Template
