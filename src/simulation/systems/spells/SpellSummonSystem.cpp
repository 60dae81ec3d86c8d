/*
 * Executes the commands that change a player's spell stacks and heroes. Update unpacks each
 * player's command or batch, Dispatch checks which lane the sender may act for, and one handler
 * per command type does the work and raises the events. Spell changes meet in GrantSpell and
 * RemoveCopies, which keep a stack's running cooldown in proportion when its number of copies
 * changes. The lane that pays or is paid comes from the permission check, while the stack or hero
 * belongs to the PlayerIndex in the command. Order matters throughout, since later commands see
 * the balances, stacks and random state left by earlier ones.
 */
#include "simulation/systems/spells/SpellSummonSystem.h"

#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/HeroCooldownBuffCommand.h"
#include "simulation/commands/HeroDespawnCommand.h"
#include "simulation/commands/HeroRangeScaleCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/HeroTargetModeCommand.h"
#include "simulation/commands/HeroTransformCommand.h"
#include "simulation/commands/LockedSpellGrantCommand.h"
#include "simulation/commands/SodaZoneCommand.h"
#include "simulation/commands/SpellCooldownSetCommand.h"
#include "simulation/commands/SpellGambleCommand.h"
#include "simulation/commands/SpellMergeCommand.h"
#include "simulation/commands/SpellSellCommand.h"
#include "simulation/commands/SpellSummonCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/HeroCooldownBuffUtility.h"
#include "simulation/rules/LockedSpellGrantLogic.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/rules/SodaZoneLogic.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/SpellSlotComponent.h"
#include "simulation/systems/slots/SwitchSlotControlSystem.h"

#include <algorithm>
#include <span>

namespace {

using Mutation = PlayerResourceMutation;

// A request id of 0 means the sender wants no answer. The reason is passed on only for a refusal
// and is 0 otherwise.
void ResolveSpend(Frame& frame, int32_t lane, const SpellSummonCommand& command, uint8_t kind, int64_t amount,
    bool accepted, uint8_t reason)
{
    if (command.RequestId != 0)
        FrameEvents(frame).ResourceSpendResolved(
            lane, command.RequestId, kind, amount, accepted ? 1 : 0, accepted ? 0 : reason);
}

/// A hero of the summon or transform, with its transform at the origin and, when it can attack, its attack.
EntityHandle CreateHero(Frame& frame, int32_t heroIndex, int32_t playerIndex, int32_t waveGrowthStack,
    int32_t defaultSkillIndex, Fixed cooldown, Fixed attackSpeedRate, Fixed attackRange)
{
    const EntityHandle hero = frame.Create();
    HeroComponent component;
    component.HeroIndex = heroIndex;
    component.PlayerIndex = playerIndex;
    component.WaveGrowthStack = waveGrowthStack;
    frame.Add(hero, component);
    frame.Add(hero, Transform2D {});
    // A hero without a default skill or a positive cooldown gets no attack component, and the
    // handlers for range, target mode and cooldown buff then leave it alone.
    if (defaultSkillIndex >= 1 && cooldown > Fixed::Zero()) {
        HeroAttackComponent attack;
        attack.TargetMode = uint8_t(HeroTargetMode::Oldest);
        attack.PlayerIndex = playerIndex;
        attack.SkillIndex = defaultSkillIndex;
        attack.AttackRange = SpellSummonSystem::GetHeroAttackRange(frame, attackRange);
        attack.StaticSpeedRate
            = Lockstep::Clamp(attackSpeedRate, Fixed::Zero(), HeroCooldownBuffUtility::MaxTotalSpeedRate);
        // The cooldown is kept as given beside the one in use: 1 s at a static speed rate of 0.25
        // gives a base cooldown of 0.8 s. The clamp keeps the divisor at 1 or more.
        attack.UnbuffedCooldown = cooldown;
        attack.BaseCooldown = cooldown / (Fixed::One() + attack.StaticSpeedRate);
        // Starting at the full cooldown makes a new hero wait before its first attack.
        attack.CooldownTimer = attack.BaseCooldown;
        frame.Add(hero, attack);
    }
    return hero;
}

/// Adds an amount, negative to charge it, to the lane's holding of the gamble's currency.
void AddGamblePrice(Frame& frame, int32_t lane, const SpellGambleCommand& command, int64_t amount)
{
    if (command.CostKind != 0)
        Mutation::AddMagicStone(frame, lane, Fixed::FromInt(amount));
    else
        Mutation::AddCoin(frame, lane, Fixed::FromInt(amount), Mutation::SOURCE_NORMAL);
}

} // namespace

