#pragma once

#include "game/backend/api/CXMatchRecords.h"
#include "game/battle/rules/flow/EBattleActionType.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

/// The local player's action log of the battle, a scene service that may be absent. Every `Record` keeps its values
/// from the first on and remembers how many were given.
class IBattleCommandRecorder {
public:
    virtual bool HasEntries() const = 0;
    virtual void Record(EBattleActionType type) = 0;
    virtual void Record(EBattleActionType type, int value0) = 0;
    virtual void Record(EBattleActionType type, int value0, int value1) = 0;
    virtual void Record(EBattleActionType type, int value0, int value1, int value2) = 0;
    virtual void Record(EBattleActionType type, int value0, int value1, int value2, int value3) = 0;
    /// Gives the newest summon of the hero that has no cell yet the cell it was placed on.
    virtual void UpdateLastHeroSummonCell(int heroIndex, int cellX, int cellY) = 0;
    /// The log as the stage report carries it; nothing for an empty log.
    virtual std::optional<std::vector<CX::StageClearBattleCommandsItem>> BuildPayload() const = 0;
    /// The log as the PvP report carries it; nothing for an empty log.
    virtual std::optional<std::vector<CX::PvpClearBattleCommandsItem>> BuildPvpPayload() const = 0;

protected:
    ~IBattleCommandRecorder() = default;
};

} // namespace Morvane::Template
