#pragma once

#include "lockstep/Command.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/EventSink.h"
#include "lockstep/FieldVisitor.h"
#include "lockstep/Fixed.h"
#include "lockstep/RandomStream.h"
#include "lockstep/SessionConfig.h"
#include "lockstep/StateSchema.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Lockstep {

class Frame;

/// Told when a component leaves an entity, while the component can still be read.
class ComponentRemovalObserver {
public:
    virtual ~ComponentRemovalObserver() = default;
    virtual void OnComponentRemoved(Frame& frame, EntityHandle entity, int32_t kind) = 0;
};

/// What a frame knows of its session besides its state: the settings, the players' records, the commands of the tick
/// being simulated and where events go. None of it is part of the state.
struct FrameContext {
    const StateSchema* Schema = nullptr;
    std::shared_ptr<const SessionConfig> Config;
    std::array<std::shared_ptr<const PlayerData>, 6> Players;
};

/// The whole state of a match at one tick, in flat memory: the engine's members (tick number, random stream, which
/// players were added), the game's globals record and the entities with their components. Copying a frame copies
/// the state and reuses the target's storage, which is how rollback works; Save and Restore turn it into bytes and
/// back; Checksum hashes it field by field.
///
/// Entities live in slots with versions; each component kind is a pool of slots in fixed-size chunks, so component
/// references stay valid while entities are created and destroyed, until the frame is copied over or restored. Free
/// lists are state: allocation and iteration order agree on every client, after rollback and after a snapshot.
class Frame {
public:
    static constexpr int32_t MaxPlayers = 6;
    static constexpr int32_t TicksPerSecond = 30;
    /// 1/30 s, rounded to the nearest raw unit.
    static constexpr Fixed TickDelta = Fixed::FromRaw(2185);

    explicit Frame(std::shared_ptr<const FrameContext> context);
    Frame(const Frame& other);
    Frame& operator=(const Frame& other);
    Frame(Frame&&) noexcept = default;
    Frame& operator=(Frame&&) noexcept = default;
    ~Frame();

    int32_t Number() const { return _engine.Number; }
    Fixed DeltaTime() const { return TickDelta; }
    int32_t UpdateRate() const { return TicksPerSecond; }
    /// Every session has room for six players, local ones too.
    int32_t PlayerCount() const { return MaxPlayers; }
    RandomStream& Random() { return _engine.Random; }

    bool IsPlayerAdded(int32_t player) const;
    /// The player's record once the player has been added in this frame's past; nothing otherwise.
    const PlayerData* GetPlayerData(int32_t player) const;
    template <typename T> const T* GetPlayerData(int32_t player) const
    {
        return dynamic_cast<const T*>(GetPlayerData(player));
    }
    /// The command the player sent for the tick being simulated; nothing outside a tick or without a command.
    const Command* GetPlayerCommand(int32_t player) const;

    const SessionConfig& Config() const { return *_context->Config; }
    template <typename T> const T& Config() const { return dynamic_cast<const T&>(*_context->Config); }

    template <typename T> T& Globals()
    {
        CheckGlobals(typeid(T));
        return *reinterpret_cast<T*>(_globals.get());
    }
    template <typename T> const T& Globals() const
    {
        CheckGlobals(typeid(T));
        return *reinterpret_cast<const T*>(_globals.get());
    }

    template <SimulationEvent T> bool Raise(const T& event) { return _events != nullptr && _events->Raise(event); }

    EntityHandle Create();
    bool Exists(EntityHandle entity) const
    {
        if (entity.Version == 0 || entity.Index < 0 || size_t(entity.Index) >= _entities.size())
            return false;
        const EntitySlot& slot = _entities[size_t(entity.Index)];
        return slot.Alive != 0 && slot.Version == entity.Version;
    }
    /// Removes every component (observers see each one still readable), then frees the slot; a stale or null
    /// handle does nothing. Safe while iterating.
    void Destroy(EntityHandle entity);

    /// Adds the component, or overwrites it when the entity has one; nothing for a dead entity.
    template <VisitableRecord T> T* Add(EntityHandle entity, const T& value = T {})
    {
        void* data = AddComponent(entity, T::Kind, &value);
        return static_cast<T*>(data);
    }
    template <VisitableRecord T> T* TryGet(EntityHandle entity)
    {
        return static_cast<T*>(ComponentData(entity, T::Kind));
    }
    template <VisitableRecord T> const T* TryGet(EntityHandle entity) const
    {
        return static_cast<const T*>(const_cast<Frame*>(this)->ComponentData(entity, T::Kind));
    }
    template <VisitableRecord T> bool Has(EntityHandle entity) const
    {
        return ComponentData(entity, T::Kind) != nullptr;
    }
    template <VisitableRecord T> void Remove(EntityHandle entity) { RemoveComponent(entity, T::Kind); }
    template <VisitableRecord T> int32_t Count() const { return _pools[size_t(T::Kind)].Live; }