// The operations of a batch run one after another through the same Dispatch as single commands, so
// two summons in one batch draw on the same balance and the second may be refused. A batch nested
// in a batch matches no branch there and has no effect.
void SpellSummonSystem::Update(Frame& frame)
{
    for (int32_t player = 0; player < frame.PlayerCount(); ++player) {
        const Lockstep::Command* command = frame.GetPlayerCommand(player);
        if (command == nullptr)
            continue;
        const auto* batch = command->As<FrameBatchCommand>();
        if (batch == nullptr) {
            Dispatch(frame, player, *command);
            continue;
        }
        // The declared count is bounded by the real size of the list, and empty entries or those
        // with tag 0 are skipped.
        for (int32_t i = 0; i < batch->UnitOpCount && size_t(i) < batch->UnitOps.size(); ++i)
            if (const auto* op = batch->UnitOps[size_t(i)].get();
                op != nullptr && FrameBatchCommand::GetUnitOpTag(op) != 0)
                Dispatch(frame, player, *op);
    }
}

bool SpellSummonSystem::IsActorAllowed(const Frame& frame, int32_t p, int32_t declaredLane)
{
    return PvpMatchUtility::ResolveActorLane(frame, p, declaredLane) >= 0;
}

// Each branch asks ResolveActorLane whether the sender may act for the declared lane, and a
// negative result stops the command. Refused summons and gambles are answered when they carry an
// id; the other commands gated here are dropped silently. The locked spell and soda zone handlers
// receive the sender instead and are called without a check at this point.
void SpellSummonSystem::Dispatch(Frame& frame, int32_t p, const Lockstep::Command& command)
{
    const auto lane = [&](int32_t declared) { return PvpMatchUtility::ResolveActorLane(frame, p, declared); };
    if (const auto* summon = command.As<SpellSummonCommand>()) {
        const int32_t paying = lane(summon->PlayerIndex - 1);
        // No lane was resolved, so the refusal is addressed to the sender's own index.
        if (paying < 0)
            ResolveSpend(frame, p, *summon, 0, 0, false, uint8_t(ResourceSpendResolveReason::GATE));
        else
            HandleSummon(frame, *summon, paying);
    } else if (const auto* gamble = command.As<SpellGambleCommand>()) {
        const int32_t paying = lane(gamble->PlayerIndex - 1);
        if (paying >= 0)
            HandleGamble(frame, *gamble, paying);
        else if (gamble->RequestId != 0)
            FrameEvents(frame).ResourceSpendResolved(
                p, gamble->RequestId, 0, 0, 0, uint8_t(ResourceSpendResolveReason::GATE));
    } else if (const auto* merge = command.As<SpellMergeCommand>()) {
        if (lane(merge->PlayerIndex - 1) >= 0)
            HandleMerge(frame, *merge);
    } else if (const auto* sell = command.As<SpellSellCommand>()) {
        const int32_t receiving = lane(sell->PlayerIndex - 1);
        if (receiving >= 0)
            HandleSell(frame, *sell, receiving);
    } else if (const auto* heroSummon = command.As<HeroSummonCommand>()) {
        if (lane(heroSummon->PlayerIndex - 1) >= 0)
            HandleHeroSummon(frame, *heroSummon);
    } else if (const auto* transform = command.As<HeroTransformCommand>()) {
        if (lane(transform->PlayerIndex - 1) >= 0)
            HandleHeroTransform(frame, *transform);
    } else if (const auto* despawn = command.As<HeroDespawnCommand>()) {
        if (lane(despawn->PlayerIndex - 1) >= 0)
            HandleHeroDespawn(frame, *despawn);
    } else if (const auto* scale = command.As<HeroRangeScaleCommand>()) {
        // This command carries no player index, so the lane is taken from the hero it names. The
        // next two branches do the same.
        if (lane(ResolveHeroLane(frame, scale->HeroEntity)) >= 0)
            HandleHeroRangeScale(frame, *scale);
    } else if (const auto* mode = command.As<HeroTargetModeCommand>()) {
        if (lane(ResolveHeroLane(frame, mode->HeroEntity)) >= 0)
            HandleHeroTargetMode(frame, *mode);
    } else if (const auto* buff = command.As<HeroCooldownBuffCommand>()) {
        if (lane(ResolveHeroLane(frame, buff->HeroEntity)) >= 0)
            HandleHeroCooldownBuff(frame, p, *buff);
    } else if (const auto* cooldown = command.As<SpellCooldownSetCommand>()) {
        if (lane(cooldown->PlayerIndex - 1) >= 0)
            HandleSpellCooldownSet(frame, *cooldown);
    } else if (const auto* locked = command.As<LockedSpellGrantCommand>()) {
        LockedSpellGrantLogic::Handle(frame, p, *locked);
    } else if (const auto* soda = command.As<SodaZoneCommand>()) {
        SodaZoneLogic::Handle(frame, p, *soda);
    }
}

