#include "game/player/models/UserTutorialModel.h"

#include "game/core/util/PreferenceUtil.h"

namespace Morvane::Template {

bool UserTutorialModel::IsSkipped()
{
    return Util::PreferenceUtil::LoadInt(SkipPreferenceKey, 0) == 1;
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
