/*
 * Records claimed steps; a step enters the list once, and only that first claim raises `OnChanged`
 * and saves.
 */
#include "game/player/event/UserTripleSevenEventModel.h"

#include "game/player/event/EventClaimCounters.h"

namespace Morvane::Template {

namespace Claims = EventClaimCounters;

bool UserTripleSevenEventModel::IsStepClaimed(int step) const
{
    return Claims::Contains(_data._claimedStepList, step);
}

void UserTripleSevenEventModel::SetStepClaimed(int step)
{
    if (IsStepClaimed(step))
        return;
    _data._claimedStepList.push_back(step);
    OnChanged.Raise();
    Save();
}

} // namespace Morvane::Template
