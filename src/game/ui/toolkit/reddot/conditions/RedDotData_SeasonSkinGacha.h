#pragma once

#include "game/ui/toolkit/reddot/conditions/SeasonSkinRedDotBase.h"

#include <cstdint>

namespace Morvane::Template {

class UserCurrencyModel;

/// Lit while the season-skin event runs and the player holds the tickets for `_drawCount` draws.
class RedDotData_SeasonSkinGacha final : public SeasonSkinRedDotBase {
public:
    FIELDS(RedDotData_SeasonSkinGacha, _drawCount)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleCurrencyChanged(const int& currencyIdx, const int64_t& amount);

    int _drawCount = 1;
    Engine::Ref<UserCurrencyModel> _userCurrencyModel;
};

} // namespace Morvane::Template
