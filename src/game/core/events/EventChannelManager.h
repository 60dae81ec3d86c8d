#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/DataAsset.h"
#include "game/core/events/EventChannel_Base.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Morvane::Template {

/// The list of all channel assets, and the lookup of a channel by class. It owns the channels it lists.
class EventChannelManager final : public Engine::DataAsset {
public:
    /// The manager of the game: one asset of every channel class, made once and kept for the whole run, so that
    /// channel state and subscriptions outlive scenes and a reloaded base scene.
    static Engine::Ref<EventChannelManager> Game();

    /// The first listed channel that is a T (empty entries are skipped), remembered by T; a miss is not remembered.
    template <typename T> Engine::Ref<T> GetEventChannel()
    {
        if (const auto cached = _channelCache.find(typeid(T)); cached != _channelCache.end())
            return Engine::RefCast<T>(cached->second);
        for (const Engine::Owned<EventChannel_Base>& channel : EventChannelList) {
            if (!channel)
                continue;
            if (auto* match = dynamic_cast<T*>(channel.Get())) {
                _channelCache.insert_or_assign(typeid(T), Engine::Ref<EventChannel_Base>(channel));
                return Engine::Ref<T>(match);
            }
        }
        return {};
    }

    std::vector<Engine::Owned<EventChannel_Base>> EventChannelList;

private:
    std::unordered_map<std::type_index, Engine::Ref<EventChannel_Base>> _channelCache;
};

} // namespace Morvane::Template
