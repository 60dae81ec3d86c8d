#pragma once

#include "game/backend/api/CXMatchRecords.h"

#include <string>

namespace Morvane::Template {

/// A one-line summary of a received stage bot script, by action type, for diagnosing what the backend served.
class BotScriptReceiveLogger final {
public:
    static constexpr int ActionTypeCapacity = 256;

    static std::string Compose(const CX::StageGetBotScriptResponse& data, int difficulty, int tryCount);
    static void Log(const CX::StageGetBotScriptResponse& data, int difficulty, int tryCount);
};

} // namespace Morvane::Template
