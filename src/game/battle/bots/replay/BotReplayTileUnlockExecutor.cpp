/*
 * Repeats a recorded cell unlock in the bot's own area: the recorded index becomes a grid
 * position, the position becomes the bot's cell, and that cell becomes an index into the bot's own
 * list. A step that finds no match ends the call with nothing submitted or paid. The unlock
 * controller is needed only for the price and is searched for once per executor.
 */
#include "game/battle/bots/replay/BotReplayTileUnlockExecutor.h"

#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/replay/BotReplayCostPayer.h"
#include "game/battle/bots/replay/BotReplayMoveExecutor.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/unlock/MapCellUnlockController.h"

#include <algorithm>
#include <stdexcept>

namespace Morvane::Template {

void BotReplayTileUnlockExecutor::Execute(
    BotContext& context, BotReplayMoveExecutor& moveExecutor, int recordedCellIndex)
{
    const int botArea = context.PlayerIndex;
    if (context.IsPvp || botArea < 0 || botArea >= CoopAreaCount || recordedCellIndex < 0 || !context.MapService)
        return;
    // The areas are numbered 0 and 1, so 1 - botArea is the other one, to which the recorded index
    // belongs: a bot in area 1 reads area 0.
    const auto recordedCells = context.MapService->GetCellsForArea(1 - botArea);
    if (recordedCellIndex >= static_cast<int>(recordedCells.size()))
        return;
    const glm::ivec2 grid = recordedCells[size_t(recordedCellIndex)]->GridPosition();
    const Engine::Ref<MapCell> cell = moveExecutor.MapToBotCell(context, grid.x, grid.y);
    // A cell that is already open ends the action here, so the bot doesn't pay for it.
    if (!cell || !cell->IsLocked())
        return;
    const auto ownCells = context.MapService->GetCellsForArea(botArea);
    const auto found = std::find(ownCells.begin(), ownCells.end(), cell);
    if (found == ownCells.end())
        return;
    // The flag is set before the search, so a failed search isn't repeated; later calls that get
    // this far throw again.
    if (!_controllerSearched) {
        _controllerSearched = true;
        _unlockController = Engine::SceneManager::FindObjectOfType<MapCellUnlockController>(true);
    }
    if (!_unlockController)
        throw std::logic_error("BotReplayTileUnlockExecutor: MapCellUnlockController를 씬에서 찾지 못함");
    // The price is read before the unlock is submitted, so this unlock can't change what the bot
    // pays for it.
    const int64_t cost = _unlockController->GetNextEntry(botArea).MagicStoneCost;
    // The distance from the start of the list is the cell's index in the bot's area, which may
    // differ from the recorded index.
    BotCommandBridge::SubmitCellUnlock(context.PlayerIndex, static_cast<uint8_t>(found - ownCells.begin()),
        CommandMagicStoneCost, ReplaySuccessPercent);
    BotReplayCostPayer::PayAvailable(context, EResourceKind::MagicStone, cost);
}

} // namespace Morvane::Template
