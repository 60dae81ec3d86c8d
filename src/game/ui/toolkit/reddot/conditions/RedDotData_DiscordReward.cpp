/*
 * Lights a dot until the player's info model reports the Discord reward as claimed. The claim
 * event marks the node dirty, and IsHit then reads the flag from the model rather than from the
 * event.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_DiscordReward.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserInfoModel.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_DiscordReward);

void RedDotData_DiscordReward::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData())
        _userInfoModel = data->UserInfoModel();
    if (_userInfoModel)
        _userInfoModel->OnDiscordRewardClaimedChanged.Subscribe(
            this, &RedDotData_DiscordReward::HandleRewardClaimedChanged);
}

void RedDotData_DiscordReward::UnsubscribeEvents()
{
    if (_userInfoModel)
        _userInfoModel->OnDiscordRewardClaimedChanged.Unsubscribe(
            this, &RedDotData_DiscordReward::HandleRewardClaimedChanged);
    _userInfoModel = {};
}

bool RedDotData_DiscordReward::IsHit()
{
    const auto data = UserData();
    // Falls back to the user data when not subscribed; with no model at all the dot stays dark.
    const auto model = _userInfoModel ? _userInfoModel : (data ? data->UserInfoModel() : nullptr);
    return model && !model->DiscordRewardClaimed();
}

} // namespace Morvane::Template
