#pragma once

#include "game/core/patterns/Callback.h"
#include "game/core/patterns/InstalledService.h"
#include "game/store/Decimal.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morvane::Template {

/// The social network's suite, as far as purchases go: it starts, marks the app active and logs purchases. Each
/// platform puts its own behind it; without one nothing is logged there.
class ISocialNetworkSdk : public InstalledService<ISocialNetworkSdk> {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    virtual bool IsInitialized() const = 0;
    /// Starts the suite; `onInitialized` runs once it is ready.
    virtual void Initialize(Callback<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogPurchase(const Decimal& amount, std::string_view currency, const Parameters& parameters) = 0;
    /// Stops the suite from logging purchases by itself when scenes load.
    virtual void RemoveSceneLoadHook() = 0;

protected:
    ~ISocialNetworkSdk() = default;
};

/// Takes the social network suite's own purchase logging off the scene loads, so that only the purchases the
/// backend validated reach it.
class FacebookCodelessIapHookDetacher final {
public:
    void Detach() const;
};

} // namespace Morvane::Template
