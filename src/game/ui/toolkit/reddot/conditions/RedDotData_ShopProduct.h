#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserShopPurchaseModel;

/// Lit while a daily deal can still be bought today.
class RedDotData_ShopProduct final : public RedDotData_Base {
public:
    FIELDS(RedDotData_ShopProduct, _productIndex)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleShopPurchaseChanged(const int& productIndex);

    int _productIndex = 0;
    Engine::Ref<UserShopPurchaseModel> _userShopPurchaseModel;
};

} // namespace Morvane::Template
