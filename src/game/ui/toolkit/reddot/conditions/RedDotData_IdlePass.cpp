/*
 * Lights the node while the idle pass service reports something claimable. Progress and purchase
 * events mark it dirty; the cached service exists for those subscriptions, while IsHit makes its
 * own lookup.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_IdlePass.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IIdlePassService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_IdlePass);

void RedDotData_IdlePass::SubscribeEvents()
{
    UnsubscribeEvents();
    _passService = GlobalServiceLocator::Instance().Get<IIdlePassService>();
    // Without the service no events are attached, and a later registration is not picked up for
    // them until SubscribeEvents runs again.
    if (!_passService)
        return;
    _passService->OnProgressChanged().Subscribe(this, &RedDotData_IdlePass::HandleProgressChanged);
    _passService->OnPurchaseChanged().Subscribe(this, &RedDotData_IdlePass::HandlePurchaseChanged);
}

void RedDotData_IdlePass::UnsubscribeEvents()
{
    if (_passService) {
        _passService->OnProgressChanged().Unsubscribe(this, &RedDotData_IdlePass::HandleProgressChanged);
        _passService->OnPurchaseChanged().Unsubscribe(this, &RedDotData_IdlePass::HandlePurchaseChanged);
    }
    // Cleared after the handlers are removed, so a second call finds nothing to undo.
    _passService = {};
}

void RedDotData_IdlePass::HandleProgressChanged()
{
    SetDirtyAndNotify();
}

void RedDotData_IdlePass::HandlePurchaseChanged(const int&)
{
    // The product index is ignored: a purchase of whatever product leads to a new check.
    SetDirtyAndNotify();
}

bool RedDotData_IdlePass::IsHit()
{
    // Looked up at every evaluation: the node may be asked before the idle services are registered.
    const Engine::Ref<IIdlePassService> pass = GlobalServiceLocator::Instance().Get<IIdlePassService>();
    return pass && pass->HasClaimable();
}

} // namespace Morvane::Template
