#pragma once

#include "engine/base/Ref.h"
#include "game/backend/api/CXMatchRecords.h"
#include "game/battle/rules/communication/CommunicationLaneResolver.h"

#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

class ChatHistoryModel;
struct ChatMessage;

/// The chat log that goes with a match report. Only the relay room's master client builds it, so the backend gets
/// each match's chat once.
class MatchChatReportBuilder final {
public:
    explicit MatchChatReportBuilder(Engine::Ref<ChatHistoryModel> history);

    /// A history with at least one line, on the room's master client.
    bool CanBuild() const;
    std::optional<std::vector<CX::StageClearChatListItem>> BuildStagePayload() const;
    std::optional<std::vector<CX::PvpClearChatListItem>> BuildPvpPayload() const;
    static bool IsRoomOwner();
    /// The room's name; nothing outside a room.
    static std::optional<std::string> RoomId();
    /// The nickname stored with the line, else that of its lane in the match.
    std::string ResolveNickname(const ChatMessage& message) const;

private:
    Engine::Ref<ChatHistoryModel> _history;
    CommunicationLaneResolver _laneResolver;
};

} // namespace Morvane::Template
