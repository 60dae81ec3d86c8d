#pragma once

#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "game/tables/dungeon/SpecData_Dungeon.h"

namespace Morvane::Template {

/// The mode-specific logic of a dungeon or PvP match, which `DungeonDirector` begins once the session runs and
/// which reports the match's outcome once, through `OnFlowEnded`.
class IDungeonFlow {
public:
    /// Raised once, with whether the match was won.
    virtual Engine::Event<bool>& OnFlowEnded() = 0;
    virtual EDungeonType DungeonType() const = 0;
    virtual Engine::Task<> Initialize(DungeonData dungeonData) = 0;
    virtual void Begin() = 0;
    virtual void Cleanup() = 0;

protected:
    ~IDungeonFlow() = default;
};

} // namespace Morvane::Template
