/*
 * Declares a node without authored fields of its own, driven by a single claim flag.
 */
#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserInfoModel;

/// Lit until the community reward is claimed.
class RedDotData_DiscordReward final : public RedDotData_Base {
public:
    FIELDS(RedDotData_DiscordReward)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    // The event's value is ignored, because IsHit reads the flag again from the model.
    void HandleRewardClaimedChanged(const bool&) { SetDirtyAndNotify(); }

    Engine::Ref<UserInfoModel> _userInfoModel;
};

} // namespace Morvane::Template
