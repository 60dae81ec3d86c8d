#pragma once

#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventBase.h"

namespace Morvane::Template {

/// Lit while the special event runs, no minigame game is in play and the player can pay for a start: a boosted one
/// (`_boostMultiplier` times the cost, when 2 or more) with `_isBoost`, else a normal one.
class RedDotData_SpecialEventMinigame final : public RedDotData_SpecialEventBase {
public:
    FIELDS(RedDotData_SpecialEventMinigame, _isBoost, _boostMultiplier)

protected:
    bool ListensToCurrencies() const override { return true; }
    bool IsHit() override;

private:
    bool _isBoost = false;
    int _boostMultiplier = 10;
};

} // namespace Morvane::Template