// Charges first and grants afterwards, so a refused summon returns with nothing changed. The price
// is either worked out here from the lane's summon count or taken from the command, along with its
// currency.
void SpellSummonSystem::HandleSummon(Frame& frame, const SpellSummonCommand& command, int32_t lane)
{
    const auto& config = frame.Config<RuntimeConfig>();
    int32_t summonCount = -1;
    if (command.UseAuthoritativeSummonCost != 0) {
        const int32_t n = Mutation::ReadSpellSummonCount(frame, lane);
        // With a default cost of 20 and an increase of 2, a lane that has summoned 3 times pays
        // 26. The sum is made in 64 bits so that a high count cannot overflow it.
        const int64_t cost = int64_t(config.DefaultSummonCost) + int64_t(config.SummonIncreaseCost) * int64_t(n);
        if (cost >= 1) {
            // Only whole coins count: a balance of 25.9 does not cover a price of 26.
            if (cost > Mutation::ReadCoin(frame, lane).FloorToInt()) {
                ResolveSpend(frame, lane, command, 0, cost, false, uint8_t(ResourceSpendResolveReason::INSUFFICIENT));
                return;
            }
            Mutation::AddCoin(frame, lane, -Fixed::FromInt(cost), Mutation::SOURCE_NORMAL);
        }
        // The count rises only after the price is met, so refused summons do not make the next one
        // dearer. Summons priced by the command leave it alone and report -1 in the event.
        Mutation::WriteSpellSummonCount(frame, lane, n + 1);
        ResolveSpend(frame, lane, command, 0, cost, true, 0);
        summonCount = n + 1;
    } else {
        const int64_t cost = command.Cost;
        const uint8_t kind = command.CostKind;
        // A price below 1 is accepted as free and answered with amount 0, so a negative one cannot
        // add to the balance.
        if (cost < 1) {
            ResolveSpend(frame, lane, command, kind, 0, true, 0);
        } else {
            const Fixed balance = kind != 0 ? Mutation::ReadMagicStone(frame, lane) : Mutation::ReadCoin(frame, lane);
            if (cost > balance.FloorToInt()) {
                ResolveSpend(
                    frame, lane, command, kind, cost, false, uint8_t(ResourceSpendResolveReason::INSUFFICIENT));
                return;
            }
            if (kind != 0)
                Mutation::AddMagicStone(frame, lane, -Fixed::FromInt(cost));
            else
                Mutation::AddCoin(frame, lane, -Fixed::FromInt(cost), Mutation::SOURCE_NORMAL);
            ResolveSpend(frame, lane, command, kind, cost, true, 0);
        }
    }
    // Only a summon of the normal source replaces the base cooldown of a stack that already
    // exists; for other sources the stack keeps its own.
    GrantSpell(frame, command.SpellIndex, command.SkillIndex, command.PlayerIndex, command.CoolDown, command.Grade,
        command.Element, command.Source == SOURCE_NORMAL);
    FrameEvents(frame).SpellSummonedEvent(command.SpellIndex, command.PlayerIndex, command.Source, summonCount);
    if (command.ShareToPartner != 0)
        SharePartner(frame, command.SpellIndex, command.SkillIndex, command.PlayerIndex, command.CoolDown,
            command.Grade, command.Element);
}

