/*
 * Lets a hero add locked copies to its player's spell slot, paid for in magic stones. Handle
 * checks the command, charges the cost, answers the request, takes back the hero's earlier copies
 * and adds the new ones. The hero's BonusSpellIndex and BonusSpellAmount record what it has
 * granted, and both a later grant and ReleaseBonus rely on them to remove the right number. As the
 * copies in a slot change, its timer is adjusted to the new cast interval.
 */
#include "simulation/rules/LockedSpellGrantLogic.h"

#include "simulation/commands/LockedSpellGrantCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/SpellSlotComponent.h"
#include "simulation/systems/spells/SpellSummonSystem.h"

void LockedSpellGrantLogic::Resolve(
    Frame& frame, int32_t lane, const LockedSpellGrantCommand& command, bool accepted, uint8_t reason)
{
    // A RequestId of 0 means that nobody waits for an answer.
    if (command.RequestId != 0)
        FrameEvents(frame).ResourceSpendResolved(lane, command.RequestId, RESOURCE_KIND_MAGIC_STONE,
            command.MagicStoneCost, accepted ? 1 : 0, accepted ? 0 : reason);
}

// A missing hero and another player's hero both give null, so the caller needs one test only.
HeroComponent* LockedSpellGrantLogic::TryGetOwnedHero(Frame& frame, EntityHandle heroEntity, int32_t playerIndex)
{
    auto* hero = frame.TryGet<HeroComponent>(heroEntity);
    return hero != nullptr && hero->PlayerIndex == playerIndex ? hero : nullptr;
}

void LockedSpellGrantLogic::Handle(Frame& frame, int32_t p, const LockedSpellGrantCommand& command)
{
    // The command's PlayerIndex counts from one, lanes from zero. When no lane results, the
    // refusal is addressed to p instead.
    const int32_t lane = PvpMatchUtility::ResolveActorLane(frame, p, command.PlayerIndex - 1);
    if (lane < 0) {
        Resolve(frame, p, command, false, uint8_t(ResourceSpendResolveReason::GATE));
        return;
    }
    HeroComponent* hero = TryGetOwnedHero(frame, command.HeroEntity, command.PlayerIndex);
    // Everything is checked before any stones are taken. The lower bound on Amount also protects
    // the division in AddLocked. A grant of the spell the hero already gives is refused, even with
    // another amount.
    if (command.Amount < 1 || command.Amount > MAX_AMOUNT || command.CoolDown <= Fixed::Zero()
        || command.MagicStoneCost < 0 || hero == nullptr || hero->BonusSpellIndex == command.SpellIndex) {
        Resolve(frame, lane, command, false, uint8_t(ResourceSpendResolveReason::GATE));
        return;
    }
    if (command.MagicStoneCost >= 1) {
        // Only whole stones count: a balance of 4.9 cannot pay a cost of 5.
        if (command.MagicStoneCost > PlayerResourceMutation::ReadMagicStone(frame, lane).FloorToInt()) {
            Resolve(frame, lane, command, false, uint8_t(ResourceSpendResolveReason::INSUFFICIENT));
            return;
        }
        PlayerResourceMutation::AddMagicStone(frame, lane, -Fixed::FromInt(command.MagicStoneCost));
    }
    Resolve(frame, lane, command, true, 0);
    const int32_t oldSpell = hero->BonusSpellIndex;
    // The old copies go first, while the hero still holds their amount. On a first grant oldSpell
    // is 0 and RemoveLocked does nothing.
    RemoveLocked(frame, oldSpell, command.PlayerIndex, hero->BonusSpellAmount);
    AddLocked(frame, command);
    hero->BonusSpellIndex = command.SpellIndex;
    hero->BonusSpellAmount = command.Amount;
    FrameEvents(frame).LockedSpellGrantedEvent(
        command.HeroEntity, command.SpellIndex, oldSpell, command.PlayerIndex, command.Amount);
}

SpellSlotComponent* LockedSpellGrantLogic::TryFindSlot(Frame& frame, int32_t spellIndex, int32_t playerIndex)
{
    return frame.TryGet<SpellSlotComponent>(SpellSummonSystem::FindSpellSlot(frame, spellIndex, playerIndex));
}

void LockedSpellGrantLogic::AddLocked(Frame& frame, const LockedSpellGrantCommand& command)
{
    auto* slot = TryFindSlot(frame, command.SpellIndex, command.PlayerIndex);
    if (slot == nullptr) {
        const EntityHandle created = SpellSummonSystem::CreateSpellSlot(frame, command.SpellIndex, command.SkillIndex,
            command.PlayerIndex, 0, command.CoolDown, command.Grade, command.Element);
        auto* fresh = frame.TryGet<SpellSlotComponent>(created);
        fresh->LockedCount = command.Amount;
        // The copies share the cooldown: 4 copies with a cooldown of 10 first cast after 2.5.
        fresh->CooldownTimer = command.CoolDown / int64_t(command.Amount);
        return;
    }
    // Must be read before the count and the cooldown change, as both are about to be overwritten.
    const Fixed oldInterval = SpellSummonSystem::Interval(*slot);
    slot->LockedCount = int32_t(uint32_t(slot->LockedCount) + uint32_t(command.Amount));
    // The command's cooldown replaces that of the whole slot, including copies that are not
    // locked.
    slot->BaseCooldown = command.CoolDown;
    const Fixed newInterval = SpellSummonSystem::Interval(*slot);
    // Without a positive old interval there is no progress to carry over, so the timer starts with
    // a full new interval.
    if (oldInterval > Fixed::Zero())
        SpellSummonSystem::Rescale(*slot, oldInterval, newInterval);
    else
        slot->CooldownTimer = newInterval;
}

void LockedSpellGrantLogic::RemoveLocked(Frame& frame, int32_t spellIndex, int32_t playerIndex, int32_t amount)
{
    if (spellIndex == 0 || amount < 1)
        return;
    auto* slot = TryFindSlot(frame, spellIndex, playerIndex);
    if (slot == nullptr)
        return;
    const int64_t oldTotal = int64_t(slot->Count) + int64_t(slot->LockedCount);
    const Fixed oldInterval = SpellSummonSystem::Interval(*slot);
    // Never below zero: taking 3 from 2 locked copies leaves 0. The slot itself stays, even when
    // it holds no copies.
    slot->LockedCount = std::max(slot->LockedCount - amount, 0);
    const int64_t newTotal = int64_t(slot->Count) + int64_t(slot->LockedCount);
    // With no copies left there is no new interval to scale to, so the timer is left as it is.
    if (oldTotal >= 1 && newTotal >= 1 && oldInterval > Fixed::Zero())
        SpellSummonSystem::Rescale(*slot, oldInterval, SpellSummonSystem::Interval(*slot));
}

// Clearing the record makes a second call do nothing, so copies are taken back only once. The
// event reports spell 0 and amount 0 as the new grant.
void LockedSpellGrantLogic::ReleaseBonus(Frame& frame, EntityHandle heroEntity, HeroComponent& hero)
{
    if (hero.BonusSpellIndex == 0 || hero.BonusSpellAmount < 1)
        return;
    const int32_t released = hero.BonusSpellIndex;
    RemoveLocked(frame, released, hero.PlayerIndex, hero.BonusSpellAmount);
    hero.BonusSpellIndex = 0;
    hero.BonusSpellAmount = 0;
    FrameEvents(frame).LockedSpellGrantedEvent(heroEntity, 0, released, hero.PlayerIndex, 0);
}
