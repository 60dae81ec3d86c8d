/*
 * Reacts to the removal of a HeroComponent, ignores other component kinds, and hands the hero to
 * LockedSpellGrantLogic.
 */
#include "simulation/systems/spells/LockedSpellBonusCleanupSystem.h"

#include "simulation/rules/LockedSpellGrantLogic.h"
#include "simulation/state/HeroComponent.h"

void LockedSpellBonusCleanupSystem::OnComponentRemoved(Frame& frame, EntityHandle entity, int32_t kind)
{
    if (kind != HeroComponent::Kind)
        return;
    // The release works from the component's own data, so it has to run while that can still be
    // fetched.
    if (auto* hero = frame.TryGet<HeroComponent>(entity))
        OnRemoved(frame, entity, *hero);
}

void LockedSpellBonusCleanupSystem::OnRemoved(Frame& frame, EntityHandle entity, HeroComponent& component)
{
    LockedSpellGrantLogic::ReleaseBonus(frame, entity, component);
}
