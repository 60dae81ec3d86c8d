/*
 * Translates recorded grid positions to the bot's own area and sends move and swap commands for
 * the heroes there. Areas are matched by row and column, not by grid numbers: MapToBotCell finds
 * the recorded cell in its area and takes the cell at the same place in the bot's. ExecuteHeroMove
 * acts at once, whereas a summon's target cell is queued and TickPendingPlacements retries it on
 * later ticks until the hero stands there or is sent there, the cell proves unusable, or the
 * attempts run out.
 */
#include "game/battle/bots/replay/BotReplayMoveExecutor.h"

#include "engine/base/Rounding.h"
#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotLog.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <cmath>
#include <fmt/format.h>

namespace Morvane::Template {

namespace {

constexpr float RowTolerance = 0.1f; // world units: cells of one row differ in y by less

struct RowColumn {
    int Row = 0;
    int Column = 0;
};

/// Walks an area's list by rows: a row starts wherever a cell's y leaves the first cell of the row by more than
/// 0.1. Stops at the first cell for which `visit(cell, at)` is true and returns it.
template <typename Visit> Engine::Ref<MapCell> WalkRows(const std::vector<Engine::Ref<MapCell>>& cells, Visit visit)
{
    // Row -1 means that no cell has been seen yet, so the first cell opens row 0 whatever its y
    // is.
    RowColumn at { -1, 0 };
    float rowY = 0.0f;
    for (const Engine::Ref<MapCell>& cell : cells) {
        const float y = cell->WorldPosition().y;
        // The comparison is with the row's first cell, not the previous one: at y 2.00, 2.05 and
        // 2.12 the third cell opens a new row. The list must hold each row's cells together, since
        // a row that was left is never taken up again.
        if (at.Row < 0 || std::fabs(y - rowY) > RowTolerance) {
            ++at.Row;
            at.Column = 0;
            rowY = y;
        } else {
            ++at.Column;
        }
        if (visit(*cell, at))
            return cell;
    }
    return {};
}

std::optional<RowColumn> FindRowColumn(const std::vector<Engine::Ref<MapCell>>& cells, glm::ivec2 grid)
{
    std::optional<RowColumn> found;
    WalkRows(cells, [&](const MapCell& cell, RowColumn at) {
        if (cell.GridPosition() == grid)
            found = at;
        // Stops the walk at the match, so the row and column belong to the first cell with this
        // grid position.
        return found.has_value();
    });
    return found;
}

Engine::Ref<MapCell> CellAt(const std::vector<Engine::Ref<MapCell>>& cells, RowColumn wanted)
{
    return WalkRows(
        cells, [&](const MapCell&, RowColumn at) { return at.Row == wanted.Row && at.Column == wanted.Column; });
}

} // namespace

Lockstep::FixedVector2 BotReplayMoveExecutor::PositionOf(const MapCell& cell)
{
    const glm::vec3 position = cell.WorldPosition();
    // The raw value has 16 fractional bits, so 1.5 becomes 98304; whatever is finer than 1/65536
    // is cut off.
    const auto toFixed
        = [](float value) { return Lockstep::Fixed::FromRaw(Engine::TruncateToInt<int64_t>(value * 65536.0f)); };
    return { toFixed(position.x), toFixed(position.y) };
}

const HeroController* BotReplayMoveExecutor::OccupantHero(const MapCell& cell)
{
    const Engine::Ref<ICellPlaceable> occupant = cell.Occupant();
    if (!occupant)
        return nullptr;
    return dynamic_cast<const HeroController*>(&*occupant);
}

Lockstep::EntityHandle BotReplayMoveExecutor::OccupantEntity(const MapCell& cell)
{
    const Engine::Ref<ICellPlaceable> occupant = cell.Occupant();
    // An empty handle stands for an empty cell as well as for an occupant that is neither hero nor
    // captain.
    if (!occupant)
        return {};
    if (const auto* hero = dynamic_cast<const HeroController*>(&*occupant))
        return hero->EntityRef();
    if (const auto* captain = dynamic_cast<const CaptainController*>(&*occupant))
        return captain->EntityRef();
    return {};
}

Engine::Ref<MapCell> BotReplayMoveExecutor::MapToBotCell(BotContext& context, int gridX, int gridY)
{
    if (!context.MapService)
        return {};
    const glm::ivec2 grid(gridX, gridY);
    const int botArea = context.PlayerIndex;
    std::optional<RowColumn> found;
    if (context.IsPvp) {
        // The recorded position may lie in any lane, so they are searched in order and the first
        // match wins.
        for (int lane = 0; lane < PvpLaneCount && !found; ++lane)
            found = FindRowColumn(context.MapService->GetCellsForArea(lane), grid);
    } else {
        // Co-op has areas 0 and 1, and the recording is looked up in the one that isn't the bot's.
        found = FindRowColumn(context.MapService->GetCellsForArea(1 - botArea), grid);
    }
    // If the recorded cell is the third of its area's second row, found is row 1, column 2, and
    // the bot's cell at row 1, column 2 is returned. The result is null when the bot's area has no
    // such place.
    Engine::Ref<MapCell> cell = found ? CellAt(context.MapService->GetCellsForArea(botArea), *found) : nullptr;
    if (!cell)
        DumpAreas(context);
    return cell;
}

void BotReplayMoveExecutor::DumpAreas(BotContext& context)
{
    // Pending placements map their cells on every tick, so a failing one would otherwise flood the
    // log.
    if (_areaDumpLogged)
        return;
    _areaDumpLogged = true;
    std::string text = fmt::format("[Replay] No cell mapping - botArea={}", context.PlayerIndex);
    if (!context.IsPvp) {
        for (int area = 0; area < 2; ++area) {
            const auto cells = context.MapService->GetCellsForArea(area);
            text += fmt::format("\n area {} ({}):", area, cells.size());
            for (const auto& cell : cells)
                text += fmt::format(" ({},{})", cell->GridPosition().x, cell->GridPosition().y);
        }
    }
    BotLog::Warning(text);
}

bool BotReplayMoveExecutor::ExecuteHeroMove(BotContext& context, int destX, int destY, int originX, int originY)
{
    const Engine::Ref<MapCell> origin = MapToBotCell(context, originX, originY);
    const Engine::Ref<MapCell> dest = MapToBotCell(context, destX, destY);
    // The recorded player may have unlocked a cell that is still locked on the bot's board: no hero stands there.
    if (!origin || !dest || !dest->IsUsable())
        return true;
    const HeroController* hero = OccupantHero(*origin);
    // False rather than true: the hero may still be on its way to this cell, so the move is worth
    // trying again.
    if (!hero)
        return false;
    if (dest->IsOccupied()) {
        const Lockstep::EntityHandle other = OccupantEntity(*dest);
        if (!other)
            return false;
        // The positions are crossed on purpose: the moving hero gets the destination and the other
        // unit, which may be a captain, gets the origin.
        BotCommandBridge::SubmitUnitSwap(
            hero->EntityRef(), other, context.PlayerIndex, context.PlayerIndex, PositionOf(*dest), PositionOf(*origin));
        return true;
    }
    BotCommandBridge::SubmitHeroMove(context.PlayerIndex, hero->EntityRef(), PositionOf(*dest));
    return true;
}

void BotReplayMoveExecutor::EnqueueSummonPlacement(int heroIndex, int gridX, int gridY)
{
    _pendingPlacements.push_back({ heroIndex, gridX, gridY, 0 });
}

void BotReplayMoveExecutor::TickPendingPlacements(BotContext& context)
{
    // Runs backwards because finished entries are erased inside the loop; the indexes still to be
    // visited don't shift.
    for (size_t i = _pendingPlacements.size(); i-- > 0;) {
        PendingPlacement& placement = _pendingPlacements[i];
        const Engine::Ref<MapCell> cell = MapToBotCell(context, placement.GridX, placement.GridY);
        // A cell that can't be mapped or used ends the placement at once, without using up the
        // attempts.
        bool done = !cell || !cell->IsUsable();
        if (!done) {
            const HeroController* standing = OccupantHero(*cell);
            if (standing && standing->GetHeroData().HeroIdx == placement.HeroIndex) {
                done = true;
            } else if (!cell->IsOccupied()) {
                // Any hero of the same index in the bot's area will do, and the first one found is
                // sent. If another unit occupies the target cell, nothing is sent and the
                // placement waits.
                for (const Engine::Ref<MapCell>& other : context.MapService->GetCellsForArea(context.PlayerIndex)) {
                    const HeroController* hero = other == cell ? nullptr : OccupantHero(*other);
                    if (hero && hero->GetHeroData().HeroIdx == placement.HeroIndex) {
                        BotCommandBridge::SubmitHeroMove(context.PlayerIndex, hero->EntityRef(), PositionOf(*cell));
                        done = true;
                        break;
                    }
                }
            }
        }
        // With a limit of N, a placement survives N fruitless ticks and is dropped on the next
        // one.
        if (!done && ++placement.Attempts <= MaxPlacementAttempts)
            continue;
        _pendingPlacements.erase(_pendingPlacements.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace Morvane::Template
