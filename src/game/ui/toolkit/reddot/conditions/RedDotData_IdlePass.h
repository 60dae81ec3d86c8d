#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class IIdlePassService;

/// Lit while a reached wave of the idle pass has an unclaimed reward on an open track.
class RedDotData_IdlePass final : public RedDotData_Base {
public:
    FIELDS(RedDotData_IdlePass)

    void HandleProgressChanged();
    void HandlePurchaseChanged(const int& productIdx);

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    Engine::Ref<IIdlePassService> _passService;
};

} // namespace Morvane::Template
