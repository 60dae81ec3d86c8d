/*
 * Plays a recording back through a cursor that only moves forward over a fixed list of entries.
 * The constructor narrows the wire items once; afterwards a caller peeks at the head and either
 * consumes it or leaves it for a later peek. Beside the cursor, the script keeps the second at
 * which the head was first found due, negative while there is none. Entries go strictly in list
 * order, so a head that isn't due holds back those behind it, even due ones.
 */
#include "game/battle/bots/replay/BotReplayScript.h"

namespace Morvane::Template {

namespace {

// The wire carries 64-bit numbers; the replay keeps their low bits.
BotReplayScript::ReplayEntry ToEntry(const CX::StageGetBotScriptResponse_CommandsItem& item)
{
    BotReplayScript::ReplayEntry entry;
    // The action type keeps its low 8 bits, so 257 would read as 1.
    entry.ActionType = static_cast<EBattleActionType>(static_cast<uint8_t>(item.actionType));
    entry.Wave = static_cast<int32_t>(item.wave);
    entry.TimeSec = static_cast<float>(item.timeSec);
    // The pointers let the loop fill the fields by position. Values 7, 2, 5 leave V3 at 0 with a
    // ValueCount of 3; a fifth value is dropped but still counted.
    int32_t* values[] = { &entry.V0, &entry.V1, &entry.V2, &entry.V3 };
    for (size_t i = 0; i < item.values.size() && i < 4; ++i)
        *values[i] = static_cast<int32_t>(item.values[i]);
    entry.ValueCount = static_cast<int32_t>(item.values.size());
    return entry;
}

} // namespace

BotReplayScript::BotReplayScript(const std::vector<CX::StageGetBotScriptResponse_CommandsItem>& commands)
{
    _entries.reserve(commands.size());
    for (const auto& item : commands)
        _entries.push_back(ToEntry(item));
}

std::optional<BotReplayScript::ReplayEntry> BotReplayScript::TryPeekHead() const
{
    if (IsExhausted())
        return std::nullopt;
    return _entries[size_t(_cursor)];
}

bool BotReplayScript::IsDue(const ReplayEntry& entry, int currentWave, float elapsed)
{
    // An entry of an earlier wave is due whatever its second: recorded for wave 3 at second 90, it
    // is due at second 60 once wave 4 runs.
    return entry.TimeSec <= elapsed || entry.Wave < currentWave;
}

std::optional<BotReplayScript::ReplayEntry> BotReplayScript::TryPeekDue(int currentWave, float elapsed)
{
    while (!IsExhausted()) {
        const ReplayEntry& head = _entries[size_t(_cursor)];
        if (!IsDue(head, currentWave, elapsed)) {
            _headDueSince = -1.0f;
            return std::nullopt;
        }
        if (_headDueSince < 0.0f)
            _headDueSince = elapsed;
        // The wait runs from the first peek that found the head due, not from its recorded second:
        // first seen due at 40, it is still returned at 55 and dropped after that.
        if (elapsed - _headDueSince <= StaleSeconds)
            return head;
        // This also clears the due time, so the next head starts a wait of its own and isn't
        // dropped along with this one.
        ConsumeHead();
    }
    return std::nullopt;
}

int BotReplayScript::SkipPassed(int currentWave, float elapsed)
{
    int skipped = 0;
    while (!IsExhausted() && IsDue(_entries[size_t(_cursor)], currentWave, elapsed)) {
        ConsumeHead();
        ++skipped;
    }
    return skipped;
}

void BotReplayScript::ConsumeHead()
{
    // The guard stops the cursor at the end of the list, so RemainingCount doesn't fall below 0.
    if (!IsExhausted())
        ++_cursor;
    _headDueSince = -1.0f;
}

int BotReplayScript::CollectHeroIndices(
    const std::vector<CX::StageGetBotScriptResponse_CommandsItem>& commands, std::set<int>& heroes)
{
    int added = 0;
    for (const auto& item : commands) {
        const auto type = static_cast<EBattleActionType>(static_cast<uint8_t>(item.actionType));
        // The insert tells whether the hero was new: summons of 5, 5 and 8 into a set that already
        // holds 8 add one and return 1.
        if ((type == EBattleActionType::HeroSummon || type == EBattleActionType::HeroInteraction)
            && !item.values.empty() && heroes.insert(static_cast<int>(item.values[0])).second)
            ++added;
    }
    return added;
}

} // namespace Morvane::Template
