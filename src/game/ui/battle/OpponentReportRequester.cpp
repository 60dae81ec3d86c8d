/*
 * Works in two steps: Capture copies the partner's identity, the stage progress and the room name
 * into members, and SendAsync later builds the request from those copies alone. The copies let the
 * report go out after the session and the snapshot have changed. Sending doesn't clear them, so a
 * failed report can be sent again without a new capture.
 */
#include "game/ui/battle/OpponentReportRequester.h"

#include "game/backend/api/CX.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/ui/battle/ResultOpponentSnapshot.h"

#include <stdexcept>

namespace Morvane::Template {

namespace {

// Turns an empty text into an absent field. The gamer id and the bot document don't need it, since
// Capture doesn't store either of them empty.
std::optional<std::string> NonEmpty(const std::optional<std::string>& text)
{
    return text && !text->empty() ? text : std::nullopt;
}

} // namespace

void OpponentReportRequester::Capture(bool isBotMatch, int32_t difficulty, int32_t wave)
{
    _isBotMatch = isBotMatch;
    _difficulty = difficulty;
    _wave = wave;
    _photonRoomId.reset();
    if (const auto& client = PhotonMatchSession::Client())
        if (const Relay::RoomState* room = client->CurrentRoom())
            _photonRoomId = room->Name;

    // Cleared first, so a second Capture can't mix a former human partner's id with a bot's
    // document.
    _opponentGamerId.reset();
    _botDocumentId.reset();
    _opponentNickName.reset();
    if (isBotMatch) {
        if (const auto& profile = BotMatchSession::Profile())
            _opponentNickName = profile->Nickname;
        // A bot that replays a recorded match is reported by that recording; one without is named by the client.
        if (const auto& script = BotMatchSession::ReplayScriptData(); script && !script->bot_document_id.empty()) {
            _botDocumentId = script->bot_document_id;
        } else {
            const std::string name
                = _opponentNickName && !_opponentNickName->empty() ? *_opponentNickName : CLIENT_BOT_UNKNOWN_NAME;
            // The prefix marks an id made up here: a bot nicknamed Rook becomes "client:Rook", one
            // without a nickname "client:unknown".
            _botDocumentId = std::string(CLIENT_BOT_ID_PREFIX) + name;
        }
    } else if (ResultOpponentSnapshot::HasValue()) {
        // An empty gamer id stays absent, which makes HasOpponent false even though the nickname
        // is still taken.
        if (!ResultOpponentSnapshot::GamerId().empty())
            _opponentGamerId = ResultOpponentSnapshot::GamerId();
        _opponentNickName = ResultOpponentSnapshot::Nickname();
    }
    _isCaptured = true;
}

Engine::Task<EOpponentReportResult> OpponentReportRequester::SendAsync(Engine::CancellationToken token)
{
    if (!_isCaptured)
        throw std::logic_error("OpponentReportRequester.Capture가 호출되지 않았습니다.");
    CX::ReportInsertRequest request;
    request.is_bot_match = _isBotMatch;
    request.difficulty = _difficulty;
    request.current_wave = _wave;
    request.report_type = REPORT_TYPE_AFK;
    request.match_type = MATCH_TYPE_STAGE;
    request.opponent_gamer_id = _opponentGamerId;
    request.bot_document_id = _botDocumentId;
    request.opponent_nick_name = NonEmpty(_opponentNickName);
    request.photon_room_id = NonEmpty(_photonRoomId);
    const auto answer = co_await CX::Report::Insert(std::move(request), token);
    // Only a failed answer maps to Failed; a duplicate is a successful answer that carries a flag.
    if (!answer.isRspOK())
        co_return EOpponentReportResult::Failed;
    co_return answer.Data.duplicated ? EOpponentReportResult::Duplicated : EOpponentReportResult::Reported;
}

} // namespace Morvane::Template
