#pragma once

#include "game/tables/SpecRow.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventBase.h"

#include <vector>

namespace Morvane::Template {

class UserIapPurchaseModel;
struct SpecialEventPassData;

/// Lit while the special event runs and a pass step reached by the season's pass boxes has its free reward, or its
/// premium one with the pass bought this season, unclaimed.
class RedDotData_SpecialEventPass final : public RedDotData_SpecialEventBase {
public:
    FIELDS(RedDotData_SpecialEventPass)

protected:
    void SubscribeMore() override;
    void UnsubscribeMore() override;
    bool IsHit() override;

private:
    void HandlePurchaseCountChanged(const int&) { SetDirtyAndNotify(); }

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<UserIapPurchaseModel> _iapModel;
    std::vector<SpecRow<SpecialEventPassData>> _passBuffer;
};

} // namespace Morvane::Template
