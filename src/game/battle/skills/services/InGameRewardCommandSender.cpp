/*
 * Turns coin and magic stone grants into resource commands. The public grants drop amounts that
 * are not positive, split float amounts into whole units and ten-thousandths, and meet in Send,
 * which needs a running game.
 */
#include "game/battle/skills/services/InGameRewardCommandSender.h"

#include "engine/base/Rounding.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/SkillContext.h"
#include "simulation/commands/GrantResourceCommand.h"

#include <cmath>
#include <memory>

namespace Morvane::Template {

namespace {

constexpr uint8_t KindCoin = 0;
constexpr uint8_t KindMagicStone = 1;
constexpr int64_t BasisPoints = 10000;

struct Split {
    int64_t whole;
    int64_t bp;
};

// Adding 0.5 before truncating rounds the fraction to the nearest ten-thousandth: 2.5 gives whole
// 2 and bp 5000.
Split SplitAmount(float amount)
{
    const float whole = std::trunc(amount);
    const float fraction = (amount - whole) * static_cast<float>(BasisPoints) + 0.5f;
    return { Engine::TruncateToInt<int64_t>(whole), Engine::TruncateToInt<int64_t>(fraction) };
}

} // namespace

bool InGameRewardCommandSender::IsUserOwned(const SkillContext& context)
{
    // The user index is one-based and the owner index zero-based, so user 1 matches owner 0. A
    // user index of 0 or less matches nobody.
    const int32_t user = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    return user - 1 >= 0 && user == context.OwnerPlayerIndex + 1;
}

void InGameRewardCommandSender::Send(uint8_t kind, int64_t amount, int64_t amountBp)
{
    if (!QuantumViewFrame::RunningGame())
        return;
    auto command = std::make_unique<GrantResourceCommand>();
    command->ResourceKind = kind;
    command->Amount = amount;
    command->AmountBp = amountBp;
    UnitOpCommandSender::Send(std::move(command));
}

void InGameRewardCommandSender::GrantCoin(int64_t amount)
{
    if (amount > 0)
        Send(KindCoin, amount, 0);
}

void InGameRewardCommandSender::GrantCoin(float amount)
{
    // Written as a negation so that NaN is rejected too.
    if (!(amount > 0.0f))
        return;
    Split split = SplitAmount(amount);
    // For 1.99996 the fraction rounds to 10000, which becomes 2 whole coins and 0 ten-thousandths.
    if (split.bp >= BasisPoints) {
        ++split.whole;
        split.bp -= BasisPoints;
    }
    Send(KindCoin, split.whole, split.bp);
}

void InGameRewardCommandSender::GrantMagicStone(int64_t amount)
{
    if (amount > 0)
        Send(KindMagicStone, amount, 0);
}

void InGameRewardCommandSender::GrantMagicStone(float amount)
{
    if (!(amount > 0.0f))
        return;
    const Split split = SplitAmount(amount);
    Send(KindMagicStone, split.whole, split.bp);
}

} // namespace Morvane::Template
