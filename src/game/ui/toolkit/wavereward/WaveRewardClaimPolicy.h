#pragma once

#include "engine/base/Ref.h"
#include "game/tables/SpecRow.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace Morvane::Template {

class SpecData_LobbyWaveReward;
class UserInGameRecordModel;
class UserLobbyRewardModel;
class UserStageRecordModel;
struct LobbyWaveRewardData;

/// Decides which lobby wave reward comes next on each difficulty, whether it can be claimed, and which difficulty a
/// screen opens on. Rewards are claimed one by one in wave order, difficulty after difficulty. It keeps nothing of its
/// own: every answer reads the bound table and models as they are now. A slot index is a position in the
/// difficulty's rows sorted by wave (rows of equal wave keep their table order).
class WaveRewardClaimPolicy final {
public:
    /// The difficulties that carry lobby wave rewards, in claim order.
    static constexpr std::array<EDifficultyLevel, 3> OrderedDifficulties { EDifficultyLevel::Normal,
        EDifficultyLevel::Hard, EDifficultyLevel::Hell };

    /// Binds the table and the three models; may be called again at any time.
    void Setup(std::shared_ptr<SpecData_LobbyWaveReward> spec, Engine::Ref<UserLobbyRewardModel> lobbyRewardModel,
        Engine::Ref<UserStageRecordModel> stageRecordModel, Engine::Ref<UserInGameRecordModel> inGameRecordModel);
    /// The table exists and all three models are set.
    bool IsReady() const;

    bool IsDifficultyUnlocked(EDifficultyLevel difficulty) const;
    /// True without rows; else when the last claimed slot is the last row.
    bool IsDifficultyFullyClaimed(EDifficultyLevel difficulty) const;
    /// Every ordered difficulty below this one is fully claimed (always true for Normal and below).
    bool IsLowerDifficultiesClaimed(EDifficultyLevel difficulty) const;
    /// The best wave recorded on the difficulty, 0 without a record; never creates one.
    int GetRecordWave(EDifficultyLevel difficulty) const;
    /// The row after the last claimed one, whether its wave is reached or not; none when all are claimed.
    SpecRow<LobbyWaveRewardData> GetNextUnclaimedSlot(EDifficultyLevel difficulty) const;
    bool HasClaimableReward(EDifficultyLevel difficulty) const;
    bool HasAnyClaimableReward() const;
    /// The tab a screen opens on, from a non-empty list of candidates in the caller's order.
    EDifficultyLevel ResolveDefaultDifficulty(std::span<const EDifficultyLevel> candidates) const;

private:
    std::vector<SpecRow<LobbyWaveRewardData>> SortedRows(EDifficultyLevel difficulty) const;
    int LastClaimedIndex(EDifficultyLevel difficulty) const;

    std::shared_ptr<SpecData_LobbyWaveReward> _spec;
    Engine::Ref<UserLobbyRewardModel> _lobbyRewardModel;
    Engine::Ref<UserStageRecordModel> _stageRecordModel;
    Engine::Ref<UserInGameRecordModel> _inGameRecordModel;
};

} // namespace Morvane::Template
