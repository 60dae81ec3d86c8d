/*
 * Checks a price against the player's balance on a click and reports the result through an event,
 * leaving the spending to a separate call. `SetCost` stores the price and mirrors it on the
 * currency label; `HandleClick` tests it, and `Purchase` deducts it. All three work from the same
 * stored index and cost, so changing the price between click and purchase changes what is
 * deducted.
 */
#include "game/ui/toolkit/currency/PurchaseButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"

namespace Morvane::Template {

REGISTER_COMPONENT(PurchaseButton);

void PurchaseButton::OnCreate()
{
    auto& services = GlobalServiceLocator::Instance();
    _userDataManager = services.Get<UserDataManager>();
    _purchaseButton = GetNode().GetComponent<Engine::UI::Button>();
    const auto tables = services.Get<ISpecDataService>();
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    // Built here rather than as a plain member because its channels and table are only fetched at
    // creation; the table may be null.
    _shortageNotifier.emplace(hub->GetEvent<PopupEventChannel>(), hub->GetEvent<ToastEventChannel>(),
        tables && tables->Manager() ? tables->GetSpecData<SpecData_CurrencyDef>() : nullptr);
}

void PurchaseButton::OnEnable()
{
    if (_purchaseButton)
        _purchaseButton->Clicked().Subscribe(this, &PurchaseButton::HandleClick);
}

void PurchaseButton::OnDisable()
{
    if (_purchaseButton)
        _purchaseButton->Clicked().Unsubscribe(this, &PurchaseButton::HandleClick);
}

void PurchaseButton::HandleClick()
{
    const auto currency = _userDataManager ? _userDataManager->UserCurrencyModel() : nullptr;
    // A cost of zero or less passes without a currency model; a positive cost with no model counts
    // as short.
    const bool enough = _cost <= 0 || (currency && currency->EnoughCurrency(_currencyIndex, _cost));
    // The type comes from the label, which `SetCost` gives the same index as the price.
    if (!enough && _shortageNotifier && _currencyText)
        _shortageNotifier->Notify(_currencyText->GetCurrencyType());
    // Raised for a short balance too, so listeners must test the flag before spending.
    OnPurchaseable.Raise(enough);
}

void PurchaseButton::Purchase(std::string_view subCategory, std::string_view callerFile)
{
    // Spending is a negative addition: a cost of 300 is passed as -300.
    if (const auto currency = _userDataManager ? _userDataManager->UserCurrencyModel() : nullptr)
        currency->TryAddCurrencyAmount(_currencyIndex, -_cost, subCategory, callerFile);
}

void PurchaseButton::SetCost(int currencyIndex, int cost)
{
    _currencyIndex = currencyIndex;
    _cost = cost;
    if (!_currencyText)
        return;
    // The index goes first because it doesn't redraw by itself; `SetFormattedValue` does, and
    // needs the new currency by then.
    _currencyText->SetCurrencyIndex(currencyIndex);
    _currencyText->SetOnlyCost(true);
    _currencyText->SetFormattedValue(cost);
}

void PurchaseButton::SetFree()
{
    _currencyIndex = 0;
    _cost = 0;
}

} // namespace Morvane::Template
