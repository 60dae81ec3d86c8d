/*
 * Stores the dungeon row and latches the outcome: the flag is set before the event is raised, so a
 * re-entrant EndFlow does nothing.
 */
#include "game/battle/rules/dungeon/DungeonFlowBase.h"

namespace Morvane::Template {

Engine::Task<> DungeonFlowBase::Initialize(DungeonData dungeonData)
{
    _dungeonData = std::move(dungeonData);
    _isEnded = false;
    co_return;
}

void DungeonFlowBase::Cleanup()
{
    _onFlowEnded.Clear();
}

void DungeonFlowBase::EndFlow(bool isClear)
{
    if (_isEnded)
        return;
    _isEnded = true;
    _onFlowEnded.Raise(isClear);
}

} // namespace Morvane::Template
