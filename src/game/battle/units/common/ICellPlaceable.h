#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class MapCell;

/// A unit that stands on a board cell: a hero or the captain.
class ICellPlaceable {
public:
    /// Zero-based slot of the player who owns the unit.
    virtual int32_t OwnerPlayerIndex() const = 0;
    /// The cell it stands on; empty when it is not placed.
    virtual Engine::Ref<MapCell> CurrentCell() const = 0;
    /// Teleports onto the cell; false when another unit occupies it.
    virtual bool PlaceOnCell(const Engine::Ref<MapCell>& cell) = 0;
    /// Forgets the current cell without touching it.
    virtual void UnregisterFromCell() = 0;
    /// The player started dragging the unit.
    virtual void OnDragBegin() = 0;
    /// Walks to the cell; false when another unit occupies it.
    virtual bool MoveToCell(const Engine::Ref<MapCell>& cell) = 0;
    virtual bool IsMoving() const = 0;
    virtual Engine::Ref<Engine::Node> GetTransform() const = 0;

protected:
    ~ICellPlaceable() = default;
};

} // namespace Morvane::Template
