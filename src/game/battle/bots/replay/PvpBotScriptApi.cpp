/*
 * Asks the backend for scripts by document id and converts each into an owner and a command list,
 * keyed by id. It also decides which ids are short enough to be published to the simulation.
 */
#include "game/battle/bots/replay/PvpBotScriptApi.h"

#include "game/backend/api/CX.h"
#include "game/core/RLog.h"

namespace Morvane::Template {

Engine::Task<std::optional<PvpBotScriptLookups>> PvpBotScriptApi::FetchScriptsAsync(
    std::vector<std::string> documentIds, Engine::CancellationToken token)
{
    CX::PvpGetBotScriptByIdsRequest request;
    request.bot_document_ids = std::move(documentIds);
    const auto answer = co_await CX::Pvp::GetBotScriptByIds(std::move(request), token);
    if (!answer.isRspOK())
        co_return std::nullopt;
    PvpBotScriptLookups lookups;
    for (const auto& script : answer.Data.scripts) {
        if (script.bot_document_id.empty())
            continue;
        // If the answer repeats an id, the last script wins. A script without commands still gets
        // a lookup, so its owner can be shown.
        lookups.insert_or_assign(script.bot_document_id,
            PvpBotScriptLookup(
                BotReplayOwnerMapper::FromPvpLookup(script.owner), _commandConverter.Convert(script.commands)));
    }
    co_return lookups;
}

std::optional<std::string> PvpBotScriptApi::ReadDocumentId(const CX::PvpGetBotScriptResponse_ScriptsItem& script)
{
    if (script.bot_document_id.empty())
        return std::nullopt;
    // The limit counts bytes, not characters, and is inclusive: 30 bytes pass, 31 are logged and
    // dropped.
    if (script.bot_document_id.size() <= MaxDocumentIdBytes)
        return script.bot_document_id;
    RLog::LogError(
        "[PvpBotScriptApi] 문서 ID 길이 초과 - 전파 생략(시드 봇 프로필 폴백) id=" + script.bot_document_id, "Bot");
    return std::nullopt;
}

} // namespace Morvane::Template
