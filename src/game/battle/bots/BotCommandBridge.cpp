/*
 * Turns each bot action into one simulation command and passes it to `UnitOpCommandSender`, or to
 * `HeroFormCommands` for a hero's transform and despawn. The submit methods share one path: test
 * that a game runs, create the command, fill its fields, move it to the sender. No state is kept
 * between calls, and costs, stats and results arrive already decided by the caller. What changes
 * on the way is mainly form: some slots become one-based, flags become 0 or 1, and floats become
 * fixed point.
 */
#include "game/battle/bots/BotCommandBridge.h"

#include "engine/base/Rounding.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/HeroSpawnStats.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "simulation/commands/BountySpawnCommand.h"
#include "simulation/commands/CaptainMoveCommand.h"
#include "simulation/commands/CellUnlockCommand.h"
#include "simulation/commands/GameSpeedCommand.h"
#include "simulation/commands/GrantResourceCommand.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/InGameUpgradeCommand.h"
#include "simulation/commands/MissionCheckpointCommand.h"
#include "simulation/commands/PvpBattlePointCommand.h"
#include "simulation/commands/SpellMergeCommand.h"
#include "simulation/commands/SpellSellCommand.h"
#include "simulation/commands/SpellSummonCommand.h"
#include "simulation/commands/SpendResourceCommand.h"
#include "simulation/commands/UnitSwapCommand.h"

#include <algorithm>

namespace Morvane::Template {

// A negative slot from the resolver means that no slot is resolved yet. It becomes 0, so -1 gives
// 0 and 2 stays 2; a caller cannot tell a real slot 0 from the fallback.
int BotCommandBridge::GetSenderLocalSlot()
{
    const int slot = LocalPlayerSlotResolver::UserSlot();
    return slot < 0 ? 0 : slot;
}

// Writes `game` in both cases: after a false return it is null, whatever it held before. The
// runner is looked up anew on each call, so nothing here outlives the match it came from.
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
    // The runner serves only as a gate; the command itself goes through the sender.
    if (!TryGetGame(game))
        return;
    auto command = std::make_unique<SpellSummonCommand>();
    // The bot's slot 0 is sent as 1. Passing an already one-based slot would shift it twice and
    // name the next player.
    command->PlayerIndex = ToOneBased(playerIndex);
    command->SpellIndex = spellIndex;
    command->SkillIndex = skillIndex;
    command->CoolDown = cooldown;
    command->Grade = grade;
    command->Element = element;
    // The cost and its kind are filled in whatever this flag says, so the receiver has to read the
    // flag before it relies on them.
    command->UseAuthoritativeSummonCost = useAuthoritativeCost ? 1 : 0;
    command->Cost = cost;
    command->CostKind = costKind;
    command->ShareToPartner = shareToPartner ? 1 : 0;
    command->RequestId = requestId;
    UnitOpCommandSender::Send(std::move(command));
}

// The caller has already chosen the outcome of the merge. The command names the source spell and
// describes the result in full, and nothing here checks that the two belong together.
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

// The count and both prices are forwarded as given. The coin and magic stone prices are separate
// fields, so one sale can carry both.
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

