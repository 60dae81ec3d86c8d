/*
 * Copies PvP command items field by field into a new list of stage items, keeping their order, and
 * returns it as a shared list that receivers can't modify.
 */
#include "game/battle/bots/replay/PvpBotCommandConverter.h"

namespace Morvane::Template {

SharedBotScriptCommands PvpBotCommandConverter::Convert(
    const std::vector<CX::PvpGetBotScriptResponse_ScriptsItem_CommandsItem>& list) const
{
    auto commands = std::make_shared<BotScriptCommands>();
    commands->reserve(list.size());
    for (const auto& item : list)
        commands->push_back(Create(item.actionType, item.wave, item.timeSec, item.values));
    return commands;
}

// Takes plain values instead of a wire item, so it isn't tied to one answer type. The vector comes
// in by value and is moved on, so a caller's named vector stays intact.
CX::StageGetBotScriptResponse_CommandsItem PvpBotCommandConverter::Create(
    int64_t actionType, int64_t wave, int64_t timeSec, std::vector<int64_t> values)
{
    CX::StageGetBotScriptResponse_CommandsItem item;
    item.actionType = actionType;
    item.wave = wave;
    item.timeSec = timeSec;
    item.values = std::move(values);
    return item;
}

} // namespace Morvane::Template
