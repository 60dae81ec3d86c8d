/*
 * Applies a move or swap to the local units and cells first, then sends the matching command if a
 * game is running, and last records it if a recorder is available. The local change does not wait
 * for the simulation, and neither a missing game nor a missing recorder undoes it. Cells are read
 * before units move, because the commands and log entries need the cells as they were.
 */
#include "game/battle/rules/map/UnitCellTransferService.h"

#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/EBattleActionType.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "simulation/commands/CaptainMoveCommand.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/UnitSwapCommand.h"

#include <memory>

namespace Morvane::Template {
namespace {

// Resolves the handle by concrete type; a unit that is neither hero nor captain yields a default
// handle.
Lockstep::EntityHandle EntityOf(const ICellPlaceable& unit)
{
    if (const auto* hero = dynamic_cast<const HeroController*>(&unit))
        return hero->EntityRef();
    if (const auto* captain = dynamic_cast<const CaptainController*>(&unit))
        return captain->EntityRef();
    return {};
}

Lockstep::FixedVector2 BoardPosition(const MapCell& cell)
{
    // The world position is used and its z dropped; the conversion to fixed point gives the
    // command the number type the simulation works with.
    const glm::vec3 position = cell.WorldPosition();
    return DeterministicFP::FromVector2(position.x, position.y);
}

} // namespace

void UnitCellTransferService::MoveToEmptyCell(
    const Engine::Ref<ICellPlaceable>& unit, const Engine::Ref<MapCell>& target) const
{
    if (!unit || !target)
        return;
    // The origin has to be read before MoveToCell changes the unit's cell.
    const Engine::Ref<MapCell> origin = unit->CurrentCell();
    unit->MoveToCell(target);
    SendMoveCommand(*unit, *target);
    RecordMove(*unit, *target, origin ? *origin : *target);
}

void UnitCellTransferService::Swap(const Engine::Ref<ICellPlaceable>& a, const Engine::Ref<ICellPlaceable>& b,
    const Engine::Ref<MapCell>& targetForA) const
{
    if (!a || !b || !targetForA)
        return;
    const Engine::Ref<MapCell> cellA = a->CurrentCell();
    // Unit b needs a's cell as its destination, so a swap without one stops before anything has
    // changed.
    if (!cellA)
        return;
    // Both cells are freed and both units unregistered before either moves, so neither lands on a
    // cell the other still holds.
    cellA->SetOccupied(false);
    targetForA->SetOccupied(false);
    a->UnregisterFromCell();
    b->UnregisterFromCell();
    a->MoveToCell(targetForA);
    b->MoveToCell(cellA);
    // One command carries both units, so the simulation receives the swap whole and not as two
    // moves onto occupied cells.
    if (QuantumViewFrame::RunningGame()) {
        auto command = std::make_unique<UnitSwapCommand>();
        command->EntityA = EntityOf(*a);
        command->EntityB = EntityOf(*b);
        command->PlayerIndexA = a->OwnerPlayerIndex();
        command->PlayerIndexB = b->OwnerPlayerIndex();
        // The positions are the destinations: a gets the target cell and b gets a's former cell,
        // kept in cellA since a has already moved.
        command->PositionA = BoardPosition(*targetForA);
        command->PositionB = BoardPosition(*cellA);
        UnitOpCommandSender::Send(std::move(command));
    }
    // The log has no swap entry here, so a swap becomes two moves. With a at (1, 2) and b at (3,
    // 2), it records a going to (3, 2) from (1, 2), then b the other way.
    RecordMove(*a, *targetForA, *cellA);
    RecordMove(*b, *cellA, *targetForA);
}

void UnitCellTransferService::SendMoveCommand(const ICellPlaceable& unit, const MapCell& target)
{
    if (!QuantumViewFrame::RunningGame())
        return;
    if (const auto* hero = dynamic_cast<const HeroController*>(&unit)) {
        auto command = std::make_unique<HeroMoveCommand>();
        command->HeroEntity = hero->EntityRef();
        command->PlayerIndex = unit.OwnerPlayerIndex();
        command->NewPosition = BoardPosition(target);
        UnitOpCommandSender::Send(std::move(command));
        return;
    }
    // Any unit that is not a hero is sent as a captain; this command names no entity, just the
    // owning player's index.
    auto command = std::make_unique<CaptainMoveCommand>();
    command->PlayerIndex = unit.OwnerPlayerIndex();
    command->NewPosition = BoardPosition(target);
    UnitOpCommandSender::Send(std::move(command));
}

void UnitCellTransferService::RecordMove(const ICellPlaceable& unit, const MapCell& target, const MapCell& origin)
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    // Without a locator or a recorder the move goes unlogged, but it still stands.
    const auto recorder = locator ? locator->Get<IBattleCommandRecorder>() : Engine::Ref<IBattleCommandRecorder>();
    if (!recorder)
        return;
    const bool isHero = dynamic_cast<const HeroController*>(&unit) != nullptr;
    recorder->Record(isHero ? EBattleActionType::HeroMove : EBattleActionType::CaptainMove, target.GridPosition().x,
        target.GridPosition().y, origin.GridPosition().x, origin.GridPosition().y);
}

} // namespace Morvane::Template