void SpellSummonSystem::SharePartner(Frame& frame, int32_t spellIndex, int32_t skillIndex, int32_t playerIndex,
    Fixed coolDown, uint8_t grade, uint8_t element)
{
    if (frame.Config<RuntimeConfig>().IsPvpMode)
        return;
    // Sharing assumes two players: 1 shares with 2, and any other index shares with 1. The
    // partner's existing stack keeps its base cooldown because the overwrite flag is false.
    const int32_t partner = playerIndex == 1 ? 2 : 1;
    GrantSpell(frame, spellIndex, skillIndex, partner, coolDown, grade, element, false);
    FrameEvents(frame).SpellSummonedEvent(spellIndex, partner, SOURCE_SHARED, -1);
}

// The order is check, roll, charge, answer, outcome. The random draws depend on the branch taken:
// the roll, then either the refund draw or the choice of candidate and the share draw. Moving or
// adding a draw changes the results of all later ones, and every peer of a lockstep simulation has
// to make the same draws.
void SpellSummonSystem::HandleGamble(Frame& frame, const SpellGambleCommand& command, int32_t lane)
{
    const auto resolve = [&](int64_t amount, bool accepted, uint8_t reason) {
        if (command.RequestId != 0)
            FrameEvents(frame).ResourceSpendResolved(
                lane, command.RequestId, command.CostKind, amount, accepted ? 1 : 0, reason);
    };
    const auto balance = [&] {
        return command.CostKind != 0 ? Mutation::ReadMagicStone(frame, lane) : Mutation::ReadCoin(frame, lane);
    };
    // A negative count is raised to 0 before the conversion to size_t, where it would otherwise
    // become a huge number.
    const size_t candidateCount = std::min(size_t(std::max(command.CandidateCount, 0)), command.Candidates.size());
    // A negative price would pay the gambler; the sender never asks one.
    if (command.Cost < 0 || command.Cost > balance().FloorToInt()) {
        resolve(command.Cost, false, uint8_t(ResourceSpendResolveReason::INSUFFICIENT));
        return;
    }
    const int32_t roll = frame.Random().NextIndex(100);
    // The roll is a whole number from 0 to 99 and the comparison is strict: 25 percent wins on 0
    // to 24, 0 percent loses on every roll and 100 percent wins on every roll. A fraction rounds
    // up in effect, as 25.5 also wins on 25.
    const bool success = command.SuccessPercent > Fixed::FromInt(roll);
    // A success with nothing to win costs nothing.
    const bool pays = !success || candidateCount > 0;
    if (pays)
        AddGamblePrice(frame, lane, command, -command.Cost);
    resolve(pays ? command.Cost : 0, true, 0);
    FrameEvents events(frame);
    if (!success) {
        // The refund is settled before the event because the event reports whether it happened.
        const bool refunded = TryRefundGamble(frame, command, lane);
        events.SpellGambledEvent(command.PlayerIndex, command.RequestId, command.Grade, false, 0, refunded);
        return;
    }
    if (candidateCount == 0) {
        events.SpellGambledEvent(command.PlayerIndex, command.RequestId, command.Grade, true, 0, false);
        return;
    }
    const auto& won = command.Candidates[size_t(frame.Random().NextIndex(int32_t(candidateCount)))];
    events.SpellGambledEvent(command.PlayerIndex, command.RequestId, command.Grade, true, won.SpellIndex, false);
    // Grade comes from the command, since one gamble has a single grade for all its candidates.
    // Cooldown, skill and element come from the candidate won.
    GrantSpell(
        frame, won.SpellIndex, won.SkillIndex, command.PlayerIndex, won.CoolDown, command.Grade, won.Element, true);
    // A gamble does not raise the lane's summon count, so -1 is sent in its place.
    events.SpellSummonedEvent(won.SpellIndex, command.PlayerIndex, SOURCE_NORMAL, -1);
    if (ShouldShareLegendary(frame, command))
        SharePartner(
            frame, won.SpellIndex, won.SkillIndex, command.PlayerIndex, won.CoolDown, command.Grade, won.Element);
}

