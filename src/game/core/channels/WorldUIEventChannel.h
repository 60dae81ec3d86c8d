/*
 * Relays requests to create interface elements in the world and to release them. Following
 * elements are tied to a target node, while floating ones get a position and a number to show.
 * Both come back through `onCreated`, and the requester needs that reference to release the
 * element later.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRef.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Morvane::Template {

class FloatingUI;

/// Interface elements that follow units or float above them.
class WorldUIEventChannel final : public EventChannel_Base {
public:
    // Template, node to follow, offset, and the callback that receives the created node.
    ChannelEvent<Engine::TemplateRef<>, Engine::Ref<Engine::Node>, glm::vec3, Callback<void(Engine::Ref<Engine::Node>)>>
        OnRequestFollowingUI;
    // Takes a plain position, not a node, so the request itself gives nothing to follow.
    ChannelEvent<Engine::TemplateRef<>, glm::vec3, int64_t, Callback<void(Engine::Ref<FloatingUI>)>>
        OnRequestFloatingUI;
    // Takes a node, the type that the following request's callback delivers.
    ChannelEvent<Engine::Ref<Engine::Node>> OnReleaseUI;

    void RequestFollowingUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& target,
        const glm::vec3& offset, const Callback<void(Engine::Ref<Engine::Node>)>& onCreated) const
    {
        OnRequestFollowingUI.Raise(prefab, target, offset, onCreated);
    }
    void RequestFloatingUI(const Engine::TemplateRef<>& prefab, const glm::vec3& position, int64_t value,
        const Callback<void(Engine::Ref<FloatingUI>)>& onCreated) const
    {
        OnRequestFloatingUI.Raise(prefab, position, value, onCreated);
    }
    void ReleaseUI(const Engine::Ref<Engine::Node>& obj) const { OnReleaseUI.Raise(obj); }
};

} // namespace Morvane::Template
