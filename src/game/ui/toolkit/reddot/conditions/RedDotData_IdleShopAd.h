#pragma once

#include "engine/base/DateTime.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class IdleShopContext;
class TimeEventChannel;

/// Lit while the idle shop's ad item `_shopIdx` can be claimed again: the clock is valid and a daily or season claim
/// is left, or the item has no limit. A node written on an item that is no ad stops the initialisation that reaches
/// it.
class RedDotData_IdleShopAd final : public RedDotData_Base {
public:
    FIELDS(RedDotData_IdleShopAd, _shopIdx)

    void HandleClaimChanged(const int& shopIdx);
    void HandleHourChanged(const Engine::DateTime& now);

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    int _shopIdx = 0;
    Engine::Owned<IdleShopContext> _context;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
