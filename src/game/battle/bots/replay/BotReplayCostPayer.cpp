/*
 * Cuts a price down to what can be paid, then books the same amount in the bot's ledger and in one
 * spend command.
 */
#include "game/battle/bots/replay/BotReplayCostPayer.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "simulation/rules/PlayerResourceMutation.h"

#include <algorithm>

namespace Morvane::Template {

int64_t BotReplayCostPayer::PayAvailable(BotContext& context, EResourceKind kind, int64_t cost)
{
    if (cost <= 0)
        return 0;
    const bool isCoin = kind == EResourceKind::Coin;
    int64_t amount = std::min(cost, isCoin ? context.Inventory.Coin : context.Inventory.MagicStone);
    // Without a verified frame the ledger alone sets the limit.
    if (const Lockstep::Frame* frame = QuantumViewFrame::Verified()) {
        const Lockstep::Fixed balance = isCoin ? PlayerResourceMutation::ReadCoin(*frame, context.PlayerIndex)
                                               : PlayerResourceMutation::ReadMagicStone(*frame, context.PlayerIndex);
        // Fractions are floored so that the bot never pays a part it lacks: with cost 100, ledger
        // 80 and a frame balance of 65.9, it pays 65.
        amount = std::min<int64_t>(amount, balance.FloorToInt());
    }
    if (amount <= 0)
        return 0;
    if (isCoin)
        context.Inventory.TrySpendCoin(amount);
    else
        context.Inventory.TrySpendMagicStone(amount);
    BotCommandBridge::SubmitSpendResource(context.PlayerIndex, static_cast<uint8_t>(kind), amount);
    return amount;
}

} // namespace Morvane::Template
