#pragma once

#include "engine/base/Object.h"

#include <cstdint>
#include <deque>
#include <string>

namespace Morvane::Template {

/// One chat line of the match. `SenderLane` is the zero-based slot, -1 when unknown; the nickname is filled only in
/// PvP, empty elsewhere.
struct ChatMessage {
    int32_t SenderLane = -1;
    bool IsLocal = false;
    std::string SenderNickname;
    std::string Message;
};

/// The chat of one match, oldest first, keeping the last `MAX_MESSAGES`. `TotalAdded` counts every line ever added,
/// so a reader that remembers it can tell how many arrived since, even after old lines were dropped.
class ChatHistoryModel final : public Engine::Object {
public:
    static constexpr size_t MAX_MESSAGES = 200;

    void Add(int32_t senderLane, bool isLocal, std::string senderNickname, std::string message);
    const std::deque<ChatMessage>& Messages() const noexcept { return _messages; }
    int64_t TotalAdded() const noexcept { return _totalAdded; }

private:
    std::deque<ChatMessage> _messages;
    int64_t _totalAdded = 0;
};

} // namespace Morvane::Template
