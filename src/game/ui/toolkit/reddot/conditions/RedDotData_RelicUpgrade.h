#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserCurrencyModel;
class UserRelicModel;

/// Lit when a relic is new, or when one can be raised: a group leader below its members' lowest level with the gold,
/// any other relic with the cards and the gold of its level.
class RedDotData_RelicUpgrade final : public RedDotData_Base {
public:
    FIELDS(RedDotData_RelicUpgrade)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleRelicChanged(const int& relicIdx);
    void HandleCurrencyChanged(const int& currencyIndex, const int64_t& amount);

    Engine::Ref<UserRelicModel> _relicModel;
    Engine::Ref<UserCurrencyModel> _currencyModel;
    int _goldIndex = -1;
};

} // namespace Morvane::Template
