#pragma once

#include "game/backend/api/CXMatchRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Template {

/// A bot script's commands in the form the replay reads; shared, as several lanes and stores may hold one script.
using BotScriptCommands = std::vector<CX::StageGetBotScriptResponse_CommandsItem>;
using SharedBotScriptCommands = std::shared_ptr<const BotScriptCommands>;

/// Turns the command items of either PvP script answer into the stage script's items that the replay reads.
class PvpBotCommandConverter final {
public:
    SharedBotScriptCommands Convert(
        const std::vector<CX::PvpGetBotScriptResponse_ScriptsItem_CommandsItem>& list) const;
    static CX::StageGetBotScriptResponse_CommandsItem Create(
        int64_t actionType, int64_t wave, int64_t timeSec, std::vector<int64_t> values);
};

} // namespace Morvane::Template
