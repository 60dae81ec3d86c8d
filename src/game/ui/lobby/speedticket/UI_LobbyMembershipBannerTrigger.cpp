/*
 * Offers the membership banner by chance when the player is back from a match that ran on a speed
 * ticket. The decision is taken at creation, from the ticket state of that moment; only then does
 * the trigger wait for the scene to finish loading. It reacts to that event once, lets a frame
 * pass and requests the popup if the tutorial is over, no VVIP membership is active, no other
 * popup is open and the roll succeeds.
 */
#include "game/ui/lobby/speedticket/UI_LobbyMembershipBannerTrigger.h"

#include "engine/base/Random.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/services/IMembershipService.h"
#include "game/ui/toolkit/EPopupType.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyMembershipBannerTrigger);

void UI_LobbyMembershipBannerTrigger::OnCreate()
{
    auto& services = GlobalServiceLocator::Instance();
    _userDataManager = services.Get<UserDataManager>();
    _membershipService = services.Get<IMembershipService>();
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
    const auto info = _userDataManager ? _userDataManager->UserInfoModel() : nullptr;
    // A used ticket: the match ran on it.
    _wasSpeedTicketMatchActive = info && info->IsSpeedTicketMatchActive() && !info->CanConsumeSpeedTicket();
    // Without a used ticket nothing is subscribed, and the trigger stays idle for its whole life.
    if (!_wasSpeedTicketMatchActive || !_sceneEventChannel)
        return;
    _sceneEventChannel->OnCompleteLoadScene.Subscribe(this, &UI_LobbyMembershipBannerTrigger::HandleCompleteLoadScene);
    // True exactly while the subscription stands, so OnDestroy knows whether there is one to
    // remove.
    _pending = true;
}

void UI_LobbyMembershipBannerTrigger::OnDestroy()
{
    if (_pending && _sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(
            this, &UI_LobbyMembershipBannerTrigger::HandleCompleteLoadScene);
    _pending = false;
}

void UI_LobbyMembershipBannerTrigger::HandleCompleteLoadScene()
{
    // Unsubscribes at the first event, so a later scene load does not roll for the banner again.
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(
            this, &UI_LobbyMembershipBannerTrigger::HandleCompleteLoadScene);
    _pending = false;
    TryShowBannerAsync().Forget();
}

Engine::Task<> UI_LobbyMembershipBannerTrigger::TryShowBannerAsync()
{
    // Gives popups requested on scene load a frame to open, so that the check below can see them.
    // The wait is tied to the destroy token; if the trigger is destroyed meanwhile, it yields
    // false and the members are not touched.
    if (!co_await Engine::NextFrame(DestroyToken()).SuppressCancellation())
        co_return;
    const auto tutorial = _userDataManager ? _userDataManager->UserTutorialModel() : nullptr;
    // A missing tutorial model counts as not finished, so no banner is shown.
    if (!tutorial || !tutorial->IsClearOrSkipped() || !_popupEventChannel)
        co_return;
    // A missing membership service, by contrast, does not hold the banner back.
    if (_membershipService && _membershipService->IsVvipActive())
        co_return;
    if (_popupEventChannel->HasActivePopup())
        co_return;
    // Uniform in [0, 1): a chance of 1 always shows.
    const double roll = Engine::Random::Shared().NextUInt32() / 4294967296.0;
    // The divisor is 2 to the power of 32, one more than the largest draw, so the roll stays below
    // 1. With a chance of 0.3, a draw of 1073741824 gives 0.25 and shows the banner, while
    // 2147483648 gives 0.5 and does not. A chance of 0 never shows it, as the comparison is
    // strict.
    if (roll < _showChance)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_MembershipBanner);
}

} // namespace Morvane::Template
