#include "game/player/models/UserTutorialModel.h"

namespace Morvane::Template {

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
