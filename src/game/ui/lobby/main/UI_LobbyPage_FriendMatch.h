/*
 * Declares a small page component whose one public method is also listed in ACTIONS, next to its
 * declaration.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

class PopupEventChannel;

/// Opens the friend-match popup from the main page.
class UI_LobbyPage_FriendMatch final : public Engine::Component {
    FIELDS(UI_LobbyPage_FriendMatch)

public:
    void OpenFriendMatchPopup();
    ACTIONS(UI_LobbyPage_FriendMatch, OpenFriendMatchPopup)

protected:
    void OnCreate() override;

private:
    // Fetched from the event hub in OnCreate, which is why FIELDS above lists no members.
    Engine::Ref<PopupEventChannel> _popupEventChannel;
};

} // namespace Morvane::Template