// The chance is tested first, so a gamble that cannot share draws no random number. The upper 16
// bits of the draw form a raw fixed-point value from 0 to 65535, which must lie below the chance.
bool SpellSummonSystem::ShouldShareLegendary(Frame& frame, const SpellGambleCommand& command)
{
    return command.ShareChance > Fixed::Zero()
        && Fixed::FromRaw(int64_t(frame.Random().NextUInt32() >> 16)) < command.ShareChance;
}

// Returns the full price after it has been charged, in the same currency. A free gamble or one
// without a refund chance leaves before the draw and does not advance the random sequence.
bool SpellSummonSystem::TryRefundGamble(Frame& frame, const SpellGambleCommand& command, int32_t lane)
{
    if (command.Cost < 1 || command.RefundChance <= Fixed::Zero()
        || Fixed::FromRaw(int64_t(frame.Random().NextUInt32() >> 16)) >= command.RefundChance)
        return false;
    AddGamblePrice(frame, lane, command, command.Cost);
    return true;
}

// Time between casts of the whole stack, own and locked copies together. An empty stack gives
// zero, which avoids the division and tells callers there is nothing to rescale from.
Fixed SpellSummonSystem::Interval(const SpellSlotComponent& slot)
{
    const int64_t total = int64_t(slot.Count) + int64_t(slot.LockedCount);
    return total >= 1 ? slot.BaseCooldown / total : Fixed::Zero();
}

// Keeps the share of the interval still to run: 3 s left of 6 s becomes 2 s left of 4 s. The old
// interval must be above zero, which each caller checks first.
void SpellSummonSystem::Rescale(SpellSlotComponent& slot, Fixed from, Fixed to)
{
    slot.CooldownTimer = (slot.CooldownTimer / from) * to;
}

// The first match in iteration order wins. Without a match the default handle is returned, and
// callers pass it straight to TryGet and treat a null component as no stack.
EntityHandle SpellSummonSystem::FindSpellSlot(const Frame& frame, int32_t spellIndex, int32_t playerIndex)
{
    EntityHandle found;
    frame.ForEach<SpellSlotComponent>([&](EntityHandle entity, const SpellSlotComponent& slot) {
        if (!found && slot.SpellIndex == spellIndex && slot.PlayerIndex == playerIndex)
            found = entity;
    });
    return found;
}

EntityHandle SpellSummonSystem::CreateSpellSlot(Frame& frame, int32_t spellIndex, int32_t skillIndex,
    int32_t playerIndex, int32_t count, Fixed baseCooldown, uint8_t grade, uint8_t element)
{
    const EntityHandle entity = frame.Create();
    SpellSlotComponent slot;
    slot.SpellIndex = spellIndex;
    slot.SkillIndex = skillIndex;
    slot.PlayerIndex = playerIndex;
    slot.Count = count;
    slot.BaseCooldown = baseCooldown;
    // The count is a divisor here, so it must be at least 1; GrantSpell passes exactly 1.
    slot.CooldownTimer = baseCooldown / int64_t(count);
    slot.Grade = grade;
    slot.Element = element;
    frame.Add(entity, slot);
    return entity;
}

