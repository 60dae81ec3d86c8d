/*
 * Turns the chat history into report rows of lane, nickname and text, in the order of the history.
 * CanBuild guards both payloads, so a caller gets nothing rather than an empty list. The relay
 * client is looked up at each call, so the answer follows a change of room or master client.
 */
#include "game/battle/rules/communication/MatchChatReportBuilder.h"

#include "game/battle/rules/communication/ChatHistoryModel.h"
#include "game/matchmaking/PhotonMatchSession.h"

namespace Morvane::Template {

MatchChatReportBuilder::MatchChatReportBuilder(Engine::Ref<ChatHistoryModel> history)
    : _history(std::move(history))
{
}

bool MatchChatReportBuilder::IsRoomOwner()
{
    const auto& client = PhotonMatchSession::Client();
    return client && client->InRoom() && client->IsMasterClient();
}

std::optional<std::string> MatchChatReportBuilder::RoomId()
{
    const auto& client = PhotonMatchSession::Client();
    const Relay::RoomState* room = client ? client->CurrentRoom() : nullptr;
    return room ? std::optional<std::string>(room->Name) : std::nullopt;
}

bool MatchChatReportBuilder::CanBuild() const
{
    return _history && !_history->Messages().empty() && IsRoomOwner();
}

std::string MatchChatReportBuilder::ResolveNickname(const ChatMessage& message) const
{
    // Lines stored outside PvP carry no nickname, so theirs is looked up now by lane; an unknown
    // lane still gives an empty name.
    return message.SenderNickname.empty() ? _laneResolver.ResolveLaneNickname(message.SenderLane)
                                          : message.SenderNickname;
}

std::optional<std::vector<CX::StageClearChatListItem>> MatchChatReportBuilder::BuildStagePayload() const
{
    if (!CanBuild())
        return std::nullopt;
    std::vector<CX::StageClearChatListItem> items;
    items.reserve(_history->Messages().size());
    for (const ChatMessage& message : _history->Messages())
        items.push_back({ message.SenderLane, ResolveNickname(message), message.Message });
    return items;
}

// The return compiles only while both item names stand for one type; if they part, this needs its
// own loop.
std::optional<std::vector<CX::PvpClearChatListItem>> MatchChatReportBuilder::BuildPvpPayload() const
{
    // The two reports carry the same record.
    return BuildStagePayload();
}

} // namespace Morvane::Template
