#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class ServerInfo;
class UserInfoModel;

/// Lit while the account is linked to no platform account, or while a child node is lit.
class RedDotData_AccountLink final : public RedDotData_Base {
public:
    FIELDS(RedDotData_AccountLink)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleChangedPlatformLink() { SetDirtyAndNotify(); }

    Engine::Ref<ServerInfo> _serverInfo;
};

/// Lit once the account is linked to a platform account, until the link reward is claimed.
class RedDotData_AccountLinkReward final : public RedDotData_Base {
public:
    FIELDS(RedDotData_AccountLinkReward)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleChangedPlatformLink() { SetDirtyAndNotify(); }
    void HandleRewardClaimedChanged(const bool&) { SetDirtyAndNotify(); }

    Engine::Ref<ServerInfo> _serverInfo;
    Engine::Ref<UserInfoModel> _userInfoModel;
};

} // namespace Morvane::Template