// Adds one copy to the player's stack, or creates the stack if there is none. With a base cooldown
// of 12 s, going from 2 to 3 copies shortens the interval from 6 s to 4 s, and 3 s left on the
// timer become 2 s. An existing stack keeps its skill, grade and element; only the cooldown can be
// replaced.
void SpellSummonSystem::GrantSpell(Frame& frame, int32_t spellIndex, int32_t skillIndex, int32_t playerIndex,
    Fixed coolDown, uint8_t grade, uint8_t element, bool overwriteCooldown)
{
    auto* slot = frame.TryGet<SpellSlotComponent>(FindSpellSlot(frame, spellIndex, playerIndex));
    if (slot == nullptr) {
        CreateSpellSlot(frame, spellIndex, skillIndex, playerIndex, 1, coolDown, grade, element);
        return;
    }
    // Total and interval are taken before the count and base cooldown change, as the rescaling
    // needs the old values.
    const int64_t oldTotal = int64_t(slot->Count) + int64_t(slot->LockedCount);
    const Fixed oldInterval = Interval(*slot);
    // The addition is done unsigned because overflow of a signed integer is undefined.
    slot->Count = int32_t(uint32_t(slot->Count) + 1u);
    if (overwriteCooldown)
        slot->BaseCooldown = coolDown;
    const Fixed newInterval = slot->BaseCooldown / (oldTotal + 1);
    // A stack that was empty has no running interval to carry over, so its timer starts with a
    // full new one.
    if (oldTotal >= 1 && oldInterval > Fixed::Zero())
        Rescale(*slot, oldInterval, newInterval);
    else
        slot->CooldownTimer = newInterval;
}

// Lowers only the own copies and stops at zero, leaving locked ones in place. With a base cooldown
// of 12 s, going from 4 copies to 3 stretches the interval from 3 s to 4 s, and 1.5 s left become
// 2 s. The count to remove must not be negative, as that would add copies.
void SpellSummonSystem::RemoveCopies(SpellSlotComponent& slot, int32_t count)
{
    const int64_t oldTotal = int64_t(slot.Count) + int64_t(slot.LockedCount);
    const Fixed oldInterval = Interval(slot);
    slot.Count = int32_t(std::max<int64_t>(int64_t(slot.Count) - int64_t(count), 0));
    const int64_t newTotal = int64_t(slot.Count) + int64_t(slot.LockedCount);
    // When the last copy goes, the timer is left alone. The empty stack stays as an entity, and a
    // later GrantSpell finds it and restarts the timer.
    if (oldTotal >= 1 && newTotal >= 1 && oldInterval > Fixed::Zero())
        Rescale(slot, oldInterval, Interval(slot));
}

void SpellSummonSystem::HandleMerge(Frame& frame, const SpellMergeCommand& command)
{
    if (auto* source
        = frame.TryGet<SpellSlotComponent>(FindSpellSlot(frame, command.SourceSpellIndex, command.PlayerIndex)))
        RemoveCopies(*source, MERGE_COST);
    // The overwrite flag is true, so a stack of the result spell that already exists takes over
    // the command's cooldown for all its copies.
    GrantSpell(frame, command.ResultSpellIndex, command.ResultSkillIndex, command.PlayerIndex, command.ResultCoolDown,
        command.ResultGrade, command.ResultElement, true);
    FrameEvents(frame).SpellMergedEvent(command.SourceSpellIndex, command.ResultSpellIndex, command.PlayerIndex);
}

