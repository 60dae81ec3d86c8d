/*
 * Feeds two red dots from the account's platform link: one asks the player to link, the other to
 * collect the reward for having done so. Subscribing stores the objects whose events are used, and
 * each event marks the node dirty so that IsHit is asked again. Unsubscribing goes through those
 * stored references and then clears them.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_AccountLink.h"

#include "game/backend/account/ServerInfo.h"
#include "game/backend/account/ServerMy.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInfoModel.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

// The class name itself becomes the "type" string in the graph file, so renaming the class breaks
// content that uses the old name.
REGISTER_RED_DOT(RedDotData_AccountLink);
REGISTER_RED_DOT(RedDotData_AccountLinkReward);

void RedDotData_AccountLink::SubscribeEvents()
{
    // Drops any earlier subscription first, so that subscribing twice does not leave a handler
    // attached twice.
    UnsubscribeEvents();
    _serverInfo = ServerMy::Info();
    _serverInfo->OnChangedPlatformLink.Subscribe(this, &RedDotData_AccountLink::HandleChangedPlatformLink);
}

void RedDotData_AccountLink::UnsubscribeEvents()
{
    if (_serverInfo)
        _serverInfo->OnChangedPlatformLink.Unsubscribe(this, &RedDotData_AccountLink::HandleChangedPlatformLink);
    _serverInfo = {};
}

bool RedDotData_AccountLink::IsHit()
{
    // The child nodes are consulted only when the account is already linked.
    return !ServerMy::Info().HasPlatformLink() || CheckLinkedNotice();
}

void RedDotData_AccountLinkReward::SubscribeEvents()
{
    UnsubscribeEvents();
    _serverInfo = ServerMy::Info();
    _serverInfo->OnChangedPlatformLink.Subscribe(this, &RedDotData_AccountLinkReward::HandleChangedPlatformLink);
    if (const auto data = UserData())
        _userInfoModel = data->UserInfoModel();
    if (_userInfoModel)
        _userInfoModel->OnAccountLinkRewardClaimedChanged.Subscribe(
            this, &RedDotData_AccountLinkReward::HandleRewardClaimedChanged);
}

void RedDotData_AccountLinkReward::UnsubscribeEvents()
{
    if (_serverInfo)
        _serverInfo->OnChangedPlatformLink.Unsubscribe(this, &RedDotData_AccountLinkReward::HandleChangedPlatformLink);
    if (_userInfoModel)
        _userInfoModel->OnAccountLinkRewardClaimedChanged.Unsubscribe(
            this, &RedDotData_AccountLinkReward::HandleRewardClaimedChanged);
    // Cleared only after unsubscribing, which needs the very objects that were subscribed to.
    _serverInfo = {};
    _userInfoModel = {};
}

bool RedDotData_AccountLinkReward::IsHit()
{
    const auto data = UserData();
    // Uses the subscribed model if there is one, else asks the user data directly, so the answer
    // does not depend on being subscribed. With neither, the dot stays dark.
    const auto model = _userInfoModel ? _userInfoModel : (data ? data->UserInfoModel() : nullptr);
    return model && ServerMy::Info().HasPlatformLink() && !model->AccountLinkRewardClaimed();
}

} // namespace Morvane::Template
