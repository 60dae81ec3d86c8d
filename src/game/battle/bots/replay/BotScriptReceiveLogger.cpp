/*
 * Counts a script's commands by action type and writes the totals into a single log line after the
 * script's id, difficulty and try number. Types that don't occur are left out, and numbers outside
 * the counted range share one total at the end.
 */
#include "game/battle/bots/replay/BotScriptReceiveLogger.h"

#include "engine/reflect/Reflect.h"
#include "game/battle/rules/flow/EBattleActionType.h"
#include "game/core/RLog.h"

#include <array>
#include <fmt/format.h>

namespace Morvane::Template {

std::string BotScriptReceiveLogger::Compose(const CX::StageGetBotScriptResponse& data, int difficulty, int tryCount)
{
    std::array<int, ActionTypeCapacity> counts {};
    int outOfRange = 0;
    for (const auto& item : data.commands) {
        // The full wire value is tested before it serves as an index: 257 counts as out of range,
        // where narrowing it to a byte first would have added it to type 1.
        if (item.actionType >= 0 && item.actionType < ActionTypeCapacity)
            ++counts[size_t(item.actionType)];
        else
            ++outOfRange;
    }
    std::string line = fmt::format("[BotScript] id={} difficulty={} try={} total={}", data.bot_document_id, difficulty,
        tryCount, data.commands.size());
    for (int type = 0; type < ActionTypeCapacity; ++type) {
        if (counts[size_t(type)] == 0)
            continue;
        // A type without an enum name prints a question mark, but its number still identifies it:
        // three commands of an unnamed type 200 would read ?(200)=3.
        const auto name = Engine::EnumName(static_cast<EBattleActionType>(type));
        line += fmt::format(" {}({})={}", name ? std::string(*name) : "?", type, counts[size_t(type)]);
    }
    if (outOfRange > 0)
        line += fmt::format(" outOfRange={}", outOfRange);
    return line;
}

void BotScriptReceiveLogger::Log(const CX::StageGetBotScriptResponse& data, int difficulty, int tryCount)
{
    RLog::Log(Compose(data, difficulty, tryCount), "Bot");
}

} // namespace Morvane::Template
