/*
 * Sets up the sections of the shop page and keeps them in step with the daily reset. The reset
 * runs first and the sections are built after it, so they read the purchase data of the new day.
 * The page remembers the reset date its sections were built for; opening it again rebuilds them
 * only when that date has moved on. A date change while the page is enabled rebuilds them at once.
 */
#include "game/ui/lobby/shop/UI_LobbyPage_Shop.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/ui/lobby/shop/UI_LobbyDailyShopPanel.h"
#include "game/ui/lobby/shop/UI_LobbyGemShopPanel.h"
#include "game/ui/lobby/shop/UI_LobbyShopPackagePanel.h"
#include "game/ui/lobby/shop/UI_LobbyShopPanel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyPage_Shop);

void UI_LobbyPage_Shop::TakeServices()
{
    // Each reference is looked up only while it is null, so a service that was not ready is asked
    // for again on the next call.
    if (!_userDataManager)
        _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (!_timeEventChannel)
        _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
}

void UI_LobbyPage_Shop::Initialize()
{
    TakeServices();
    // Records the reset date these sections are built for; Setup compares against it.
    if (_userDataManager)
        _appliedResetDate = _userDataManager->UserShopPurchaseModel()->LastResetDate();
    if (_dailyShop)
        _dailyShop->Setup();
    for (const Engine::Ref<UI_LobbyShopPanel>& section : { _goldShop, _heroStoneShop })
        if (section)
            section->Setup();
    if (_gemShop) {
        _gemShop->EnsureSpecLoaded();
        _gemShop->InitializeSlot();
    }
    // Not awaited: the package panel loads its prefabs in its own time while the sections below
    // are set up.
    if (_packageShop)
        _packageShop->SetupAsync().Forget();
    for (const Engine::Ref<UI_LobbyShopPanel>& section : { _abilityShop, _abilityUpgradeShop })
        if (section)
            section->Setup();
}

void UI_LobbyPage_Shop::Setup()
{
    TakeServices();
    Engine::DateTime now;
    // Without a known current time no reset is attempted, and the stored reset date decides alone.
    if (_userDataManager && _timeEventChannel && _timeEventChannel->TryGetNow(now))
        _userDataManager->UserShopPurchaseModel()->PerformDailyResetIfNeeded(now);
    // Built for the reset of day 4, a page opened after the reset of day 5 is rebuilt; opened
    // again on day 5, it goes straight on to the refresh button.
    if (_userDataManager && _appliedResetDate != _userDataManager->UserShopPurchaseModel()->LastResetDate())
        Initialize();
    if (_dailyShop)
        _dailyShop->UpdateRefreshButtonState();
}

void UI_LobbyPage_Shop::OnEnable()
{
    TakeServices();
    if (_timeEventChannel)
        _timeEventChannel->OnDateChanged.Subscribe(this, &UI_LobbyPage_Shop::HandleDateChanged);
}

void UI_LobbyPage_Shop::OnDisable()
{
    if (_timeEventChannel)
        _timeEventChannel->OnDateChanged.Unsubscribe(this, &UI_LobbyPage_Shop::HandleDateChanged);
}

// The reset comes before Initialize, so that the new date is the one recorded and the next Setup
// does not rebuild the same day again.
void UI_LobbyPage_Shop::HandleDateChanged(const Engine::DateTime& time)
{
    if (_userDataManager)
        _userDataManager->UserShopPurchaseModel()->PerformDailyResetIfNeeded(time);
    Initialize();
}

} // namespace Morvane::Template
