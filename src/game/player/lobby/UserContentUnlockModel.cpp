/*
 * Keeps unlocked content indices in unlock order without repeats and counts stage tries, saving
 * after each change.
 */
#include "game/player/lobby/UserContentUnlockModel.h"

#include <algorithm>

namespace Morvane::Template {

bool UserContentUnlockModel::HasUnlocked(int contentIndex) const
{
    return std::ranges::find(_data._unlockedContentIndexList, contentIndex) != _data._unlockedContentIndexList.end();
}

void UserContentUnlockModel::AddUnlocked(int contentIndex)
{
    // A repeated index ends here, so it causes neither a second event nor a save.
    if (HasUnlocked(contentIndex))
        return;
    _data._unlockedContentIndexList.push_back(contentIndex);
    OnContentUnlocked.Raise(contentIndex);
    Save();
}

void UserContentUnlockModel::IncreaseStageTryCount()
{
    ++_data._stageTryCount;
    Save();
}

} // namespace Morvane::Template
