#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserCurrencyModel;

/// Lit while the player holds what a draw of this button costs: the gacha cost table's currency (or the authored one)
/// times the multiplier.
class RedDotData_GachaButton final : public RedDotData_Base {
public:
    FIELDS(RedDotData_GachaButton, _multiplier, _useSpecCurrency, _currencyType)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    ECurrencyType CostCurrencyType();
    void HandleCurrencyChanged(const int& currencyIndex, const int64_t& amount);

    int _multiplier = 1;
    bool _useSpecCurrency = true;
    ECurrencyType _currencyType = ECurrencyType::GachaTicket;
    Engine::Ref<UserCurrencyModel> _userCurrencyModel;
};

} // namespace Morvane::Template
