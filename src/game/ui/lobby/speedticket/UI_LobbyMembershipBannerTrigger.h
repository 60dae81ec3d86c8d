#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class IMembershipService;
class PopupEventChannel;
class SceneEventChannel;
class UserDataManager;

/// Back from a match played on a speed ticket, sometimes advertises the VVIP membership, which makes the ad
/// unnecessary. It must look at the ticket when the lobby is created, before the lobby's start clears the match
/// flag, and acts at most once per lobby.
class UI_LobbyMembershipBannerTrigger final : public Engine::Component {
public:
    FIELDS(UI_LobbyMembershipBannerTrigger, _showChance)

    Engine::Task<> TryShowBannerAsync();
    bool IsPending() const noexcept { return _pending; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleCompleteLoadScene();

    float _showChance = 0.3f; // 0 to 1
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IMembershipService> _membershipService;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    bool _wasSpeedTicketMatchActive = false;
    bool _pending = false;
};

} // namespace Morvane::Template