    /// Visits the entities that carry T in storage order: fn(EntityHandle, T&). The visit may destroy entities and
    /// create new ones; a new one may or may not be visited, alike on every client.
    template <VisitableRecord T, typename Fn> void ForEach(Fn&& fn)
    {
        Pool& pool = _pools[size_t(T::Kind)];
        for (int32_t slot = 0; slot < pool.Used; ++slot) {
            const int32_t owner = pool.Owners[size_t(slot)];
            if (owner < 0)
                continue;
            fn(EntityHandle { owner, _entities[size_t(owner)].Version }, *static_cast<T*>(pool.At(slot)));
        }
    }
    template <VisitableRecord T, typename Fn> void ForEach(Fn&& fn) const
    {
        const Pool& pool = _pools[size_t(T::Kind)];
        for (int32_t slot = 0; slot < pool.Used; ++slot) {
            const int32_t owner = pool.Owners[size_t(slot)];
            if (owner < 0)
                continue;
            fn(EntityHandle { owner, _entities[size_t(owner)].Version }, *static_cast<const T*>(pool.At(slot)));
        }
    }

    /// Walks the whole state in one fixed order.
    void Visit(FieldVisitor& visitor);
    uint64_t Checksum() const;
    std::vector<std::byte> Save() const;
    /// Replaces the state from Save's bytes; false, with this frame left as it was, for bytes that do not fit this
    /// schema.
    bool Restore(std::span<const std::byte> bytes);
    /// The first field in which two frames of one schema differ, such as "MatchGlobals.CurrentWave" or
    /// "EnemyComponent[entity 12].CurrentHp"; nothing when they agree.
    static std::optional<std::string> FirstDifference(const Frame& a, const Frame& b);

    // Used by the session while it simulates a tick.
    void BeginTick(std::span<const std::shared_ptr<const Command>> commands, EventSink* events, bool predicted);
    void EndTick();
    void AdvanceNumber() { ++_engine.Number; }
    void MarkPlayerAdded(int32_t player);
    void ResetState(int32_t seed);
    void SetRemovalObserver(ComponentRemovalObserver* observer) { _observer = observer; }
    const FrameContext& Context() const { return *_context; }

private:
    static constexpr int32_t ChunkSize = 64;

    struct EngineState {
        int32_t Number = 0;
        uint32_t AddedPlayers = 0;
        RandomStream Random;
        int32_t EntityFreeHead = -1;
        int32_t EntitySlots = 0;

        void Visit(FieldVisitor& visitor);
    };
    struct EntitySlot {
        int32_t Version = 0;
        uint32_t Components = 0;
        int32_t NextFree = -1;
        int32_t Alive = 0;
    };
    struct Pool {
        size_t ElementSize = 0;
        std::vector<std::unique_ptr<std::byte[]>> Chunks;
        std::vector<int32_t> Owners; // entity index per slot, -1 when free
        std::vector<int32_t> NextFree; // free list through the slots
        std::vector<int32_t> SlotOf; // slot per entity index, -1 when the entity has none
        int32_t FreeHead = -1;
        int32_t Used = 0;
        int32_t Live = 0;

        void* At(int32_t slot) const
        {
            return Chunks[size_t(slot / ChunkSize)].get() + size_t(slot % ChunkSize) * ElementSize;
        }
        void CopyFrom(const Pool& other);
        int32_t Allocate(int32_t owner);
        void Free(int32_t slot);
    };

    void CheckGlobals(const std::type_info& type) const
    {
        if (_globalsType != &type && *_globalsType != type) [[unlikely]]
            throw std::logic_error("globals read as the wrong type");
    }
    void* AddComponent(EntityHandle entity, int32_t kind, const void* value);
    void* ComponentData(EntityHandle entity, int32_t kind) const
    {
        if (!Exists(entity) || kind < 0 || size_t(kind) >= _pools.size())
            return nullptr;
        const Pool& pool = _pools[size_t(kind)];
        const int32_t slot = pool.SlotOf[size_t(entity.Index)];
        return slot < 0 ? nullptr : pool.At(slot);
    }
    void RemoveComponent(EntityHandle entity, int32_t kind);
    /// restoreBudget: when restoring, the snapshot's size, which bounds what its counts may ask to allocate.
    void VisitState(FieldVisitor& visitor, bool restoring, size_t restoreBudget = 0);
    void CopyStateFrom(const Frame& other);

    std::shared_ptr<const FrameContext> _context;
    EngineState _engine;
    std::unique_ptr<std::byte[]> _globals;
    const std::type_info* _globalsType = nullptr;
    std::vector<EntitySlot> _entities;
    std::vector<Pool> _pools;

    // Not state: set for the duration of one tick.
    std::span<const std::shared_ptr<const Command>> _commands;
    EventSink* _events = nullptr;
    bool _predicted = false;
    ComponentRemovalObserver* _observer = nullptr;
};

} // namespace Lockstep
