/*
 * Keeps a process-wide queue of fetched plays and hands them to lanes in the order they came.
 * `Prefetch` fills the queue through `Enqueue`, `DropPlaysOf` thins it, and `AssignToSlot` moves
 * its front into the per-lane maps that the lookups read. `DropPlaysOf` touches only the queue, so
 * it has to run before the lanes are assigned.
 */
#include "game/battle/bots/replay/PvpBotReplaySession.h"

#include "engine/base/Time.h"
#include "game/backend/api/CX.h"
#include "game/battle/bots/replay/BotReplayOwnerMapper.h"
#include "game/battle/bots/replay/PvpBotScriptApi.h"

namespace Morvane::Template {

Engine::Task<> PvpBotReplaySession::Prefetch(int count)
{
    CX::PvpGetBotScriptRequest request;
    request.count = count;
    Engine::CancellationSource timeout;
    timeout.CancelAfter(PREFETCH_TIMEOUT_SECONDS, Engine::Time::Scaled());
    // Only a cancellation is swallowed here; other exceptions reach the awaiting caller.
    try {
        const auto answer = co_await CX::Pvp::GetBotScript(request, timeout.Token());
        if (answer.isRspOK())
            Enqueue(answer.Data);
    } catch (const Engine::OperationCanceled&) {
        // A slow backend leaves the lanes to bots of their own.
    }
}

void PvpBotReplaySession::Enqueue(const CX::PvpGetBotScriptResponse& answer)
{
    const PvpBotCommandConverter converter;
    for (const auto& script : answer.scripts) {
        if (script.commands.empty())
            continue;
        // A play whose id is empty or too long is still queued, without an id. Its lane can replay
        // the commands, but `TryGetAssignedOwner` will not find it.
        _pending.push_back({ converter.Convert(script.commands), PvpBotScriptApi::ReadDocumentId(script),
            BotReplayOwnerMapper::FromPvp(script.owner) });
    }
}

std::optional<PvpBotReplaySession::Assignment> PvpBotReplaySession::AssignToSlot(int slot)
{
    if (_pending.empty())
        return std::nullopt;
    PendingScript script = std::move(_pending.front());
    _pending.pop_front();
    // The commands and the assignment are copied out first because `script` is moved from below.
    _slotScripts[slot] = script.Commands;
    Assignment assignment;
    if (script.Owner)
        assignment.OwnerNickname = script.Owner->Nickname;
    assignment.DocumentId = script.DocumentId;
    if (script.DocumentId && !script.DocumentId->empty())
        _slotOwners[slot] = std::move(script);
    return assignment;
}

void PvpBotReplaySession::DropPlaysOf(const std::set<std::string>& nicknames)
{
    // Plays without a known owner stay, as there is no nickname to compare.
    std::erase_if(_pending,
        [&](const PendingScript& script) { return script.Owner && nicknames.contains(script.Owner->Nickname); });
}

SharedBotScriptCommands PvpBotReplaySession::TryGetScript(int slot)
{
    const auto found = _slotScripts.find(slot);
    return found == _slotScripts.end() ? nullptr : found->second;
}

std::shared_ptr<const BotReplayOwnerData> PvpBotReplaySession::TryGetAssignedOwner(
    int slot, const std::string& documentId)
{
    // The id must match as well as the lane, so an assignment left from another match is not taken
    // for this one. A play queued without owner data also gives null, which makes
    // `PvpBotOwnerStore::Ensure` fetch it.
    const auto found = _slotOwners.find(slot);
    if (found == _slotOwners.end() || found->second.DocumentId != documentId)
        return nullptr;
    return found->second.Owner;
}

bool PvpBotReplaySession::TryMarkReplayStarted(int slot)
{
    return _replayStartedSlots.insert(slot).second;
}

void PvpBotReplaySession::Clear()
{
    _slotScripts.clear();
    _slotOwners.clear();
    _replayStartedSlots.clear();
    _pending.clear();
}

} // namespace Morvane::Template
