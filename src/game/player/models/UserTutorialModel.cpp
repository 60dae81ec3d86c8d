/*
 * Moves the tutorial state only forward, raising and saving on real progress, and reads the skip
 * option from the device.
 */
#include "game/player/models/UserTutorialModel.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"

namespace Morvane::Template {

bool UserTutorialModel::IsSkipped()
{
    // HasCurrent must come first, as it keeps Current() from being called without a folder.
    return Engine::DataFolder::HasCurrent()
        && Engine::DataFolder::Current().Preferences().GetInt(SkipPreferenceKey, 0) == 1;
}

void UserTutorialModel::SetTutorialIndex(int index)
{
    if (index <= _data.TutorialIndex)
        return;
    _data.TutorialIndex = index;
    OnTutorialIndexChanged.Raise(index);
    Save();
}

void UserTutorialModel::SetTutorialClear()
{
    if (_data.IsTutorialClear)
        return;
    _data.IsTutorialClear = true;
    OnTutorialCleared.Raise();
    Save();
}

} // namespace Morvane::Template
