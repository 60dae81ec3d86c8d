/*
 * Lights the node while its ad item in the idle shop can be claimed. Subscribing builds a private
 * shop context from the tables, user data and services, checks that the item is an ad, and listens
 * for claims and hour changes. IsHit works through that context, so the node is dark until a
 * subscription succeeds.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_IdleShopAd.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IdleShopContext.h"
#include "game/services/IRewardService.h"
#include "game/store/IPurchaseService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleShop.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_IdleShopAd);

namespace {

/// The node's name in the graph, for the message that names the misplaced node.
std::string NameOf(const RedDotData_Base* node)
{
    // Searches the graph's names for the one that resolves to this very node, and falls back to
    // the class name when none does.
    for (const std::string& name : RedDotGraph::Names())
        if (RedDotGraph::Find(name).TryGet() == node)
            return name;
    return "RedDotData_IdleShopAd";
}

} // namespace

void RedDotData_IdleShopAd::SubscribeEvents()
{
    UnsubscribeEvents();
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    const auto tables = specManager();
    const auto data = UserData();
    // Without tables, user data or clock no context is built, and IsHit then returns false.
    if (!tables || !data || !_timeEventChannel)
        return;
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    _context = Engine::New<IdleShopContext>(tables->GetSpecData<SpecData_IdleShop>(),
        tables->GetSpecData<SpecData_ProductIAP>(), data, locator.Get<IPurchaseService>(),
        locator.Get<IRewardService>(), _timeEventChannel);
    // The check comes before both subscriptions, so the throw leaves no handler of this node
    // attached by this call.
    if (!_context->IsAd(_shopIdx))
        throw std::logic_error(fmt::format("광고 상품이 아님 - shopIdx:{} ({})", _shopIdx, NameOf(this)));
    _context->OnClaimChanged().Subscribe(this, &RedDotData_IdleShopAd::HandleClaimChanged);
    _timeEventChannel->OnHourChanged.Subscribe(this, &RedDotData_IdleShopAd::HandleHourChanged);
}

void RedDotData_IdleShopAd::UnsubscribeEvents()
{
    // The claim event is reached through the context, so the handler has to be removed before the
    // context is reset.
    if (_context)
        _context->OnClaimChanged().Unsubscribe(this, &RedDotData_IdleShopAd::HandleClaimChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnHourChanged.Unsubscribe(this, &RedDotData_IdleShopAd::HandleHourChanged);
    _context.Reset();
}

void RedDotData_IdleShopAd::HandleClaimChanged(const int& shopIdx)
{
    if (shopIdx == _shopIdx)
        SetDirtyAndNotify();
}

void RedDotData_IdleShopAd::HandleHourChanged(const Engine::DateTime&)
{
    // A new day or season can free a claim without a claim event, so the hour change asks again.
    SetDirtyAndNotify();
}

bool RedDotData_IdleShopAd::IsHit()
{
    Engine::DateTime now;
    // The time itself is not used; the call serves to tell whether the clock is valid.
    return _context && _timeEventChannel && _timeEventChannel->TryGetNow(now) && _context->CanPurchase(_shopIdx);
}

} // namespace Morvane::Template
