#pragma once

#include "game/backend/api/CXMatchRecords.h"
#include "game/battle/rules/flow/EBattleActionType.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Morvane::Template::Testing {

/// One command of a recorded script as the backend hands it to a bot: the action, its wave and second, its values.
inline CX::StageGetBotScriptResponse_CommandsItem At(
    EBattleActionType type, int64_t wave, int64_t timeSec, std::vector<int64_t> values = {})
{
    return { static_cast<int64_t>(type), wave, timeSec, std::move(values) };
}

} // namespace Morvane::Template::Testing
