/*
 * Declares the currency node: `_currencyType` comes from content, while the model and index are
 * filled in on subscribing.
 */
#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserCurrencyModel;

/// Lit while the player holds any of the authored currency.
class RedDotData_CurrencyOwned final : public RedDotData_Base {
public:
    FIELDS(RedDotData_CurrencyOwned, _currencyType)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleCurrencyChanged(const int& currencyIndex, const int64_t& amount);

    ECurrencyType _currencyType = ECurrencyType::None;
    Engine::Ref<UserCurrencyModel> _currencyModel;
    // Stays -1 until SubscribeEvents resolves `_currencyType`; used only to filter change events.
    int _currencyIndex = -1;
};

} // namespace Morvane::Template
