/*
 * Manages the list of owned captain skins, looked up by skin index through Find. Getters give a
 * neutral value for a skin not owned, and edits ignore it. An effective change updates the record,
 * raises its event and then saves, so listeners already read the new state. Records are added only
 * by ObtainSkin, and worn flags are set only by TryEquip, which keeps one record per skin and at
 * most one worn.
 */
#include "game/player/hero/UserCommanderSkinModel.h"

#include <algorithm>

namespace Morvane::Template {

std::optional<UserCommanderSkinData> UserCommanderSkinModel::GetSkinData(int skinIdx) const
{
    const auto* record = Find(skinIdx);
    return record ? std::optional(*record) : std::nullopt;
}

bool UserCommanderSkinModel::IsNewAcquired(int skinIdx) const
{
    const auto* record = Find(skinIdx);
    return record && record->_isNewAcquired;
}

bool UserCommanderSkinModel::IsEquipped(int skinIdx) const
{
    const auto* record = Find(skinIdx);
    return record && record->_isEquipped;
}

int UserCommanderSkinModel::GetLevel(int skinIdx) const
{
    const auto* record = Find(skinIdx);
    return record ? record->_level : 0;
}

int UserCommanderSkinModel::GetCardCount(int skinIdx) const
{
    const auto* record = Find(skinIdx);
    return record ? record->_cardCount : 0;
}

void UserCommanderSkinModel::ObtainSkin(int skinIdx)
{
    if (IsOwned(skinIdx))
        return;
    _data.push_back(UserCommanderSkinData {
        ._skinIdx = skinIdx, ._level = 1, ._cardCount = 0, ._isEquipped = false, ._isNewAcquired = true });
    OnSkinObtained.Raise(skinIdx);
    Save();
}

void UserCommanderSkinModel::MarkNewAcquiredSeen(int skinIdx)
{
    auto* record = Find(skinIdx);
    if (!record || !record->_isNewAcquired)
        return;
    record->_isNewAcquired = false;
    OnSkinNewMarkChanged.Raise(skinIdx);
    Save();
}

void UserCommanderSkinModel::SetLevel(int skinIdx, int level)
{
    auto* record = Find(skinIdx);
    if (!record)
        return;
    // There is no check for an equal value, so writing the same level again still raises and
    // saves.
    record->_level = level;
    OnSkinLevelChanged.Raise(skinIdx);
    Save();
}

void UserCommanderSkinModel::SetCardCount(int skinIdx, int count)
{
    auto* record = Find(skinIdx);
    if (!record)
        return;
    record->_cardCount = count;
    OnSkinCardCountChanged.Raise(skinIdx);
    Save();
}

void UserCommanderSkinModel::AddLevel(int skinIdx, int amount)
{
    if (IsOwned(skinIdx))
        SetLevel(skinIdx, GetLevel(skinIdx) + amount);
}

void UserCommanderSkinModel::AddCardCount(int skinIdx, int amount)
{
    if (IsOwned(skinIdx))
        SetCardCount(skinIdx, GetCardCount(skinIdx) + amount);
}

int UserCommanderSkinModel::GetEquippedSkinIdx() const
{
    for (const auto& record : _data)
        if (record._isEquipped)
            return record._skinIdx;
    // 0 can mean none because EnsureDefaultOwned refuses indices below 1.
    return 0;
}

bool UserCommanderSkinModel::TryEquip(int skinIdx)
{
    const auto* target = Find(skinIdx);
    if (!target)
        return false;
    // Already worn counts as success, without an event or a save.
    if (target->_isEquipped)
        return true;
    // One pass both sets and clears: with skin 3 worn and 5 requested, 3 turns false and 5 true.
    for (auto& record : _data)
        record._isEquipped = record._skinIdx == skinIdx;
    OnEquippedChanged.Raise(skinIdx);
    Save();
    return true;
}

void UserCommanderSkinModel::EnsureDefaultOwned(int defaultSkinIdx)
{
    if (defaultSkinIdx < 1)
        return;
    // The order matters: obtaining marks the skin new, the next call clears that mark, and
    // equipping needs the skin to be owned. Once it is owned, seen and some skin is worn, calling
    // again changes nothing.
    ObtainSkin(defaultSkinIdx);
    MarkNewAcquiredSeen(defaultSkinIdx);
    if (GetEquippedSkinIdx() == 0)
        TryEquip(defaultSkinIdx);
}

void UserCommanderSkinModel::CollectSkinLevels(std::vector<int>& indices, std::vector<int>& levels) const
{
    // The caller's lists are replaced, not extended, and the same position in both describes the
    // same skin.
    indices.clear();
    levels.clear();
    for (const auto& record : _data) {
        indices.push_back(record._skinIdx);
        levels.push_back(record._level);
    }
}

} // namespace Morvane::Template
