#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

class UserCurrencyModel;
class UserIapPurchaseModel;
class UserMagicPassModel;

/// Lit while a magic pass step reached by the pass points has its free reward, or with the pass bought its premium
/// one, unclaimed.
class RedDotData_MagicPass final : public RedDotData_Base {
public:
    FIELDS(RedDotData_MagicPass, _magicPassProductId)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandlePassChanged() { SetDirtyAndNotify(); }
    void HandleCurrencyChanged(const int& index, const int64_t&);
    void HandlePurchaseCountChanged(const int& productIdx);

    std::string _magicPassProductId = "mrv_pass_magic";
    Engine::Ref<UserMagicPassModel> _passModel;
    Engine::Ref<UserCurrencyModel> _currencyModel;
    Engine::Ref<UserIapPurchaseModel> _iapModel;
    int _pointCurrencyIdx = -1;
    int _productIdx = -1;
};

} // namespace Morvane::Template
