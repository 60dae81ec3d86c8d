#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"
#include "game/ui/toolkit/currency/CurrencyShortageNotifier.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

#include <optional>
#include <string_view>

namespace Morvane::Template {

class UserDataManager;

/// A button with a currency cost. A click checks the balance, shows where to get more when it is short, and raises
/// `OnPurchaseable`; the screen then spends with `Purchase`. Nothing is spent by the click itself.
class PurchaseButton final : public Engine::Component {
public:
    FIELDS(PurchaseButton, _currencyText)

    Engine::Event<bool> OnPurchaseable;

    void SetCost(int currencyIndex, int cost);
    /// Costs nothing: a click always reports enough.
    void SetFree();
    void Purchase(std::string_view subCategory, std::string_view callerFile);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();

    Engine::Ref<UI_CurrencyText> _currencyText;
    std::optional<CurrencyShortageNotifier> _shortageNotifier;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<Engine::UI::Button> _purchaseButton;
    int _currencyIndex = 0;
    int _cost = 0;
};

} // namespace Morvane::Template
