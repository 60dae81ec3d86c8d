#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/dungeon/SpecData_Dungeon.h"

namespace Morvane::Template {

class DungeonFlowBase;
class GameResultHandler;

/// Runs the scene's dungeon flow: takes it when its type is the dungeon row's, begins it once the session is up and
/// ends the match through the result handler when the flow reports its end. A scene whose flow does not match the
/// row runs without one.
class DungeonDirector final : public Engine::Component {
    FIELDS(DungeonDirector, _gameResultHandler, _flow)

public:
    Engine::Task<> Initialize(DungeonData dungeonData);
    void BeginFlow();
    void Cleanup();

    /// The flow in use; none when the scene's flow does not fit the dungeon.
    Engine::Ref<DungeonFlowBase> CurrentFlow() const { return _currentFlow; }
    void HandleFlowEnded(bool isClear);

protected:
    void OnDestroy() override { Cleanup(); }

private:
    Engine::Ref<GameResultHandler> _gameResultHandler;
    Engine::Ref<DungeonFlowBase> _flow;
    Engine::Ref<DungeonFlowBase> _currentFlow;
};

} // namespace Morvane::Template
