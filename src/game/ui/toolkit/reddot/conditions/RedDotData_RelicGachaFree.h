#pragma once

#include "engine/base/DateTime.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class TimeEventChannel;
class UserShopPurchaseModel;

/// Lit while the free relic draw is ready: no ad was watched for it yet, or its cooldown has passed.
class RedDotData_RelicGachaFree final : public RedDotData_Base {
public:
    FIELDS(RedDotData_RelicGachaFree, _adsCooldownHours)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    bool Compute();
    void HandleWatchTimeChanged(const Engine::DateTime& watchTime);
    void HandleSecondChanged(const Engine::DateTime& now);

    int _adsCooldownHours = 12;
    Engine::Ref<UserShopPurchaseModel> _purchaseModel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
