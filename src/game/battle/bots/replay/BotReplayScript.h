#pragma once

#include "game/backend/api/CXMatchRecords.h"
#include "game/battle/rules/flow/EBattleActionType.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace Morvane::Template {

/// A recorded play as a cursor over the entries that are due: an entry falls due at its recorded match second, or
/// at once when the match has left its recorded wave. A due entry that waits longer than `StaleSeconds` (because it
/// cannot be carried out) is dropped.
class BotReplayScript final {
public:
    static constexpr float StaleSeconds = 15.0f;

    /// One recorded action, with its first four values; `ValueCount` says how many the recording carried.
    struct ReplayEntry {
        EBattleActionType ActionType = EBattleActionType::CaptainMove;
        int32_t Wave = 0;
        float TimeSec = 0.0f;
        int32_t V0 = 0;
        int32_t V1 = 0;
        int32_t V2 = 0;
        int32_t V3 = 0;
        int32_t ValueCount = 0;
    };

    /// The entries in the server's order.
    explicit BotReplayScript(const std::vector<CX::StageGetBotScriptResponse_CommandsItem>& commands);

    int TotalCount() const { return static_cast<int>(_entries.size()); }
    int RemainingCount() const { return TotalCount() - _cursor; }
    bool IsExhausted() const { return _cursor >= TotalCount(); }

    /// The head without a due test; nothing when exhausted.
    std::optional<ReplayEntry> TryPeekHead() const;
    /// The head when it is due, after dropping the stale heads before it.
    std::optional<ReplayEntry> TryPeekDue(int currentWave, float elapsed);
    /// Consumes every leading entry that is due; how many.
    int SkipPassed(int currentWave, float elapsed);
    void ConsumeHead();
    /// Restarts the head's due time, keeping it at the head.
    void DeferHead() { _headDueSince = -1.0f; }

    /// Adds the hero of every summon and interaction to `heroes`; how many were new.
    static int CollectHeroIndices(
        const std::vector<CX::StageGetBotScriptResponse_CommandsItem>& commands, std::set<int>& heroes);

private:
    static bool IsDue(const ReplayEntry& entry, int currentWave, float elapsed);

    std::vector<ReplayEntry> _entries;
    int _cursor = 0;
    float _headDueSince = -1.0f;
};

} // namespace Morvane::Template
