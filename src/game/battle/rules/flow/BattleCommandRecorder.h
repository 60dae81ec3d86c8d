#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"

#include <array>
#include <cstdint>

namespace Morvane::Template {

class IBattleGameClock;
class UserInGameModel;

/// Keeps the local player's actions of one battle, in order, with the wave and the whole match second of each. The
/// match report sends the log, and the backend serves it back to bots as a script to replay. Nothing is kept in
/// the tutorial or the balance test, and the log stops growing at `MaxEntries`.
class BattleCommandRecorder final : public Engine::Object, public IBattleCommandRecorder {
public:
    static constexpr size_t MaxEntries = 2000;

    /// One recorded action; values past `ValueCount` are 0.
    struct Entry {
        EBattleActionType ActionType = EBattleActionType::CaptainMove;
        uint16_t Wave = 0;
        int32_t TimeSec = 0;
        int32_t V0 = 0;
        int32_t V1 = 0;
        int32_t V2 = 0;
        int32_t V3 = 0;
        uint8_t ValueCount = 0;
    };

    BattleCommandRecorder(Engine::Ref<UserInGameModel> userInGameModel, Engine::Ref<IBattleGameClock> gameClock);

    bool HasEntries() const override { return !_entries.empty(); }
    void Record(EBattleActionType type) override;
    void Record(EBattleActionType type, int value0) override;
    void Record(EBattleActionType type, int value0, int value1) override;
    void Record(EBattleActionType type, int value0, int value1, int value2) override;
    void Record(EBattleActionType type, int value0, int value1, int value2, int value3) override;
    void UpdateLastHeroSummonCell(int heroIndex, int cellX, int cellY) override;
    std::optional<std::vector<CX::StageClearBattleCommandsItem>> BuildPayload() const override;
    std::optional<std::vector<CX::PvpClearBattleCommandsItem>> BuildPvpPayload() const override;

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    void Add(EBattleActionType type, uint8_t valueCount, const std::array<int32_t, 4>& values);

    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<IBattleGameClock> _gameClock;
    std::vector<Entry> _entries;
};

} // namespace Morvane::Template
