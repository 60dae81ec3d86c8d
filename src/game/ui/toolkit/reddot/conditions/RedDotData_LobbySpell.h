#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserCurrencyModel;
class UserSpellModel;

/// Lit when an owned spell can be levelled with the gold and cards held, or when a child is lit.
class RedDotData_LobbySpell final : public RedDotData_Base {
public:
    FIELDS(RedDotData_LobbySpell)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleSpellChanged(const int& spellIndex);
    void HandleCurrencyChanged(const int& currencyIndex, const int64_t& amount);

    Engine::Ref<UserSpellModel> _userSpellModel;
    Engine::Ref<UserCurrencyModel> _userCurrencyModel;
};

} // namespace Morvane::Template
