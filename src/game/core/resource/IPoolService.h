#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/core/resource/PoolId.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

namespace Engine {
class Node;
class Template;
} // namespace Engine

namespace Morvane::Template {

/// A keyed pool of copies of object templates: what is shown and hidden often is taken with `Spawn` and given back
/// with `Release` instead of being built and destroyed. One key always goes with one template. What spawns often
/// keeps its key as a `PoolId`, made once.
class IPoolService {
public:
    using Prefab = std::shared_ptr<const Engine::Template>;

    virtual Engine::Task<Engine::Ref<Engine::Node>> SpawnAsync(PoolId key, Prefab prefab,
        Engine::Ref<Engine::Node> parent, std::optional<glm::vec3> position = std::nullopt,
        std::optional<glm::vec3> localPosition = std::nullopt)
        = 0;
    /// An active copy under `parent` (the scene root when empty); nothing without a template. A local position wins
    /// over a world position.
    virtual Engine::Ref<Engine::Node> Spawn(PoolId key, const Prefab& prefab, const Engine::Ref<Engine::Node>& parent,
        std::optional<glm::vec3> position = std::nullopt, std::optional<glm::vec3> localPosition = std::nullopt)
        = 0;
    /// Tops the key's queue up to `count` inactive copies, eight a frame.
    virtual Engine::Task<> WarmupAsync(PoolId key, Prefab prefab, int count, Engine::Ref<Engine::Node> parent) = 0;
    /// Adds `count` new copies under `parent` to the key's queue now, each switched on and off once as a copy that
    /// has served is: its first request then costs what any other does. The copies waiting are left as they are.
    virtual void AddWaiting(PoolId key, const Prefab& prefab, int count, const Engine::Ref<Engine::Node>& parent) = 0;
    /// Gives a copy back; ignored for a copy not handed out under that key.
    virtual void Release(PoolId key, const Engine::Ref<Engine::Node>& obj) = 0;
    /// Destroys the copies of the pool's scene and of the scene kept across loads, and forgets all.
    virtual void ClearAll() = 0;
    /// Copies of the key handed out and not released, destroyed ones included.
    virtual int GetActiveCount(PoolId key) const = 0;
    /// Copies of the key waiting in the queue, destroyed ones included.
    virtual int GetQueuedCount(PoolId key) const = 0;
    virtual Engine::Ref<Engine::Node> GetTransform() const = 0;

protected:
    ~IPoolService() = default;
};

} // namespace Morvane::Template
