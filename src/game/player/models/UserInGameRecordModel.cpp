#include "game/player/models/UserInGameRecordModel.h"

#include "game/core/util/UtilExtensions.h"

#include <algorithm>

namespace Morvane::Template {

void UserInGameRecordModel::AddDetectEnemy(int index)
{
    if (std::ranges::find(_data._detectEnemyList, index) == _data._detectEnemyList.end())
        _data._detectEnemyList.push_back(index);
    OnDetectEnemyChanged.Raise(index);
    Save();
}

void UserInGameRecordModel::SetHighestStage(int stage)
{
    if (stage <= _data._highestStage)
        return;
    _data._highestStage = stage;
    OnHighestStageChanged.Raise(stage);
    Save();
}

void UserInGameRecordModel::AddShowAdsCount()
{
    ++_data._adsData.ShowAdsCount;
    OnShowAdsCountChanged.Raise();
    Save();
}

void UserInGameRecordModel::MarkMatchSettled(int64_t matchStartServerTicks, int64_t savedServerTicks)
{
    _data._settledMatchStartTicks = matchStartServerTicks;
    _data._settledMatchSavedTicks = savedServerTicks;
    Save();
}

void UserInGameRecordModel::PerformDailyResetIfNeeded(const Engine::DateTime& currentTime)
{
    if (!UtilExtensions::IsPast(currentTime, _data._adsData.LastResetDate))
        return;
    _data._adsData.LastResetDate = currentTime;
    _data._adsData.ShowAdsCount = 0;
    OnShowAdsCountChanged.Raise();
    Save();
}

} // namespace Morvane::Template
