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

    Engine::Task<Engine::Ref<Engine::Node>> SpawnAsync(std::string key, Prefab prefab, Engine::Ref<Engine::Node> parent,
        std::optional<glm::vec3> position = std::nullopt,
        std::optional<glm::vec3> localPosition = std::nullopt) override;
    Engine::Ref<Engine::Node> Spawn(const std::string& key, const Prefab& prefab,
        const Engine::Ref<Engine::Node>& parent, std::optional<glm::vec3> position = std::nullopt,
        std::optional<glm::vec3> localPosition = std::nullopt) override;
    Engine::Task<> WarmupAsync(std::string key, Prefab prefab, int count, Engine::Ref<Engine::Node> parent) override;
    void Release(const std::string& key, const Engine::Ref<Engine::Node>& obj) override;
    void ClearAll() override;
    int GetActiveCount(const std::string& key) const override;
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }

    /// Copies of the key waiting in the queue, destroyed ones included.
    int GetQueuedCount(const std::string& key) const;

private:
    Engine::Ref<Engine::Node> Instantiate(const Prefab& prefab, const Engine::Ref<Engine::Node>& parent) const;
    bool BelongsToClearedScenes(const Engine::Node& node) const;

    /// A key's copies in play, and where each stands in the list, so that a release finds its copy at once.
    struct ActiveCopies {
        std::vector<Engine::Ref<Engine::Node>> copies;
        std::unordered_map<Engine::Ref<Engine::Node>, size_t> at;
    };

    std::unordered_map<std::string, std::deque<Engine::Ref<Engine::Node>>> _pool;
    std::unordered_map<std::string, ActiveCopies> _activeObjects;
};

} // namespace Morvane::Template
