/*
 * Clears leftover bot and Photon match state, then asks for the friend-match popup through the
 * channel fetched in OnCreate.
 */
#include "game/ui/lobby/main/UI_LobbyPage_FriendMatch.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/ui/toolkit/EPopupType.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyPage_FriendMatch);

void UI_LobbyPage_FriendMatch::OnCreate()
{
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
}

void UI_LobbyPage_FriendMatch::OpenFriendMatchPopup()
{
    // Both sessions are static state that outlives this page, so they are cleared before the popup
    // can read them.
    BotMatchSession::Clear();
    PhotonMatchSession::Clear();
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_PhotonFriendMatch);
}

} // namespace Morvane::Template
