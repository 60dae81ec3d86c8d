/*
 * Picks the moment and the group for a bot's stage bounty and sends the spawn command. The gate
 * tests delay, cooldown and a random draw before the groups for the current difficulty are built
 * and kept for later calls. Execution picks a group, finds its row from the kill count, resolves
 * the reward and submits the spawn. The spawn time and cool time it then writes to the bot's
 * memory are what the gate reads next time.
 */
#include "game/battle/bots/decisions/BountySummonDecision.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/stage/SpecData_Bounty.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_BOT_DECISION(BountySummon, BountySummonDecision)
REGISTER_BOT_PARAMETERS(BountySummonDecisionParameters)

BountySummonDecision::BountySummonDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<BountySummonDecisionParameters>("BountySummonDecision", parameters))
{
}

bool BountySummonDecision::PassesCommonGate(BotContext& context, float initialDelay, float cooldown, float chance)
{
    const float now = BotContext::Now();
    // An initial delay of zero or less skips the start test altogether.
    if (initialDelay > 0 && now - context.Memory.GameStartTime < initialDelay)
        return false;
    // A bounty with a long cool time holds the bot back for that long.
    const float wait = std::max(cooldown, context.Memory.LastBountyCoolTime);
    // With a cooldown of 10 and a last cool time of 25, a summon made 20 seconds ago still blocks,
    // since the larger value counts.
    if (now - context.Memory.LastBountySpawnTime < wait)
        return false;
    // The draw comes last, so a call stopped by the delay or the cooldown uses up no random
    // number.
    return context.Random.Uniform() < chance;
}

bool BountySummonDecision::CanExecute(BotContext& context)
{
    if (!context.SpecManager
        || !PassesCommonGate(
            context, _params->InitialDelay(), _params->DecisionCooldown(), _params->SpawnChancePerTick()))
        return false;
    BuildGroups(context);
    return !_groups.empty();
}

EDifficultyLevel BountySummonDecision::GetCurrentDifficulty()
{
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const auto model = data ? data->UserInGameModel() : Engine::Ref<UserInGameModel>();
    const EDifficultyLevel difficulty = model ? model->Difficulty() : EDifficultyLevel::Normal;
    // None never leaves this method, so the cached difficulty's initial None cannot match and the
    // first build always runs.
    return difficulty == EDifficultyLevel::None ? EDifficultyLevel::Normal : difficulty;
}

void BountySummonDecision::BuildGroups(BotContext& context)
{
    const EDifficultyLevel difficulty = GetCurrentDifficulty();
    // An empty group list is not treated as cached: it is built again on each call, even at the
    // same difficulty.
    if (difficulty == _cachedDifficulty && !_groups.empty())
        return;
    const auto table = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Bounty>() : nullptr;
    if (!table) {
        _groups.clear();
        return;
    }
    BountyGroupResolver::BuildGroups(*table, difficulty, _groups);
    _cachedDifficulty = difficulty;
}

int BountySummonDecision::ResolveCurrentLevel(const BotContext& context, int groupIndex) const
{
    const SpecRow<BountyData> row
        = _groups[size_t(groupIndex)].ResolveData(BountyLevelHelper::GetKillCount(context.PlayerIndex, groupIndex));
    // A group with no row for its kill count ranks as level 0.
    return row ? row->Level : 0;
}

int BountySummonDecision::PickGroupByLevel(BotContext& context, bool highest) const
{
    // The extreme below is read through an iterator, which an empty list would leave pointing at
    // nothing.
    if (_groups.empty())
        return -1;
    std::vector<int> levels(_groups.size());
    for (size_t i = 0; i < _groups.size(); ++i)
        levels[i] = ResolveCurrentLevel(context, static_cast<int>(i));
    const int extreme
        = highest ? *std::max_element(levels.begin(), levels.end()) : *std::min_element(levels.begin(), levels.end());
    // Ties are settled by a draw: for levels 3, 1, 1 and the lowest wanted, the candidates are
    // groups 1 and 2.
    std::vector<int> atExtreme;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] == extreme)
            atExtreme.push_back(static_cast<int>(i));
    return atExtreme[size_t(context.Random.Range(0, static_cast<int32_t>(atExtreme.size())))];
}

int BountySummonDecision::PickGroupIndex(BotContext& context) const
{
    using Mode = BountySummonDecisionParameters::BountyPickMode;
    switch (_params->PickMode()) {
    case Mode::HighestLevel:
        return PickGroupByLevel(context, true);
    case Mode::Random:
        return _groups.empty() ? -1 : context.Random.Range(0, static_cast<int32_t>(_groups.size()));
    case Mode::LowestLevel:
        return PickGroupByLevel(context, false);
    }
    return 0;
}

void BountySummonDecision::Execute(BotContext& context)
{
    // Returns at once while the cached groups still fit; it rebuilds if the difficulty has changed
    // since the check.
    BuildGroups(context);
    if (_groups.empty())
        return;
    const int group = PickGroupIndex(context);
    if (group < 0)
        return;
    const SpecRow<BountyData> row
        = _groups[size_t(group)].ResolveData(BountyLevelHelper::GetKillCount(context.PlayerIndex, group));
    if (!row)
        return;
    const auto rewards = GlobalServiceLocator::Instance().Get<IRewardService>();
    const auto currencies = context.SpecManager->GetSpecData<SpecData_InGameCurrencyDef>();
    // Without a reward service the bounty is still sent, with a default reward.
    const BountyCurrency reward = rewards
        ? BountyRewardResolver::ResolveQuantumCurrency(row, rewards.TryGet(), currencies.get())
        : BountyCurrency {};
    // A co-op bot's bounty carries no damage value and no second reward.
    BotCommandBridge::SubmitBountySpawn(context.PlayerIndex, row->Idx, row->EnemyIndex, group,
        BotCommandBridge::ToFixed(static_cast<float>(row->EnemyHealth)), BotCommandBridge::ToFixed(row->EnemySpeed),
        BotCommandBridge::ToFixed(static_cast<float>(row->Timeout)),
        BotCommandBridge::ToFixed(static_cast<float>(row->CoolTime)), reward.Type, reward.Amount, 0, 0, 0);
    // Written only after a submit, so an early return above starts no cooldown.
    context.Memory.LastBountySpawnTime = BotContext::Now();
    context.Memory.LastBountyCoolTime = static_cast<float>(row->CoolTime);
}

} // namespace Morvane::Template
