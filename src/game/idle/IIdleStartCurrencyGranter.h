#pragma once

namespace Morvane::Template {

/// Gives the season's starting idle coins and gems, once a season, when the player enters idle mode.
class IIdleStartCurrencyGranter {
public:
    /// True when it granted now; false when this season's grant was made already.
    virtual bool GrantIfNeeded() = 0;

protected:
    ~IIdleStartCurrencyGranter() = default;
};

} // namespace Morvane::Template
