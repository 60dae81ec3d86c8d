/*
 * Holds box rewards to a daily limit, working out the remainder from the setting's limit and the
 * count in the lobby reward model. IsLimitReached only asks whether anything is left, while
 * Accumulate trims the reward list and raises the model's count as it goes.
 */
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxLimiter.h"

#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/tables/stage/SpecData_DifficultyRewardBox.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxSetting.h"

#include <algorithm>

namespace Morvane::Template {

DifficultyRewardBoxLimiter::DifficultyRewardBoxLimiter(
    std::shared_ptr<SpecData_DifficultyRewardBox> specDifficultyRewardBox,
    Engine::Ref<UserLobbyRewardModel> lobbyRewardModel, Engine::Ref<DifficultyRewardBoxSetting> setting)
    : _specDifficultyRewardBox(std::move(specDifficultyRewardBox))
    , _lobbyRewardModel(std::move(lobbyRewardModel))
    , _setting(std::move(setting))
{
}

bool DifficultyRewardBoxLimiter::IsBoxCurrency(int rewardIndex) const
{
    return _specDifficultyRewardBox && _specDifficultyRewardBox->IsBoxCurrency(rewardIndex);
}

int DifficultyRewardBoxLimiter::GetRemainingToday() const
{
    const int obtained = _lobbyRewardModel ? _lobbyRewardModel->DifficultyBoxObtainedToday() : 0;
    // Reads _setting unchecked, so callers test it first. With a limit of 5 and 7 obtained the
    // result is 0, not -2.
    return std::max(0, _setting->DailyObtainLimit() - obtained);
}

bool DifficultyRewardBoxLimiter::IsLimitReached(int rewardIndex) const
{
    if (!_setting || !IsBoxCurrency(rewardIndex))
        return false;
    return GetRemainingToday() <= 0;
}

void DifficultyRewardBoxLimiter::Accumulate(RewardList* rewards)
{
    if (!_setting || !rewards)
        return;
    // The keys are gathered first because the loop below erases entries, which must not happen
    // while the list is being iterated.
    _boxRewardKeyBuffer.clear();
    for (const auto& [index, amount] : *rewards)
        if (IsBoxCurrency(index))
            _boxRewardKeyBuffer.push_back(index);
    for (const int key : _boxRewardKeyBuffer) {
        const auto entry
            = std::find_if(rewards->begin(), rewards->end(), [key](const auto& reward) { return reward.first == key; });
        if (entry == rewards->end())
            continue;
        // The remainder is read afresh for each key, so earlier boxes count against later ones:
        // with 2 left, an entry of 4 becomes 2 and the next box entry is removed.
        const int64_t capped = std::min<int64_t>(entry->second, GetRemainingToday());
        if (capped < 1) {
            rewards->erase(entry); // keeps the order of the rest
            continue;
        }
        entry->second = capped;
        if (_lobbyRewardModel)
            _lobbyRewardModel->AddDifficultyBoxObtained(static_cast<int>(capped));
    }
}

} // namespace Morvane::Template
