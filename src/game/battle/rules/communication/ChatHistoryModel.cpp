/*
 * Appends chat lines and drops the oldest beyond `MAX_MESSAGES`: the 201st line pushes out the
 * first, while `_totalAdded` reads 201.
 */
#include "game/battle/rules/communication/ChatHistoryModel.h"

namespace Morvane::Template {

void ChatHistoryModel::Add(int32_t senderLane, bool isLocal, std::string senderNickname, std::string message)
{
    _messages.push_back({ senderLane, isLocal, std::move(senderNickname), std::move(message) });
    ++_totalAdded;
    while (_messages.size() > MAX_MESSAGES)
        _messages.pop_front();
}

} // namespace Morvane::Template
