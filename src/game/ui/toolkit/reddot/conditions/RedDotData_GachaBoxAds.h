#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserShopPurchaseModel;

/// Lit while the gacha box's rewarded ad can still be watched today.
class RedDotData_GachaBoxAds final : public RedDotData_Base {
public:
    FIELDS(RedDotData_GachaBoxAds, _dailyWatchLimit)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleWatchCountChanged() { SetDirtyAndNotify(); }

    int _dailyWatchLimit = 3;
    Engine::Ref<UserShopPurchaseModel> _purchaseModel;
};

} // namespace Morvane::Template
