#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/patterns/BaseSingleton.h"

namespace Morvane::Template {

/// The way to a channel: `EventHub::Instance()->GetEvent<WaveEventChannel>()`. It lives in the base scene with the
/// game's channel list; a hub that `Instance` had to make itself has none and finds no channel.
class EventHub final : public BaseSingleton<EventHub> {
public:
    /// The channel asset of class T, or a false handle when the hub has no manager or the list holds no T.
    template <typename T> Engine::Ref<T> GetEvent() const
    {
        if (!_eventChannelManager)
            return {};
        return _eventChannelManager->GetEventChannel<T>();
    }

    void SetEventChannelManager(Engine::Ref<EventChannelManager> manager) { _eventChannelManager = std::move(manager); }
    const Engine::Ref<EventChannelManager>& GetEventChannelManager() const noexcept { return _eventChannelManager; }

private:
    Engine::Ref<EventChannelManager> _eventChannelManager;
};

} // namespace Morvane::Template
