/*
 * Stores trait slots as a flat list keyed by hero and slot together. Const readers search it and
 * return copies or counts, while writers go through `Slot`, which appends a missing record without
 * saving and leaves that to the caller. Trait, level and lock changes raise an event before the
 * save; the bonus counter changes silently. Loaded records are repaired in `OnDataLoaded` before
 * the other methods rely on them.
 */
#include "game/player/spell/UserTraitModel.h"

#include <algorithm>

namespace Morvane::Template {

const UserTraitData* UserTraitModel::Find(int heroIdx, int slotIndex) const
{
    const auto found = std::ranges::find_if(
        _data, [&](const auto& record) { return record._heroIdx == heroIdx && record._slotIndex == slotIndex; });
    return found == _data.end() ? nullptr : &*found;
}

UserTraitData& UserTraitModel::Slot(int heroIdx, int slotIndex)
{
    const auto found = std::ranges::find_if(
        _data, [&](const auto& record) { return record._heroIdx == heroIdx && record._slotIndex == slotIndex; });
    if (found != _data.end())
        return *found;
    // The level is given explicitly because the struct's own default is 0, below the lowest slot
    // level.
    return _data.emplace_back(UserTraitData { ._heroIdx = heroIdx, ._slotIndex = slotIndex, ._slotLevel = 1 });
}

std::optional<UserTraitData> UserTraitModel::GetSlot(int heroIdx, int slotIndex) const
{
    const auto* record = Find(heroIdx, slotIndex);
    return record ? std::optional(*record) : std::nullopt;
}

std::vector<UserTraitData> UserTraitModel::GetSlots(int heroIdx) const
{
    std::vector<UserTraitData> slots;
    for (const auto& record : _data)
        if (record._heroIdx == heroIdx)
            slots.push_back(record);
    return slots;
}

int UserTraitModel::GetLockedCount(int heroIdx) const
{
    return static_cast<int>(std::ranges::count_if(
        _data, [heroIdx](const auto& record) { return record._heroIdx == heroIdx && record._isLocked; }));
}

void UserTraitModel::SetTrait(int heroIdx, int slotIndex, int traitIdx)
{
    // Only the trait changes; level, lock and bonus count stay. The reference must not be used
    // after the event, whose handlers may append a slot.
    auto& slot = Slot(heroIdx, slotIndex);
    slot._traitIdx = traitIdx;
    // `CollectTraits` goes by this flag, not by the index.
    slot._hasTrait = true;
    OnTraitChanged.Raise(heroIdx, slotIndex);
    Save();
}

void UserTraitModel::SetSlotLevel(int heroIdx, int slotIndex, int level)
{
    Slot(heroIdx, slotIndex)._slotLevel = level;
    OnSlotLevelChanged.Raise(heroIdx, slotIndex);
    Save();
}

void UserTraitModel::SetLocked(int heroIdx, int slotIndex, bool locked)
{
    Slot(heroIdx, slotIndex)._isLocked = locked;
    OnSlotLockChanged.Raise(heroIdx, slotIndex);
    Save();
}

void UserTraitModel::AddBonusCount(int heroIdx, int slotIndex)
{
    ++Slot(heroIdx, slotIndex)._bonusCount;
    Save();
}

void UserTraitModel::ResetBonusCount(int heroIdx, int slotIndex)
{
    Slot(heroIdx, slotIndex)._bonusCount = 0;
    Save();
}

void UserTraitModel::CollectTraits(std::vector<int>& heroIndices, std::vector<int>& slotIndices,
    std::vector<int>& traitIndices, std::vector<int>& slotLevels) const
{
    heroIndices.clear();
    slotIndices.clear();
    traitIndices.clear();
    slotLevels.clear();
    // One push to each list per record keeps position i the same slot in all four.
    for (const auto& record : _data)
        if (record._hasTrait) {
            heroIndices.push_back(record._heroIdx);
            slotIndices.push_back(record._slotIndex);
            traitIndices.push_back(record._traitIdx);
            slotLevels.push_back(record._slotLevel);
        }
}

void UserTraitModel::ResetAll()
{
    // Drops whole records, so levels, locks and bonus counts go with the traits.
    _data.clear();
    OnTraitChanged.Raise(-1, -1);
    Save();
}

void UserTraitModel::OnDataLoaded()
{
    // Changes memory only; the repaired values reach the save with the next `Save`. A record with
    // trait 12, no flag and level 0 becomes flagged at level 1, while one with trait 0 keeps its
    // flag as loaded.
    for (auto& record : _data) {
        if (record._traitIdx != 0 && !record._hasTrait)
            record._hasTrait = true;
        if (record._slotLevel < 1)
            record._slotLevel = 1;
    }
}

} // namespace Morvane::Template
