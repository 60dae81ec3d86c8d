#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserIapPurchaseModel;

/// Lit for a player who has bought something, until the first-purchase package is bought.
class RedDotData_FirstPurchase final : public RedDotData_Base {
public:
    FIELDS(RedDotData_FirstPurchase)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandlePurchaseCountChanged(const int&) { SetDirtyAndNotify(); }
    /// The product of the first package of type FirstPurchase; −1 without one.
    int FindFirstPurchaseProduct();

    Engine::Ref<UserIapPurchaseModel> _iapModel;
    int _firstPurchaseProductIdx = -1;
};

} // namespace Morvane::Template
