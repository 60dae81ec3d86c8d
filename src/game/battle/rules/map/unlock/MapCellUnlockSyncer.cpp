/*
 * Translates between map cells and the simulation's per-area unlock data. Reads go through the
 * current frame's globals, requests leave as commands, and answers or stored flags are applied to
 * cells found by area and index. The map and the frame are looked up anew on each call, so either
 * may be missing at first and appear later. `_isRestored` links the one-time restore, the
 * per-frame retry and a forced resync.
 */
#include "game/battle/rules/map/unlock/MapCellUnlockSyncer.h"

#include "engine/base/Waits.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/core/RLog.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "lockstep/Frame.h"
#include "simulation/commands/CellUnlockCommand.h"
#include "simulation/state/MatchGlobals.h"

#include <fmt/format.h>

namespace Morvane::Template {

namespace {

// Null while no frame exists; callers have to check before reading.
const MatchGlobals* Globals()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    return frame ? &frame->Globals<MatchGlobals>() : nullptr;
}

} // namespace

Engine::Ref<IMapService> MapCellUnlockSyncer::MapService()
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
}

int MapCellUnlockSyncer::GetRound(int area) const
{
    const MatchGlobals* globals = Globals();
    // The range check guards the array access below, which has one element per slot.
    if (!globals || area < 0 || area >= COOP_SLOT_COUNT)
        return 0;
    return globals->CellUnlockRound[size_t(area)];
}

uint8_t MapCellUnlockSyncer::GetLastRequestId(int area) const
{
    const MatchGlobals* globals = Globals();
    if (!globals || area < 0 || area >= COOP_SLOT_COUNT)
        return 0;
    return globals->CellUnlockLastRequestId[size_t(area)];
}

int MapCellUnlockSyncer::GetCellIndex(const Engine::Ref<MapCell>& cell, int area) const
{
    const Engine::Ref<IMapService> map = MapService();
    if (!cell || area < 0 || !map)
        return -1;
    const auto cells = map->GetCellsForArea(area);
    // Compares object identity, so the index depends on the map service returning an area's cells
    // in the same order as the simulation numbers them.
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].TryGet() == cell.TryGet())
            return int(i);
    return -1;
}

int MapCellUnlockSyncer::ResolveCellIndex(const Engine::Ref<MapCell>& cell, int area) const
{
    const int index = GetCellIndex(cell, area);
    if (index < 0 || index >= CELLS_PER_SLOT) {
        RLog::LogError(fmt::format("[타일해금] 셀 인덱스 확보 실패 - area={0}, index={1}", area, index), "타일해금");
        return -1;
    }
    return index;
}

Engine::Ref<MapCell> MapCellUnlockSyncer::GetCellByIndex(int area, int index) const
{
    const Engine::Ref<IMapService> map = MapService();
    if (area < 0 || index < 0 || !map)
        return {};
    const auto cells = map->GetCellsForArea(area);
    return size_t(index) < cells.size() ? cells[size_t(index)] : Engine::Ref<MapCell>();
}

// Expects an index from `ResolveCellIndex`: its range of 0 to 63 fits the byte the command
// carries.
void MapCellUnlockSyncer::SendUnlockRequest(
    int cellIndex, int64_t magicStoneCost, int successPercent, uint8_t requestId) const
{
    auto command = std::make_unique<CellUnlockCommand>();
    command->CellIndex = uint8_t(cellIndex);
    command->MagicStoneCost = magicStoneCost;
    command->SuccessPercent = uint8_t(successPercent);
    command->RequestId = requestId;
    UnitOpCommandSender::Send(std::move(command));
}

void MapCellUnlockSyncer::ApplyUnlocked(int playerIndex, int cellIndex) const
{
    // Player 2 maps to area 1. The lock check makes a repeated answer, or one for a cell already
    // restored from the flags, harmless.
    const Engine::Ref<MapCell> cell = GetCellByIndex(playerIndex - 1, cellIndex);
    if (cell && cell->IsLocked())
        cell->Unlock();
}

void MapCellUnlockSyncer::ApplyUnlockFailed(int playerIndex, int cellIndex) const
{
    const Engine::Ref<MapCell> cell = GetCellByIndex(playerIndex - 1, cellIndex);
    if (cell && cell->IsLocked())
        cell->NotifyUnlockFailed();
}

bool MapCellUnlockSyncer::TryRestoreFromSnapshot() const
{
    const MatchGlobals* globals = Globals();
    const Engine::Ref<IMapService> map = MapService();
    // An empty map counts as not ready; otherwise the loops would find nothing and still report
    // success.
    if (!globals || !map || map->Cells().empty())
        return false;
    for (int area = 0; area < COOP_SLOT_COUNT; ++area) {
        const auto cells = map->GetCellsForArea(area);
        for (size_t index = 0; index < cells.size() && index < size_t(CELLS_PER_SLOT); ++index) {
            const Engine::Ref<MapCell>& cell = cells[index];
            // Flags lie in one array, 64 per area: index 5 of area 1 is read at 1 * 64 + 5 = 69.
            if (cell && cell->IsLocked() && globals->CellUnlockFlags[size_t(area * CELLS_PER_SLOT) + index] != 0)
                cell->Unlock();
        }
    }
    return true;
}

bool MapCellUnlockSyncer::TryRestoreNow()
{
    if (_isRestored)
        return true;
    // A failed try leaves the mark false, so a later call tries again.
    _isRestored = TryRestoreFromSnapshot();
    return _isRestored;
}

void MapCellUnlockSyncer::ResyncFromSnapshot()
{
    if (TryRestoreFromSnapshot())
        _isRestored = true;
}

Engine::Task<> MapCellUnlockSyncer::RestoreWhenReadyAsync(Engine::CancellationToken token)
{
    // The mark is read again after each frame, because `MarkRestored` or `TryRestoreNow` may have
    // set it meanwhile.
    while (!_isRestored) {
        _isRestored = TryRestoreFromSnapshot();
        if (_isRestored)
            co_return;
        if (!co_await Engine::NextFrame(token).SuppressCancellation())
            co_return;
    }
}

} // namespace Morvane::Template
