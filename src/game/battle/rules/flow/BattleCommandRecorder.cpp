/*
 * Builds an in-memory log of battle actions and converts it to report items on request. The
 * `Record` overloads all go through `Add`, which stamps the wave and time at the moment of the
 * call, so an action has to be recorded when it happens. A hero summon can be logged before its
 * cell is known and completed later by `UpdateLastHeroSummonCell`.
 */
#include "game/battle/rules/flow/BattleCommandRecorder.h"

#include "engine/base/Rounding.h"
#include "game/battle/rules/flow/IBattleGameClock.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tutorial/TutorialMatchSession.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

constexpr size_t InitialCapacity = 256;

} // namespace

BattleCommandRecorder::BattleCommandRecorder(
    Engine::Ref<UserInGameModel> userInGameModel, Engine::Ref<IBattleGameClock> gameClock)
    : _userInGameModel(std::move(userInGameModel))
    , _gameClock(std::move(gameClock))
{
    _entries.reserve(InitialCapacity);
}

void BattleCommandRecorder::Record(EBattleActionType type)
{
    // Slots that an overload leaves out are zero-initialized; the count tells a real 0 from an
    // unused slot.
    Add(type, 0, {});
}

void BattleCommandRecorder::Record(EBattleActionType type, int value0)
{
    Add(type, 1, { value0 });
}

void BattleCommandRecorder::Record(EBattleActionType type, int value0, int value1)
{
    Add(type, 2, { value0, value1 });
}

void BattleCommandRecorder::Record(EBattleActionType type, int value0, int value1, int value2)
{
    Add(type, 3, { value0, value1, value2 });
}

void BattleCommandRecorder::Record(EBattleActionType type, int value0, int value1, int value2, int value3)
{
    Add(type, 4, { value0, value1, value2, value3 });
}

void BattleCommandRecorder::Add(EBattleActionType type, uint8_t valueCount, const std::array<int32_t, 4>& values)
{
    if (TutorialMatchSession::IsActive() || BalanceTestMatchSession::IsActive)
        return;
    // A full log drops new entries and keeps the oldest ones.
    if (_entries.size() >= MaxEntries)
        return;
    const int wave = _userInGameModel ? _userInGameModel->Wave() : 0;
    const float elapsed = _gameClock ? _gameClock->ElapsedGameSec() : 0.0f;
    // The wave is clamped before the cast, as a plain cast to 16 bits would turn 65536 into 0.
    // Time loses its fraction: 12.9 is stored as 12.
    _entries.push_back({ type, static_cast<uint16_t>(std::clamp(wave, 0, 65535)), Engine::TruncateToInt(elapsed),
        values[0], values[1], values[2], values[3], valueCount });
}

void BattleCommandRecorder::UpdateLastHeroSummonCell(int heroIndex, int cellX, int cellY)
{
    // Searches from the newest entry for a summon of this hero that still holds one value. Hero 7
    // at cell 2, 3 turns the values {7} into {7, 2, 3}; the count of 3 keeps a later call from
    // overwriting it. Without a match nothing changes.
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
        if (entry->ActionType != EBattleActionType::HeroSummon || entry->V0 != heroIndex || entry->ValueCount != 1)
            continue;
        entry->V1 = cellX;
        entry->V2 = cellY;
        entry->ValueCount = 3;
        return;
    }
}

std::optional<std::vector<CX::StageClearBattleCommandsItem>> BattleCommandRecorder::BuildPayload() const
{
    if (_entries.empty())
        return std::nullopt;
    std::vector<CX::StageClearBattleCommandsItem> items;
    items.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        CX::StageClearBattleCommandsItem item;
        item.actionType = static_cast<int64_t>(entry.ActionType);
        item.wave = entry.Wave;
        item.timeSec = entry.TimeSec;
        const std::array<int32_t, 4> values { entry.V0, entry.V1, entry.V2, entry.V3 };
        // Only the first `ValueCount` values are sent, so the list's length shows how many the
        // action carried.
        item.values.assign(values.begin(), values.begin() + std::min<size_t>(entry.ValueCount, values.size()));
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<std::vector<CX::PvpClearBattleCommandsItem>> BattleCommandRecorder::BuildPvpPayload() const
{
    // The PvP report's items have the stage report's shape.
    return BuildPayload();
}

} // namespace Morvane::Template
