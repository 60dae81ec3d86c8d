/*
 * Rolls a percentage chance for a box reward the first time its index is asked about and answers
 * later questions from the stored result, until Reset empties the store.
 */
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxDropRoller.h"

#include "engine/base/Random.h"
#include "game/tables/stage/SpecData_DifficultyRewardBox.h"
#include "game/ui/lobby/rewardbox/DifficultyRewardBoxSetting.h"

namespace Morvane::Template {

DifficultyRewardBoxDropRoller::DifficultyRewardBoxDropRoller(
    std::shared_ptr<SpecData_DifficultyRewardBox> specDifficultyRewardBox,
    Engine::Ref<DifficultyRewardBoxSetting> setting)
    : _specDifficultyRewardBox(std::move(specDifficultyRewardBox))
    , _setting(std::move(setting))
{
}

bool DifficultyRewardBoxDropRoller::IsDropFailed(int rewardIndex)
{
    // Rewards that are no box leave before the lookup, so they use no random number and store
    // nothing.
    if (!_setting || !_specDifficultyRewardBox || !_specDifficultyRewardBox->IsBoxCurrency(rewardIndex))
        return false;
    if (const auto rolled = _rolledResults.find(rewardIndex); rolled != _rolledResults.end())
        return !rolled->second;
    const bool dropped = Engine::Random::Shared().Range(0, 100) < _setting->DropChancePercent();
    _rolledResults.emplace(rewardIndex, dropped);
    return !dropped;
}

} // namespace Morvane::Template
