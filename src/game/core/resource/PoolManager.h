#pragma once

#include "engine/scene/Component.h"
#include "game/core/resource/IPoolService.h"

#include <deque>
#include <unordered_map>
#include <vector>

namespace Morvane::Template {

/// The object pool on the boot object. Queued copies are inactive and keep their parent; a copy destroyed from
/// outside is skipped when queued and stays counted while active, until `ClearAll`. Main thread only.
class PoolManager final : public Engine::Component, public IPoolService {
public:
    FIELDS(PoolManager)

    Engine::Task<Engine::Ref<Engine::Node>> SpawnAsync(PoolId key, Prefab prefab, Engine::Ref<Engine::Node> parent,
        std::optional<glm::vec3> position = std::nullopt,
        std::optional<glm::vec3> localPosition = std::nullopt) override;
    Engine::Ref<Engine::Node> Spawn(PoolId key, const Prefab& prefab, const Engine::Ref<Engine::Node>& parent,
        std::optional<glm::vec3> position = std::nullopt,
        std::optional<glm::vec3> localPosition = std::nullopt) override;
    Engine::Task<> WarmupAsync(PoolId key, Prefab prefab, int count, Engine::Ref<Engine::Node> parent) override;
    void Release(PoolId key, const Engine::Ref<Engine::Node>& obj) override;
    void ClearAll() override;
    int GetActiveCount(PoolId key) const override;
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }

    /// Copies of the key waiting in the queue, destroyed ones included.
    int GetQueuedCount(PoolId key) const;

private:
    Engine::Ref<Engine::Node> Instantiate(const Prefab& prefab, const Engine::Ref<Engine::Node>& parent) const;
    bool BelongsToClearedScenes(const Engine::Node& node) const;

    /// A key's copies in play, and where each stands in the list, so that a release finds its copy at once.
    struct ActiveCopies {
        std::vector<Engine::Ref<Engine::Node>> copies;
        std::unordered_map<Engine::Ref<Engine::Node>, size_t> at;
    };

    /// A key's copies waiting and in play.
    struct Copies {
        std::deque<Engine::Ref<Engine::Node>> queued;
        ActiveCopies active;
    };

    /// The key's copies, made on first use.
    Copies& For(PoolId key);
    const Copies* Find(PoolId key) const;

    std::vector<Copies> _keys; // by the key's index
};

} // namespace Morvane::Template
