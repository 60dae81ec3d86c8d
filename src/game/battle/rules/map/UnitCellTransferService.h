#pragma once

#include "engine/base/Ref.h"

namespace Morvane::Template {

class ICellPlaceable;
class MapCell;

/// Moves the player's units on his board: at once on this client, then by command for the simulation, and into the
/// battle's action log.
class UnitCellTransferService final {
public:
    /// The unit takes the empty cell and walks there.
    void MoveToEmptyCell(const Engine::Ref<ICellPlaceable>& unit, const Engine::Ref<MapCell>& target) const;
    /// `a` goes to `targetForA`, whose occupant `b` goes to `a`'s cell.
    void Swap(const Engine::Ref<ICellPlaceable>& a, const Engine::Ref<ICellPlaceable>& b,
        const Engine::Ref<MapCell>& targetForA) const;

private:
    static void SendMoveCommand(const ICellPlaceable& unit, const MapCell& target);
    /// The battle log keeps two values an action: the target's column and row.
    /// Logs the move with both cells; a unit that had no cell is logged as coming from the target.
    static void RecordMove(const ICellPlaceable& unit, const MapCell& target, const MapCell& origin);
};

} // namespace Morvane::Template
