#include "game/battle/bots/BotCommandBridge.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "simulation/commands/SpellMergeCommand.h"
#include "simulation/commands/SpellSellCommand.h"
#include "simulation/commands/SpellSummonCommand.h"

namespace Morvane::Template {

int BotCommandBridge::GetSenderLocalSlot()
{
    const int slot = LocalPlayerSlotResolver::UserSlot();
    return slot < 0 ? 0 : slot;
}

bool BotCommandBridge::TryGetGame(Lockstep::Runner*& game)
{
    game = QuantumViewFrame::RunningGame();
    return game != nullptr;
}

void BotCommandBridge::SubmitSpellSummon(int playerIndex, int spellIndex, int skillIndex, Lockstep::Fixed cooldown,
    uint8_t grade, uint8_t element, bool useAuthoritativeCost, int64_t cost, uint8_t costKind, bool shareToPartner,
    int requestId)
{
    Lockstep::Runner* game = nullptr;
    if (!TryGetGame(game))
        return;
    auto command = std::make_unique<SpellSummonCommand>();
    command->PlayerIndex = ToOneBased(playerIndex);
    command->SpellIndex = spellIndex;
    command->SkillIndex = skillIndex;
    command->CoolDown = cooldown;
    command->Grade = grade;
    command->Element = element;
    command->UseAuthoritativeSummonCost = useAuthoritativeCost ? 1 : 0;
    command->Cost = cost;
    command->CostKind = costKind;
    command->ShareToPartner = shareToPartner ? 1 : 0;
    command->RequestId = requestId;
    UnitOpCommandSender::Send(std::move(command));
}

void BotCommandBridge::SubmitSpellMerge(int playerIndex, int sourceSpellIndex, int resultSpellIndex,
    int resultSkillIndex, Lockstep::Fixed resultCooldown, uint8_t resultGrade, uint8_t resultElement)
{
    Lockstep::Runner* game = nullptr;
    if (!TryGetGame(game))
        return;
    auto command = std::make_unique<SpellMergeCommand>();
    command->PlayerIndex = ToOneBased(playerIndex);
    command->SourceSpellIndex = sourceSpellIndex;
    command->ResultSpellIndex = resultSpellIndex;
    command->ResultSkillIndex = resultSkillIndex;
    command->ResultCoolDown = resultCooldown;
    command->ResultGrade = resultGrade;
    command->ResultElement = resultElement;
    UnitOpCommandSender::Send(std::move(command));
}

void BotCommandBridge::SubmitSpellSell(
    int playerIndex, int spellIndex, int count, int64_t coinPrice, int64_t magicStonePrice)
{
    Lockstep::Runner* game = nullptr;
    if (!TryGetGame(game))
        return;
    auto command = std::make_unique<SpellSellCommand>();
    command->PlayerIndex = ToOneBased(playerIndex);
    command->SpellIndex = spellIndex;
    command->Count = count;
    command->CoinPrice = coinPrice;
    command->MagicStonePrice = magicStonePrice;
    UnitOpCommandSender::Send(std::move(command));
}

} // namespace Morvane::Template
