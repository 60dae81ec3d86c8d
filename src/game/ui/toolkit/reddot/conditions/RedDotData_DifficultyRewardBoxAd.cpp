/*
 * Lights a dot while rewarded ads are left for today, comparing the setting's daily limit with the
 * model's count of ads watched. The model is fetched on subscribing and released on unsubscribing,
 * and its daily event triggers a new check.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_DifficultyRewardBoxAd.h"

#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxSetting.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_DifficultyRewardBoxAd);

// The setting is made by the node itself, so the limit is the one a newly made
// DifficultyRewardBoxSetting holds.
RedDotData_DifficultyRewardBoxAd::RedDotData_DifficultyRewardBoxAd()
    : _defaultSetting(Engine::New<DifficultyRewardBoxSetting>())
    , _setting(_defaultSetting)
{
}

void RedDotData_DifficultyRewardBoxAd::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData())
        _lobbyRewardModel = data->UserLobbyRewardModel();
    if (_lobbyRewardModel)
        _lobbyRewardModel->OnDifficultyBoxDailyChanged.Subscribe(
            this, &RedDotData_DifficultyRewardBoxAd::HandleDailyChanged);
}

void RedDotData_DifficultyRewardBoxAd::UnsubscribeEvents()
{
    if (_lobbyRewardModel)
        _lobbyRewardModel->OnDifficultyBoxDailyChanged.Unsubscribe(
            this, &RedDotData_DifficultyRewardBoxAd::HandleDailyChanged);
    _lobbyRewardModel = {};
}

bool RedDotData_DifficultyRewardBoxAd::IsHit()
{
    // With a limit of 3, two watched ads leave 1 and the dot is lit; a third leaves 0 and it goes
    // dark. Without a model it is dark as well.
    return _setting && _lobbyRewardModel
        && _setting->DailyAdRewardLimit() - _lobbyRewardModel->DifficultyBoxAdWatchedToday() > 0;
}

} // namespace Morvane::Template
