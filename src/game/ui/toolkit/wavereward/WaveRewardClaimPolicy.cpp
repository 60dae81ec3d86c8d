/*
 * Answers which lobby wave reward is next and whether it can be claimed, by combining the reward
 * table with three player models. The core is a wave-sorted row list per difficulty plus the index
 * of the last claimed row; the next reward, the fully-claimed test and the claimable test all
 * build on these two. Setup must bind the table and models first, since an unbound one makes the
 * queries fall back to defaults such as no rows, nothing claimed or record 0.
 */
#include "game/ui/toolkit/wavereward/WaveRewardClaimPolicy.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stage/SpecData_LobbyWaveReward.h"
#include "game/ui/lobby/ranking/RankingDifficultyPolicy.h"
#include "game/ui/toolkit/wavereward/WaveRewardTables.h"

#include <algorithm>
#include <utility>

namespace Morvane::Template {

// Null while the table service or its manager does not exist, which leaves the policy not ready.
// Looking it up per call lets a later call find tables that came up meanwhile.
std::shared_ptr<SpecData_LobbyWaveReward> LobbyWaveRewardTable()
{
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    if (!tables || !tables->Manager())
        return nullptr;
    return tables->GetSpecData<SpecData_LobbyWaveReward>();
}

void WaveRewardClaimPolicy::Setup(std::shared_ptr<SpecData_LobbyWaveReward> spec,
    Engine::Ref<UserLobbyRewardModel> lobbyRewardModel, Engine::Ref<UserStageRecordModel> stageRecordModel,
    Engine::Ref<UserInGameRecordModel> inGameRecordModel)
{
    _spec = std::move(spec);
    _lobbyRewardModel = std::move(lobbyRewardModel);
    _stageRecordModel = std::move(stageRecordModel);
    _inGameRecordModel = std::move(inGameRecordModel);
}

bool WaveRewardClaimPolicy::IsReady() const
{
    return _spec && _lobbyRewardModel && _stageRecordModel && _inGameRecordModel;
}

// Sorts positions instead of rows and then copies the rows out in that order. The result is
// rebuilt on each call, and claimed indices are positions in it, not in the table.
std::vector<SpecRow<LobbyWaveRewardData>> WaveRewardClaimPolicy::SortedRows(EDifficultyLevel difficulty) const
{
    if (!_spec)
        return {};
    const auto rows = _spec->GetDatasByDifficulty(difficulty);
    // Stable: rows of equal wave keep their table order, so their slot indices never swap between calls.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::ranges::sort(order, [&](size_t a, size_t b) {
        // The sort itself is not stable; the original position as second key settles ties. Waves
        // 20, 10, 10 give the order 1, 2, 0.
        return std::pair(rows[a]->Wave, a) < std::pair(rows[b]->Wave, b);
    });
    std::vector<SpecRow<LobbyWaveRewardData>> sorted;
    sorted.reserve(rows.size());
    for (const size_t i : order)
        sorted.push_back(rows[i]);
    return sorted;
}

int WaveRewardClaimPolicy::LastClaimedIndex(EDifficultyLevel difficulty) const
{
    // -1 stands for nothing claimed, so that adding 1 gives the first row.
    return _lobbyRewardModel ? _lobbyRewardModel->GetLastClaimedIndex(difficulty) : -1;
}

bool WaveRewardClaimPolicy::IsDifficultyUnlocked(EDifficultyLevel difficulty) const
{
    return _inGameRecordModel && RankingDifficultyPolicy::GetMaxUnlocked(*_inGameRecordModel) >= difficulty;
}

bool WaveRewardClaimPolicy::IsDifficultyFullyClaimed(EDifficultyLevel difficulty) const
{
    const auto rows = SortedRows(difficulty);
    // With 5 rows the difficulty is done at index 4 but not at 3. No rows count as done, so an
    // empty difficulty does not block the ones above it.
    return rows.empty() || LastClaimedIndex(difficulty) >= static_cast<int>(rows.size()) - 1;
}

bool WaveRewardClaimPolicy::IsLowerDifficultiesClaimed(EDifficultyLevel difficulty) const
{
    for (const EDifficultyLevel lower : OrderedDifficulties) {
        // Relies on the list running from the lowest difficulty to the highest: for Hard, Normal
        // is checked and the loop ends at Hard itself.
        if (lower >= difficulty)
            return true;
        if (!IsDifficultyFullyClaimed(lower))
            return false;
    }
    return true;
}

int WaveRewardClaimPolicy::GetRecordWave(EDifficultyLevel difficulty) const
{
    if (!_stageRecordModel)
        return 0;
    // The lobby keys a stage record by the difficulty's value.
    for (const UserStageRecordData& record : _stageRecordModel->GetAllRecords())
        if (record._stage == static_cast<int>(difficulty))
            return record._wave;
    return 0;
}

SpecRow<LobbyWaveRewardData> WaveRewardClaimPolicy::GetNextUnclaimedSlot(EDifficultyLevel difficulty) const
{
    const auto rows = SortedRows(difficulty);
    // Last claimed -1 gives row 0; last claimed 4 of 5 rows gives 5, which is past the end and
    // yields no row.
    const int next = LastClaimedIndex(difficulty) + 1;
    if (next < 0 || next >= static_cast<int>(rows.size()))
        return nullptr;
    return rows[static_cast<size_t>(next)];
}

// The difficulty must be unlocked, have rows, and have all lower ones fully claimed; only then
// does the wave count. A next reward at wave 10 is claimable with a record of 10, not with 9.
bool WaveRewardClaimPolicy::HasClaimableReward(EDifficultyLevel difficulty) const
{
    if (!IsDifficultyUnlocked(difficulty))
        return false;
    if (SortedRows(difficulty).empty() || !IsLowerDifficultiesClaimed(difficulty))
        return false;
    const auto next = GetNextUnclaimedSlot(difficulty);
    return next && GetRecordWave(difficulty) >= next->Wave;
}

bool WaveRewardClaimPolicy::HasAnyClaimableReward() const
{
    return std::ranges::any_of(
        OrderedDifficulties, [this](EDifficultyLevel difficulty) { return HasClaimableReward(difficulty); });
}

// Tries the candidates in falling order of interest: the first with a claimable reward, then the
// first unlocked one with rewards left, then the last unlocked one, and at the end simply the
// first. With Normal and Hard unlocked and fully claimed and Hell locked, it picks Hard.
EDifficultyLevel WaveRewardClaimPolicy::ResolveDefaultDifficulty(std::span<const EDifficultyLevel> candidates) const
{
    if (candidates.empty())
        return EDifficultyLevel::Normal;
    for (const EDifficultyLevel candidate : candidates)
        if (HasClaimableReward(candidate))
            return candidate;
    for (const EDifficultyLevel candidate : candidates)
        if (IsDifficultyUnlocked(candidate) && !IsDifficultyFullyClaimed(candidate))
            return candidate;
    // Walks backwards, so with candidates in ascending order the highest unlocked difficulty wins.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        if (IsDifficultyUnlocked(*it))
            return *it;
    return candidates.front();
}

} // namespace Morvane::Template
