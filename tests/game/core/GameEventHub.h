#pragma once

#include "engine/scene/SceneManager.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template::Testing {

/// The game's event hub with the game's channels, as the root "hub" of the active scene.
inline Engine::Ref<EventHub> AddGameEventHub()
{
    const auto hub = Engine::SceneManager::ActiveScene().CreateRoot("hub")->AddComponent<EventHub>();
    hub->SetEventChannelManager(EventChannelManager::Game());
    return hub;
}

} // namespace Morvane::Template::Testing