void SpellSummonSystem::HandleSell(Frame& frame, const SpellSellCommand& command, int32_t lane)
{
    if (command.Count < 1)
        return;
    auto* slot = frame.TryGet<SpellSlotComponent>(FindSpellSlot(frame, command.SpellIndex, command.PlayerIndex));
    // Only own copies can be sold; a stack made up of locked ones is refused here.
    if (slot == nullptr || slot->Count < 1)
        return;
    // A sale with a price must be covered by the stack in full, or copies that do not exist would
    // be paid for. Without a price, RemoveCopies simply stops at zero.
    if ((command.CoinPrice > 0 || command.MagicStonePrice > 0) && command.Count > slot->Count)
        return;
    RemoveCopies(*slot, command.Count);
    // The price is for the whole sale, not per copy: it is credited once, whatever the count.
    if (command.CoinPrice >= 1)
        Mutation::AddCoin(frame, lane, command.CoinPrice, Mutation::SOURCE_NORMAL);
    if (command.MagicStonePrice >= 1)
        Mutation::AddMagicStone(frame, lane, command.MagicStonePrice);
    FrameEvents(frame).SpellConsumedEvent(command.SpellIndex, command.PlayerIndex);
}

// Checks the summon hold, the ban and the material counts before spending anything, so a summon
// refused by them costs no spells.
void SpellSummonSystem::HandleHeroSummon(Frame& frame, const HeroSummonCommand& command)
{
    if (PvpMatchUtility::IsSummonHeld(frame) || PvpMatchUtility::IsHeroBanned(frame, command.HeroIndex))
        return;
    // Spending a negative count would add copies, so a peer could mint spells: such a summon is dropped whole.
    const size_t materialCount = std::min(size_t(std::max(command.MaterialCount, 0)), command.Materials.size());
    if (std::ranges::any_of(std::span(command.Materials).first(materialCount),
            [](const HeroSummonCommand::Material& material) { return material.Count < 0; }))
        return;
    // Entries are spent in turn, so a spell listed twice is reduced twice, each time from what the
    // previous entry left.
    for (int32_t i = 0; i < command.MaterialCount && size_t(i) < command.Materials.size(); ++i) {
        const auto& material = command.Materials[size_t(i)];
        if (auto* slot
            = frame.TryGet<SpellSlotComponent>(FindSpellSlot(frame, material.SpellIndex, command.PlayerIndex)))
            RemoveCopies(*slot, material.Count);
    }
    const EntityHandle hero = CreateHero(frame, command.HeroIndex, command.PlayerIndex, 0, command.DefaultSkillIndex,
        command.Cooldown, command.AttackSpeedRate, command.AttackRange);
    FrameEvents(frame).HeroSummonedEvent(hero, command.HeroIndex, command.PlayerIndex);
}

// Replaces a hero by creating a new one that inherits the wave growth of the old. An old handle
// that is no hero, or belongs to another player, stops the command. If the old hero is already
// gone, the new one is still created, with a growth of 0.
void SpellSummonSystem::HandleHeroTransform(Frame& frame, const HeroTransformCommand& command)
{
    int32_t waveGrowthStack = 0;
    if (frame.Exists(command.OldHeroEntity)) {
        const auto* old = frame.TryGet<HeroComponent>(command.OldHeroEntity);
        if (old == nullptr || old->PlayerIndex != command.PlayerIndex)
            return;
        // Has to be read before Destroy, since the component goes with the entity.
        waveGrowthStack = old->WaveGrowthStack;
        frame.Destroy(command.OldHeroEntity);
    }
    const EntityHandle hero = CreateHero(frame, command.NewHeroIndex, command.PlayerIndex, waveGrowthStack,
        command.DefaultSkillIndex, command.Cooldown, command.AttackSpeedRate, command.AttackRange);
    // The old handle no longer refers to a living hero at this point and serves only to tell
    // listeners which one was replaced.
    FrameEvents(frame).HeroTransformedEvent(command.OldHeroEntity, hero, command.NewHeroIndex, command.PlayerIndex);
}

// A hero that is already gone still gets its despawn event, so listeners can see one for a hero
// removed earlier. The ownership check applies only while the entity exists.
void SpellSummonSystem::HandleHeroDespawn(Frame& frame, const HeroDespawnCommand& command)
{
    if (frame.Exists(command.HeroEntity)) {
        const auto* hero = frame.TryGet<HeroComponent>(command.HeroEntity);
        if (hero == nullptr || hero->PlayerIndex != command.PlayerIndex)
            return;
        frame.Destroy(command.HeroEntity);
    }
    FrameEvents(frame).HeroDespawnedEvent(command.HeroEntity, command.PlayerIndex);
}

