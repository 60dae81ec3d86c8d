#pragma once

#include "engine/base/Task.h"
#include "game/battle/bots/replay/BotReplayOwnerData.h"
#include "game/battle/bots/replay/PvpBotCommandConverter.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Morvane::Template {

/// The recorded plays this client fetched for the bot lanes of a PvP match and which lane got which. It lives across
/// matches, so a client rejoining its match keeps its assignments; `Clear` starts over.
class PvpBotReplaySession final {
public:
    /// A fetched play not yet given to a lane.
    struct PendingScript {
        SharedBotScriptCommands Commands;
        std::optional<std::string> DocumentId;
        std::shared_ptr<const BotReplayOwnerData> Owner;
    };
    /// What a lane was given: the nickname and document id that the simulation is told.
    struct Assignment {
        std::optional<std::string> OwnerNickname;
        std::optional<std::string> DocumentId;
    };

    static constexpr double PREFETCH_TIMEOUT_SECONDS = 10.0; // of game time

    /// Fetches up to `count` recorded plays into the queue; a slow or failed backend queues nothing.
    static Engine::Task<> Prefetch(int count);
    /// Gives the lane the next queued play; nothing when the queue is empty.
    static std::optional<Assignment> AssignToSlot(int slot);
    /// Drops the queued plays recorded by any of these players: a lane must not wear the name of someone who plays
    /// in the same match.
    static void DropPlaysOf(const std::set<std::string>& nicknames);
    static SharedBotScriptCommands TryGetScript(int slot);
    /// The owner of the lane when this client assigned it with that id.
    static std::shared_ptr<const BotReplayOwnerData> TryGetAssignedOwner(int slot, const std::string& documentId);
    /// True the first time per lane on this client.
    static bool TryMarkReplayStarted(int slot);
    static void Clear();

    /// Queues the plays of an answer that carry commands, in answer order.
    static void Enqueue(const CX::PvpGetBotScriptResponse& answer);
    static size_t PendingCount() { return _pending.size(); }

private:
    static inline std::map<int, SharedBotScriptCommands> _slotScripts;
    static inline std::map<int, PendingScript> _slotOwners;
    static inline std::set<int> _replayStartedSlots;
    static inline std::deque<PendingScript> _pending;
};

} // namespace Morvane::Template
