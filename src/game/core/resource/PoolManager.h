#pragma once

#include "engine/scene/Component.h"
#include "game/core/resource/IPoolService.h"

#include <cstddef>
#include <cstdint>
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
    void AddWaiting(PoolId key, const Prefab& prefab, int count, const Engine::Ref<Engine::Node>& parent) override;
    void Release(PoolId key, const Engine::Ref<Engine::Node>& obj) override;
    void ClearAll() override;
    int GetActiveCount(PoolId key) const override;
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }

    int GetQueuedCount(PoolId key) const override;

private:
    Engine::Ref<Engine::Node> Instantiate(const Prefab& prefab, const Engine::Ref<Engine::Node>& parent) const;
    bool BelongsToClearedScenes(const Engine::Node& node) const;

    /// A key's copies in play, with a table from each copy to its place in the list so that a release finds its copy
    /// at once. The table probes in place and only grows, so that a warm pool spawns and releases without allocating.
    /// Each slot keeps its copy's hash beside the place: a probe and the closing of a gap read only the table, never
    /// the list, whose entries lie scattered over it.
    class ActiveCopies {
    public:
        /// False when the copy is in play already.
        bool Add(const Engine::Ref<Engine::Node>& copy);
        /// False when the copy is not in play.
        bool Remove(const Engine::Ref<Engine::Node>& copy);
        size_t Size() const { return _copies.size(); }
        const std::vector<Engine::Ref<Engine::Node>>& List() const { return _copies; }
        /// Asks memory for the slot where `Add` of the copy with this identity looks first.
        void FetchHome(const void* identity) const;

    private:
        struct Slot {
            uint32_t at = 0; // a place in `_copies` plus one; 0 for an empty slot
            uint32_t hash = 0; // the low bits of the copy's hash, which choose its home slot
        };

        static uint32_t Hash(const void* identity);
        /// The slot holding `identity`, or the empty slot where it would go.
        size_t SlotOf(const void* identity, uint32_t hash) const;
        void Grow();

        std::vector<Engine::Ref<Engine::Node>> _copies;
        std::vector<Slot> _slots; // its size is 0 or a power of two below 2^32
    };

    /// A first-in first-out queue of waiting copies in one ring of storage that only grows.
    class QueuedCopies {
    public:
        bool Empty() const { return _count == 0; }
        size_t Size() const { return _count; }
        void Push(Engine::Ref<Engine::Node> copy);
        Engine::Ref<Engine::Node> Pop();
        /// Asks memory for what taking the first copy and switching it on reads of it, and for its home slot in
        /// `active`; nothing when the queue is empty.
        void FetchFirst(const ActiveCopies& active) const;
        template <typename Visit> void ForEach(Visit&& visit) const
        {
            for (size_t i = 0; i < _count; ++i)
                visit(_ring[(_head + i) & (_ring.size() - 1)].copy);
        }

    private:
        // The copy's address is kept beside its handle, so that asking memory for the node needs no load; the
        // handle still says whether it lives.
        struct Waiting {
            Engine::Ref<Engine::Node> copy;
            const Engine::Node* at = nullptr;
        };

        std::vector<Waiting> _ring; // its size is 0 or a power of two
        size_t _head = 0;
        size_t _count = 0;
    };

    /// A key's copies waiting and in play.
    struct Copies {
        QueuedCopies queued;
        ActiveCopies active;
    };

    /// The key's copies, made on first use.
    Copies& For(PoolId key);
    const Copies* Find(PoolId key) const;

    std::vector<Copies> _keys; // by the key's index
};

} // namespace Morvane::Template
