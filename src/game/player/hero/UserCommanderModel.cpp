/*
 * Carries out the captain edits that need more than one step: a rank gain that also empties the
 * slots, and slot access checked against the stored length.
 */
#include "game/player/hero/UserCommanderModel.h"

namespace Morvane::Template {

void UserCommanderModel::AddUpgradeRank(int amount)
{
    SetUpgradeRank(_data._upgradeRank + amount);
    // Goes through the setter so that listeners hear of each slot. Slots at 3, 1, 2 become 0, 0,
    // 0.
    for (int slot = 0; slot < UserCommanderData::UpgradeSlotCount; ++slot)
        SetUpgradeSlotLevel(slot, 0);
}

void UserCommanderModel::SetUpgradeSlotLevel(int slot, int level)
{
    // A stored document may carry fewer slots; a negative slot is no slot either.
    if (slot < 0 || static_cast<size_t>(slot) >= _data._upgradeSlotLevel.size())
        return;
    _data._upgradeSlotLevel[static_cast<size_t>(slot)] = level;
    OnUpgradeSlotChanged.Raise(slot);
    Save();
}

int UserCommanderModel::GetUpgradeSlotLevel(int slot) const
{
    if (slot < 0 || static_cast<size_t>(slot) >= _data._upgradeSlotLevel.size())
        return 0;
    return _data._upgradeSlotLevel[static_cast<size_t>(slot)];
}

void UserCommanderModel::RaiseAll()
{
    // ResetData replaces the fields without their setters, so listeners depend on these calls.
    OnCommanderLevelChanged.Raise(_data._commanderLevel);
    OnCommanderExpChanged.Raise(_data._commanderExp);
    OnUpgradeRankChanged.Raise(_data._upgradeRank);
}

} // namespace Morvane::Template
