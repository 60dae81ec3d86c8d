#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserCurrencyModel;
class UserHeroModel;

/// Lit when a child is lit, or when a base hero can be bought or levelled with what the player holds.
class RedDotData_HeroUpgrade final : public RedDotData_Base {
public:
    FIELDS(RedDotData_HeroUpgrade)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleHeroChanged(const int& heroIndex);
    void HandleCurrencyChanged(const int& currencyIndex, const int64_t& amount);

    Engine::Ref<UserHeroModel> _userHeroModel;
    Engine::Ref<UserCurrencyModel> _userCurrencyModel;
};

} // namespace Morvane::Template
