#pragma once

#include "game/battle/rules/flow/EBattleActionType.h"

namespace Morvane::Template {

/// The local player's action log of the battle, a scene service that may be absent.
class IBattleCommandRecorder {
public:
    /// Appends the action with its values and the current game time.
    virtual void Record(EBattleActionType type, int value0, int value1) = 0;
    virtual void Record(EBattleActionType type, int value0, int value1, int value2, int value3) = 0;

protected:
    ~IBattleCommandRecorder() = default;
};

} // namespace Morvane::Template
