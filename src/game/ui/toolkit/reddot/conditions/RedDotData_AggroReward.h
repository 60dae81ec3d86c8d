#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserIapPurchaseModel;

/// Lit until the reward of one aggro step is claimed.
class RedDotData_AggroReward final : public RedDotData_Base {
public:
    FIELDS(RedDotData_AggroReward, _aggroIndex)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleAggroRewardChanged() { SetDirtyAndNotify(); }

    int _aggroIndex = 0;
    Engine::Ref<UserIapPurchaseModel> _iapModel;
};

} // namespace Morvane::Template
