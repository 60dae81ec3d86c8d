#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine {
class Node;
}

namespace Morvane::Template {

class CustomButton;

/// The lobby's speed-ticket button: the panel, its ad button and its two looks (ad to watch, ticket ready).
class UI_LobbySpeedTicketButtonView final : public Engine::Component {
public:
    FIELDS(UI_LobbySpeedTicketButtonView, _panelRoot, _adsButton, _beforeWatchObject, _afterWatchObject)

    void SetPanelActive(bool isActive);
    /// The ready look once today's ad is watched, the ad look before.
    void SetWatchState(bool watched);
    const Engine::Ref<CustomButton>& AdsButton() const noexcept { return _adsButton; }

private:
    Engine::Ref<Engine::Node> _panelRoot;
    Engine::Ref<CustomButton> _adsButton;
    Engine::Ref<Engine::Node> _beforeWatchObject;
    Engine::Ref<Engine::Node> _afterWatchObject;
};

} // namespace Morvane::Template
