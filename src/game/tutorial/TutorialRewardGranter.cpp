/*
 * Sends each reward of a step down one of three routes, chosen by its currency index alone. Grant
 * walks the rewards in order; GrantInGameCurrency turns the in-battle ones into a simulation
 * command, so the match applies them rather than this code. For example, 90500 goes to the
 * currency model, 91001 to the match, and 92000 or 500 to the reward service.
 */
#include "game/tutorial/TutorialRewardGranter.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IRewardService.h"
#include "game/tutorial/TutorialStepData.h"
#include "lockstep/Runner.h"
#include "simulation/commands/GrantResourceCommand.h"

namespace Morvane::Template {

TutorialRewardGranter::TutorialRewardGranter(
    Engine::Ref<UserCurrencyModel> currencyModel, Engine::Ref<IRewardService> rewardService)
    : _currencyModel(std::move(currencyModel))
    , _rewardService(std::move(rewardService))
{
}

void TutorialRewardGranter::Grant(const TutorialStepData& step) const
{
    for (const TutorialReward& reward : step.Rewards) {
        // Index 0, negative indices and amounts below 1 are skipped, and the rest of the list is
        // still granted.
        if (reward.CurrencyIdx <= 0 || reward.Amount <= 0)
            continue;
        if (reward.CurrencyIdx >= InGameCurrencyStartIdx && reward.CurrencyIdx <= InGameCurrencyEndIdx) {
            GrantInGameCurrency(reward);
        } else if (reward.CurrencyIdx >= OutGameCurrencyStartIdx && reward.CurrencyIdx < InGameCurrencyStartIdx) {
            if (_currencyModel)
                _currencyModel->TryAddCurrencyAmount(reward.CurrencyIdx, reward.Amount, ReasonLabel, __FILE__);
        } else if (_rewardService) {
            // Clearing on both sides of the save keeps each reward in a batch of its own.
            _rewardService->Clear();
            _rewardService->AddReward(reward.CurrencyIdx, reward.Amount);
            _rewardService->SaveRewardData(std::string(ReasonLabel), __FILE__);
            _rewardService->Clear();
        }
    }
}

void TutorialRewardGranter::GrantInGameCurrency(const TutorialReward& reward) const
{
    Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    if (!game)
        return;
    GrantResourceCommand command;
    // Index 91001 gives kind 0; 91002 to 91999 all give kind 1.
    command.ResourceKind = reward.CurrencyIdx == CoinCurrencyIdx ? 0 : 1;
    command.Amount = reward.Amount;
    // The actor lane stays at its default, the sender's own lane: outside PvP an explicit lane is taken only for a
    // bot's slot, and the grant would be dropped.
    const int32_t slot = LocalPlayerSlotResolver::UserSlot();
    game->Send(slot < 0 ? 0 : slot, command);
}

} // namespace Morvane::Template