void SpellSummonSystem::HandleHeroRangeScale(Frame& frame, const HeroRangeScaleCommand& command)
{
    auto* attack = frame.TryGet<HeroAttackComponent>(command.HeroEntity);
    // The factor works on the current range, so commands add up: 1.5 sent twice turns a range of 4
    // into 9. A factor of zero or less is ignored.
    if (command.RangeMultiplier > Fixed::Zero() && attack != nullptr && frame.Has<HeroComponent>(command.HeroEntity))
        attack->AttackRange = attack->AttackRange * command.RangeMultiplier;
}

void SpellSummonSystem::HandleHeroTargetMode(Frame& frame, const HeroTargetModeCommand& command)
{
    auto* attack = frame.TryGet<HeroAttackComponent>(command.HeroEntity);
    if (attack == nullptr)
        return;
    // Only the value 1 selects the highest health; any other value falls back to the oldest enemy.
    // The focus target is cleared on that fallback, so no target picked under the other mode is
    // left behind.
    const bool highest = command.TargetMode == 1;
    attack->TargetMode = uint8_t(highest ? HeroTargetMode::HighestHp : HeroTargetMode::Oldest);
    if (!highest)
        attack->FocusTarget = EntityHandle::Null();
}

// The rate is filed under the sending player's slot, not the hero's lane. SwitchSlotControlSystem
// clears a sender's rates when its slot leaves human control, and the mode check here keeps such a
// slot from adding them again.
void SpellSummonSystem::HandleHeroCooldownBuff(Frame& frame, int32_t p, const HeroCooldownBuffCommand& command)
{
    if (!Mutation::IsValidSlot(p) || Mutation::ReadSlotControlMode(frame, p) != SwitchSlotControlSystem::MODE_HUMAN)
        return;
    if (auto* attack = frame.TryGet<HeroAttackComponent>(command.HeroEntity))
        HeroCooldownBuffUtility::ApplySenderRate(*attack, p, command.StackSpeedRate, command.NonStackSpeedRate);
}

// Changes the cooldown of a stack without resetting its progress. With 3 copies and 2 s left,
// going from a base of 12 s to 6 s halves the interval from 4 s to 2 s, so 1 s is left. A stack
// without copies is not changed at all.
void SpellSummonSystem::HandleSpellCooldownSet(Frame& frame, const SpellCooldownSetCommand& command)
{
    if (command.CoolDown <= Fixed::Zero())
        return;
    auto* slot = frame.TryGet<SpellSlotComponent>(FindSpellSlot(frame, command.SpellIndex, command.PlayerIndex));
    if (slot == nullptr)
        return;
    const int64_t total = int64_t(slot->Count) + int64_t(slot->LockedCount);
    if (total < 1 || slot->BaseCooldown == command.CoolDown)
        return;
    const Fixed oldInterval = slot->BaseCooldown / total;
    // A timer at or below zero is already due and is left as it is.
    if (oldInterval > Fixed::Zero() && slot->CooldownTimer > Fixed::Zero())
        Rescale(*slot, oldInterval, command.CoolDown / total);
    slot->BaseCooldown = command.CoolDown;
}

// Gives the hero's lane counted from 0, or -1 when the handle has no hero.
int32_t SpellSummonSystem::ResolveHeroLane(const Frame& frame, EntityHandle hero)
{
    const auto* component = frame.TryGet<HeroComponent>(hero);
    return component != nullptr ? component->PlayerIndex - 1 : -1;
}

// The dungeon multiplier is applied once, when CreateHero builds the attack. A later range scale
// command multiplies the result, so the multiplier must not be applied again there.
Fixed SpellSummonSystem::GetHeroAttackRange(const Frame& frame, Fixed baseRange)
{
    return frame.Config<RuntimeConfig>().IsDungeonMode
        ? baseRange * int64_t(RuntimeConfig::DungeonHeroAttackRangeMultiplier)
        : baseRange;
}