namespace Morvane::Template {

namespace {

// The same test as `TryGetGame`, for the methods below that have no use for the runner itself.
bool IsGameRunning()
{
    Lockstep::Runner* game = nullptr;
    return BotCommandBridge::TryGetGame(game);
}

} // namespace

void BotCommandBridge::SubmitSpendResource(int playerIndex, uint8_t resourceKind, int64_t amount)
{
    // The amount is tested first, so a free action returns without looking up the game. The
    // smallest amount sent is 1.
    if (amount <= 0 || !IsGameRunning())
        return;
    auto command = std::make_unique<SpendResourceCommand>();
    // Two slots travel here, both zero-based: the local user's as the sender and the bot's as the
    // target. With the user in slot 0 and the bot in slot 1, `SlotIndex` is 0 and
    // `TargetGlobalSlot` is 1; swapping them would name the wrong player as the target.
    command->SlotIndex = GetSenderLocalSlot();
    command->ResourceKind = resourceKind;
    command->Amount = amount;
    command->TargetGlobalSlot = playerIndex;
    UnitOpCommandSender::Send(std::move(command));
}

void BotCommandBridge::SubmitGrantResource(int playerIndex, uint8_t resourceKind, int64_t amount)
{
    if (amount <= 0 || !IsGameRunning())
        return;
    auto command = std::make_unique<GrantResourceCommand>();
    // Unlike a spend, a grant names no sender slot; the bot's own slot goes in as the actor.
    command->ActorLane = playerIndex;
    command->ResourceKind = resourceKind;
    command->Amount = amount;
    UnitOpCommandSender::Send(std::move(command));
}

void BotCommandBridge::SubmitMissionCheckpoint(int playerIndex, const std::vector<int32_t>& counts,
    const std::vector<uint8_t>& cleared, int rewardOrdinal, int64_t rewardCoinBp, int64_t rewardStoneBp)
{
    if (!IsGameRunning())
        return;
    auto command = std::make_unique<MissionCheckpointCommand>();
    command->ActorLane = playerIndex;
    command->RewardOrdinal = rewardOrdinal;
    command->RewardCoinBp = rewardCoinBp;
    command->RewardStoneBp = rewardStoneBp;
    // Each list is cut to its own array's size, so lists of different lengths never read or write
    // past an end. If the array holds 3 entries, a list of 5 loses its last 2, and a list of 2
    // leaves the third entry as the new command had it.
    std::copy_n(counts.begin(), std::min(counts.size(), command->Counts.size()), command->Counts.begin());
    std::copy_n(cleared.begin(), std::min(cleared.size(), command->Cleared.size()), command->Cleared.begin());
    UnitOpCommandSender::Send(std::move(command));
}

// True means that the command was handed to the sender, not that the simulation has applied the
// upgrade. `newLevel` is the level to reach, not a step to add.
bool BotCommandBridge::SubmitInGameUpgrade(
    int playerIndex, int upgradeType, int newLevel, uint8_t resourceKind, int64_t cost)
{
    if (!IsGameRunning())
        return false;
    auto command = std::make_unique<InGameUpgradeCommand>();
    command->UpgradeType = upgradeType;
    command->NewLevel = newLevel;
    command->ResourceKind = resourceKind;
    command->Cost = cost;
    command->TargetGlobalSlot = playerIndex;
    UnitOpCommandSender::Send(std::move(command));
    return true;
}

void BotCommandBridge::SubmitHeroSummon(int playerIndex, int heroIndex, int defaultSkillIndex,
    const HeroSpawnStats& stats, const std::vector<int>& materialSpellIndices,
    const std::vector<int>& materialSpellCounts)
{
    if (!IsGameRunning())
        return;
    auto command = std::make_unique<HeroSummonCommand>();
    command->PlayerIndex = ToOneBased(playerIndex);
    command->HeroIndex = heroIndex;
    command->DefaultSkillIndex = defaultSkillIndex;
    // Of the spawn stats, these three values are the ones copied into the command.
    command->Cooldown = stats.Cooldown;
    command->AttackSpeedRate = stats.AttackSpeedRate;
    command->AttackRange = stats.AttackRange;
    command->MaterialCount = static_cast<int32_t>(materialSpellIndices.size());
    // The spell indices set the number of materials and the counts are matched by position.
    // Indices {4, 9} with counts {2} give {4, 2} and {9, 0}: a missing count becomes 0 instead of
    // reading past the end, and surplus counts are ignored.
    for (size_t i = 0; i < materialSpellIndices.size(); ++i)
        command->Materials.push_back(
            { materialSpellIndices[i], i < materialSpellCounts.size() ? materialSpellCounts[i] : 0 });
    UnitOpCommandSender::Send(std::move(command));
}

void BotCommandBridge::SubmitHeroMove(int playerIndex, Lockstep::EntityHandle hero, Lockstep::FixedVector2 newPosition)
{
    if (!IsGameRunning())
        return;
    auto command = std::make_unique<HeroMoveCommand>();
    command->HeroEntity = hero;
    // Zero-based, unlike the summon command above, so `ToOneBased` must not be added here.
    command->PlayerIndex = playerIndex;
    command->NewPosition = newPosition;
    UnitOpCommandSender::Send(std::move(command));
}

// The command is built by `HeroFormCommands`, so this method adds just the running-game test and
// the one-based slot.
void BotCommandBridge::SubmitHeroTransform(int playerIndex, Lockstep::EntityHandle oldHero, int newHeroIndex,
    int defaultSkillIndex, const HeroSpawnStats& stats)
{
    if (IsGameRunning())
        HeroFormCommands::SendTransform(oldHero, newHeroIndex, ToOneBased(playerIndex), defaultSkillIndex, stats);
}

// The A and B arguments form two sets of entity, slot and position. Each side keeps its own slot,
// so the two units may belong to different players.
void BotCommandBridge::SubmitUnitSwap(Lockstep::EntityHandle entityA, Lockstep::EntityHandle entityB, int playerIndexA,
    int playerIndexB, Lockstep::FixedVector2 positionA, Lockstep::FixedVector2 positionB)
{
    if (!IsGameRunning())
        return;
    auto command = std::make_unique<UnitSwapCommand>();
    command->EntityA = entityA;
    command->EntityB = entityB;
    command->PlayerIndexA = playerIndexA;
    command->PlayerIndexB = playerIndexB;
    command->PositionA = positionA;
    command->PositionB = positionB;
    UnitOpCommandSender::Send(std::move(command));
}

void BotCommandBridge::SubmitCaptainMove(int playerIndex, Lockstep::FixedVector2 newPosition)
{
    if (!IsGameRunning())
        return;
    auto command = std::make_unique<CaptainMoveCommand>();
    command->PlayerIndex = playerIndex;
    command->NewPosition = newPosition;
    UnitOpCommandSender::Send(std::move(command));
}

// Many parameters are plain integers, so arguments in the wrong order still compile. Note that
// `damage` stands between the two reward pairs, not after them.
void BotCommandBridge::SubmitBountySpawn(int playerIndex, int bountyIdx, int enemyIndex, int groupIndex,
    Lockstep::Fixed enemyHealth, Lockstep::Fixed enemySpeed, Lockstep::Fixed timeout, Lockstep::Fixed coolTime,
    int rewardCurrencyType0, int rewardCurrencyAmount0, int damage, int rewardCurrencyType1, int rewardCurrencyAmount1)
{
    if (!IsGameRunning())
        return;
    auto command = std::make_unique<BountySpawnCommand>();
    command->PlayerIndex = playerIndex;
    command->BountyIdx = bountyIdx;
    command->EnemyIndex = enemyIndex;
    command->GroupIndex = groupIndex;
    command->EnemyHealth = enemyHealth;
    command->EnemySpeed = enemySpeed;
    command->Timeout = timeout;
    command->CoolTime = coolTime;
    command->RewardCurrencyType0 = rewardCurrencyType0;
    command->RewardCurrencyAmount0 = rewardCurrencyAmount0;
    command->Damage = damage;
    command->RewardCurrencyType1 = rewardCurrencyType1;
    command->RewardCurrencyAmount1 = rewardCurrencyAmount1;
    UnitOpCommandSender::Send(std::move(command));
}

// The bot's slot becomes the caster, while the target lane is a separate choice of the caller. The
// base cost and its increase are sent apart; no total is worked out here.
void BotCommandBridge::SubmitPvpBattlePoint(
    int playerIndex, uint8_t actionIdx, int targetLane, int baseCost, int costIncrease, Lockstep::Fixed value)
{
    if (!IsGameRunning())
        return;
    auto command = std::make_unique<PvpBattlePointCommand>();
    command->ActionIdx = actionIdx;
    command->TargetLane = targetLane;
    command->CasterLane = playerIndex;
    command->BaseCost = baseCost;
    command->CostIncrease = costIncrease;
    command->Value = value;
    UnitOpCommandSender::Send(std::move(command));
}

// As with a transform, `HeroFormCommands` sends the command and the slot is passed one-based.
void BotCommandBridge::SubmitHeroDespawn(int playerIndex, Lockstep::EntityHandle hero)
{
    if (IsGameRunning())
        HeroFormCommands::SendDespawn(hero, ToOneBased(playerIndex));
}

void BotCommandBridge::SubmitCellUnlock(
    int playerIndex, uint8_t cellIndex, int64_t magicStoneCost, uint8_t successPercent)
{
    if (!IsGameRunning())
        return;
    auto command = std::make_unique<CellUnlockCommand>();
    command->CellIndex = cellIndex;
    command->MagicStoneCost = magicStoneCost;
    command->SuccessPercent = successPercent;
    // Bot unlocks all carry request id 0, whereas a spell summon forwards the id its caller gives.
    command->RequestId = 0;
    command->ActorLane = playerIndex;
    UnitOpCommandSender::Send(std::move(command));
}

Lockstep::Fixed BotCommandBridge::ToFixed(float value)
{
    // The raw value counts steps of 1/65536: 1.5 becomes 98304, and 0.1 becomes 6553 because the
    // fraction of about 6553.6 is dropped. Rounding to nearest would give 6554, a different value
    // in the simulation.
    return Lockstep::Fixed::FromRaw(Engine::TruncateToInt<int64_t>(value * 65536.0f));
}

Lockstep::FixedVector2 BotCommandBridge::ToFixedPosition(glm::vec3 position)
{
    // The board is flat for the simulation commands, so z is dropped.
    return { ToFixed(position.x), ToFixed(position.y) };
}

// The command names no slot, so the speed is not tied to the bot that asked for it.
void BotCommandBridge::SubmitGameSpeed(float speed)
{
    if (!IsGameRunning())
        return;
    auto command = std::make_unique<GameSpeedCommand>();
    command->TargetSpeed = ToFixed(speed);
    UnitOpCommandSender::Send(std::move(command));
}

} // namespace Morvane::Template
