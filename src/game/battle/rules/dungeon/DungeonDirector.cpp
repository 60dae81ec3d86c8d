/*
 * Drives one dungeon flow in the order Initialize, BeginFlow, Cleanup, and turns its reported end
 * into a victory or a loss. If Initialize takes no flow, the later calls do nothing.
 */
#include "game/battle/rules/dungeon/DungeonDirector.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/dungeon/DungeonFlowBase.h"
#include "game/battle/rules/flow/GameResultHandler.h"

namespace Morvane::Template {
REGISTER_COMPONENT(DungeonDirector);

Engine::Task<> DungeonDirector::Initialize(DungeonData dungeonData)
{
    if (!_flow || _flow->DungeonType() != dungeonData.DungeonType)
        co_return;
    _currentFlow = _flow;
    // Cleanup can clear the member during the wait, so the awaited flow is held in a local.
    const Engine::Ref<DungeonFlowBase> flow = _currentFlow;
    co_await flow->Initialize(std::move(dungeonData));
    if (flow)
        flow->OnFlowEnded().Subscribe(this, &DungeonDirector::HandleFlowEnded);
}

void DungeonDirector::BeginFlow()
{
    if (_currentFlow)
        _currentFlow->Begin();
}

void DungeonDirector::Cleanup()
{
    if (_currentFlow) {
        // Unsubscribing comes first, so an end reported during the flow's own cleanup no longer
        // ends the match.
        _currentFlow->OnFlowEnded().Unsubscribe(this, &DungeonDirector::HandleFlowEnded);
        _currentFlow->Cleanup();
    }
    _currentFlow = {};
}

void DungeonDirector::HandleFlowEnded(bool isClear)
{
    if (_gameResultHandler)
        _gameResultHandler->RequestEndMatch(
            isClear, isClear ? EGameEndReason::Victory : EGameEndReason::GameConditionLost, true);
}

} // namespace Morvane::Template
