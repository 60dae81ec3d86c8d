#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/dungeon/IDungeonFlow.h"

namespace Morvane::Template {

/// The shared part of the dungeon flows: keeps the row being played and ends the flow at most once.
class DungeonFlowBase : public Engine::Component, public IDungeonFlow {
    FIELDS(DungeonFlowBase)

public:
    Engine::Event<bool>& OnFlowEnded() override { return _onFlowEnded; }
    /// Stores the row and makes the flow endable again; completes at once.
    Engine::Task<> Initialize(DungeonData dungeonData) override;
    /// Drops every `OnFlowEnded` subscriber.
    void Cleanup() override;

    const DungeonData& GetDungeonData() const noexcept { return _dungeonData; }
    bool IsEnded() const noexcept { return _isEnded; }

protected:
    /// The first call raises `OnFlowEnded`; later ones do nothing.
    void EndFlow(bool isClear);

    DungeonData _dungeonData;
    bool _isEnded = false;

private:
    Engine::Event<bool> _onFlowEnded;
};

} // namespace Morvane::Template
