#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class ICellPlaceable;

/// One board cell of a map: its authored layout flags, its unlock state and the hero or captain standing on it.
/// Units set themselves as occupant when they arrive and clear it when they leave; the map never writes occupants.
class MapCell final : public Engine::Component {
    FIELDS(MapCell, _gridPosition, _areaIndex, _isCaptainSpawn, _captainSpawnAreaIndex, _isUsable, _isLocked, _isBench)

public:
    /// Column and row within its board; also what the battle log writes.
    glm::ivec2 GridPosition() const noexcept { return _gridPosition; }
    /// The area (co-op) or lane (PvP) the cell was authored for; the map service resolves the co-op area itself.
    int32_t AreaIndex() const noexcept { return _areaIndex; }
    bool IsCaptainSpawn() const noexcept { return _isCaptainSpawn; }
    /// For a co-op captain spawn cell: 0 marks area A's, any other value area B's.
    int32_t CaptainSpawnAreaIndex() const noexcept { return _captainSpawnAreaIndex; }
    bool IsLocked() const noexcept { return _isLocked; }
    bool IsBench() const noexcept { return _isBench; }
    /// Can hold units at all: usable and not locked.
    bool IsUsable() const noexcept { return _isUsable && !_isLocked; }
    /// Usable, unlocked, not a bench cell and nobody on it.
    bool IsPlaceable() const;
    /// Nobody is recorded on it (a destroyed occupant still counts until cleared).
    bool IsAvailable() const;
    /// The occupant while it is alive.
    Engine::Ref<ICellPlaceable> Occupant() const;
    bool IsOccupied() const { return static_cast<bool>(Occupant()); }

    glm::vec3 WorldPosition() const;
    /// Where the cell shows for the local player.
    glm::vec3 ViewPosition() const;
    /// A child node named "ViewAnchor" kept at the view position, for world-space UI to follow.
    Engine::Ref<Engine::Node> GetViewAnchor();

    void Place(const Engine::Ref<ICellPlaceable>& unit);
    void Remove();
    void RemoveIfOccupiedBy(const Engine::Ref<ICellPlaceable>& unit);
    void SetUsable(bool usable) { _isUsable = usable; }
    /// False clears the occupant; true does nothing.
    void SetOccupied(bool occupied);
    void Initialize(glm::ivec2 gridPosition) { _gridPosition = gridPosition; }
    /// Editor set-up of the authored flags, for maps built in code.
    void Configure(glm::ivec2 gridPosition, int32_t areaIndex, bool isUsable, bool isLocked, bool isBench);
    void SetCaptainSpawn(bool isCaptainSpawn, int32_t captainSpawnAreaIndex);
    void Unlock();
    void NotifyUnlockFailed() { OnUnlockFailed.Raise(); }

    Engine::Event<> OnUnlocked;
    Engine::Event<> OnUnlockFailed;

private:
    glm::ivec2 _gridPosition { 0, 0 };
    int32_t _areaIndex = 0;
    bool _isCaptainSpawn = false;
    int32_t _captainSpawnAreaIndex = 0;
    bool _isUsable = true;
    bool _isLocked = false;
    bool _isBench = false;
    Engine::Ref<Engine::Node> _viewAnchor;
    // As set: a destroyed occupant reads as none through `Occupant`, but the cell stays taken until it is cleared.
    Engine::Ref<ICellPlaceable> _occupant;
    bool _hasOccupant = false;
};

} // namespace Morvane::Template
