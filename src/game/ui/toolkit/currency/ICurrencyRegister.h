#pragma once

#include "engine/base/Event.h"

namespace Morvane::Template {

/// A display that says which currency index it shows, so that flying reward icons know where to land.
class ICurrencyRegister {
public:
    /// Raised with the currency index whenever the shown currency is set.
    virtual Engine::Event<int>& OnRegisterEvent() = 0;

protected:
    ~ICurrencyRegister() = default;
};

} // namespace Morvane::Template
