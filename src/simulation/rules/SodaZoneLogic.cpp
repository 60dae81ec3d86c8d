/*
 * Rolls a hero's soda type and, on a paid re-roll that procs, leaves a zone entity where the hero
 * stands. Handle resolves the lane, checks the request, takes the magic stone, answers the spend,
 * and only then draws the type and the proc. The random draws run in that order on the frame's
 * shared generator, so adding, dropping or swapping one changes later results. Zone changes are
 * announced as separate events from the hero's type change.
 */
#include "simulation/rules/SodaZoneLogic.h"

#include "simulation/commands/SodaZoneCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/PentagramShamanUtility.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/SodaSelfZoneComponent.h"

bool SodaSelfZoneLogic::IsInPentagram(const Frame& frame, EntityHandle heroEntity)
{
    return PentagramShamanUtility::IsHeroInPentagram(frame, heroEntity);
}

void SodaSelfZoneLogic::Destroy(Frame& frame, EntityHandle zone, const SodaSelfZoneComponent& component)
{
    // Soda type 0 in this event means the zone is gone; it is raised while the entity still
    // exists.
    FrameEvents(frame).SodaSelfZoneChangedEvent(zone, component.OwnerHero, 0, component.Position);
    frame.Destroy(zone);
}

void SodaSelfZoneLogic::RemoveAt(Frame& frame, FixedVector2 position)
{
    EntityHandle found;
    SodaSelfZoneComponent zone;
    // The search only remembers the first match; the removal waits until the iteration is over.
    frame.ForEach<SodaSelfZoneComponent>([&](EntityHandle entity, const SodaSelfZoneComponent& component) {
        if (!found && FixedVector2::DistanceSquared(component.Position, position) <= SameCellDistanceSqr) {
            found = entity;
            zone = component;
        }
    });
    if (found)
        Destroy(frame, found, zone);
}

bool SodaSelfZoneLogic::TryPlace(Frame& frame, EntityHandle heroEntity, int32_t sodaType)
{
    // These refusals come before RemoveAt, so a failed placement leaves an existing zone on the
    // spot untouched.
    if (frame.Config<RuntimeConfig>().IsPvpMode || IsInPentagram(frame, heroEntity))
        return false;
    const auto* transform = frame.TryGet<Transform2D>(heroEntity);
    if (transform == nullptr)
        return false;
    const FixedVector2 position = transform->Position;
    RemoveAt(frame, position);
    const EntityHandle zone = frame.Create();
    frame.Add(zone, SodaSelfZoneComponent { heroEntity, position, sodaType });
    FrameEvents(frame).SodaSelfZoneChangedEvent(zone, heroEntity, sodaType, position);
    return true;
}

void SodaSelfZoneLogic::ReleaseOwnedBy(Frame& frame, EntityHandle heroEntity)
{
    frame.ForEach<SodaSelfZoneComponent>([&](EntityHandle entity, const SodaSelfZoneComponent& component) {
        // Passes a copy, so Destroy does not depend on a reference into the entity it is removing.
        if (component.OwnerHero == heroEntity)
            Destroy(frame, entity, SodaSelfZoneComponent(component));
    });
}

void SodaZoneLogic::Resolve(Frame& frame, int32_t lane, const SodaZoneCommand& command, bool accepted, uint8_t reason)
{
    // A request id of 0 asks for no answer. Since INSUFFICIENT is also 0, only the accepted value
    // tells that refusal from a success.
    if (command.RequestId != 0)
        FrameEvents(frame).ResourceSpendResolved(lane, command.RequestId, RESOURCE_KIND_MAGIC_STONE,
            command.MagicStoneCost, accepted ? 1 : 0, accepted ? 0 : reason);
}

HeroComponent* SodaZoneLogic::TryGetOwnedHero(Frame& frame, EntityHandle heroEntity, int32_t playerIndex)
{
    auto* hero = frame.TryGet<HeroComponent>(heroEntity);
    return hero != nullptr && hero->PlayerIndex == playerIndex ? hero : nullptr;
}

int32_t SodaZoneLogic::PickSodaType(Frame& frame)
{
    // Shifted by one to give 1..5, because 0 on a hero means that no type has been rolled yet.
    return frame.Random().NextIndex(SODA_TYPE_COUNT) + 1;
}

bool SodaZoneLogic::RollSelfProc(Frame& frame, int32_t bp)
{
    if (bp < 1)
        return false;
    if (bp >= SELF_PROC_BP_MAX)
        return true;
    // Compares 16 random bits with the chance: for 2500 bp, r passes below 16384 of 65536, exactly
    // a quarter. Chances below 1 or from 10000 up return earlier without using a draw.
    const uint64_t r = frame.Random().NextUInt32() >> 16;
    return r * 10000 < uint64_t(bp) * 65536;
}

void SodaZoneLogic::Handle(Frame& frame, int32_t p, const SodaZoneCommand& command)
{
    const int32_t lane = PvpMatchUtility::ResolveActorLane(frame, p, command.PlayerIndex - 1);
    if (lane < 0) {
        // No lane was resolved, so the refusal is addressed to the sender.
        Resolve(frame, p, command, false, uint8_t(ResourceSpendResolveReason::GATE));
        return;
    }
    HeroComponent* hero = TryGetOwnedHero(frame, command.HeroEntity, command.PlayerIndex);
    const bool own = lane == p;
    // The first roll needs an unrolled hero and a re-roll a rolled one, so a repeated initial
    // request cannot roll again.
    const bool initialMatches = hero != nullptr && (command.IsInitial == (hero->SodaZoneType == 0));
    // For its own lane a sender may neither force a type nor claim a certain proc (at most 9999
    // bp); when acting for another lane both are allowed.
    if (command.MagicStoneCost < 0 || command.ForcedSodaType > SODA_TYPE_COUNT || (own && command.ForcedSodaType != 0)
        || (own && command.SelfProcBp > SELF_PROC_BP_MAX - 1) || hero == nullptr || !initialMatches) {
        Resolve(frame, lane, command, false, uint8_t(ResourceSpendResolveReason::GATE));
        return;
    }
    // An initial roll takes no stones, whatever cost the command states.
    if (!command.IsInitial && command.MagicStoneCost >= 1) {
        // Only whole stones count: a balance of 3.7 pays a cost of 3, leaving 0.7, but not a cost
        // of 4. AddMagicStone has no lower bound, so this check must precede it.
        if (command.MagicStoneCost > PlayerResourceMutation::ReadMagicStone(frame, lane).FloorToInt()) {
            Resolve(frame, lane, command, false, uint8_t(ResourceSpendResolveReason::INSUFFICIENT));
            return;
        }
        PlayerResourceMutation::AddMagicStone(frame, lane, -Fixed::FromInt(command.MagicStoneCost));
    }
    Resolve(frame, lane, command, true, 0);
    const int32_t type = command.ForcedSodaType != 0 ? command.ForcedSodaType : PickSodaType(frame);
    // Written before TryPlace creates an entity; the hero pointer is not used after this.
    hero->SodaZoneType = type;
    bool placed = false;
    if (!command.IsInitial && RollSelfProc(frame, command.SelfProcBp))
        placed = SodaSelfZoneLogic::TryPlace(frame, command.HeroEntity, type);
    FrameEvents(frame).SodaZoneChangedEvent(command.HeroEntity, type, command.IsInitial, command.PlayerIndex, placed);
}
