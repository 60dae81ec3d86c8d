#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserCurrencyModel;

/// Lit while the player holds the relic tickets one draw costs.
class RedDotData_RelicGachaTicket final : public RedDotData_Base {
public:
    FIELDS(RedDotData_RelicGachaTicket, _ticketCost)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleCurrencyChanged(const int& currencyIndex, const int64_t& amount);

    int _ticketCost = 1;
    Engine::Ref<UserCurrencyModel> _currencyModel;
    int _ticketIndex = -1;
};

} // namespace Morvane::Template
