#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <cstdint>

namespace Morvane::Template {

class ISpecialEventService;
class UserCurrencyModel;

/// What the special event's badges share: the service, found through the global locator and looked up again when
/// not held, and the event pair (any change of progress or claims, and the event starting or ending), each of which
/// re-evaluates the node; a rule about a price also hears every change of a currency. A node without the service
/// subscribes nothing and is unlit.
class RedDotData_SpecialEventBase : public RedDotData_Base {
public:
    FIELDS(RedDotData_SpecialEventBase)

protected:
    void SubscribeEvents() final;
    void UnsubscribeEvents() final;
    /// Further events of the rule, subscribed after the pair.
    virtual void SubscribeMore() { }
    virtual void UnsubscribeMore() { }
    /// Whether the rule depends on the player's balances.
    virtual bool ListensToCurrencies() const { return false; }

    /// The service while its season runs (re-applied when the clock has left it); none otherwise.
    Engine::Ref<ISpecialEventService> ActiveService();
    /// Whether the player holds `amount` of the currency; false for an index below 1.
    bool Holds(int currencyIdx, int64_t amount);
    void HandleChanged() { SetDirtyAndNotify(); }
    void HandleCurrencyChanged(const int&, const int64_t&) { SetDirtyAndNotify(); }

    Engine::Ref<ISpecialEventService> _eventService;
    Engine::Ref<UserCurrencyModel> _currencyModel;
};

} // namespace Morvane::Template
