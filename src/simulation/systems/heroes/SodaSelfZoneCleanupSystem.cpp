/*
 * Releases the self zones a hero owns when its HeroComponent goes.
 */
#include "simulation/systems/heroes/SodaSelfZoneCleanupSystem.h"

#include "simulation/rules/SodaZoneLogic.h"
#include "simulation/state/HeroComponent.h"

void SodaSelfZoneCleanupSystem::OnComponentRemoved(Frame& frame, EntityHandle entity, int32_t kind)
{
    if (kind != HeroComponent::Kind)
        return;
    // The component must still be readable during this callback; otherwise nothing is released.
    if (const auto* hero = frame.TryGet<HeroComponent>(entity))
        OnRemoved(frame, entity, *hero);
}

void SodaSelfZoneCleanupSystem::OnRemoved(Frame& frame, EntityHandle entity, const HeroComponent&)
{
    SodaSelfZoneLogic::ReleaseOwnedBy(frame, entity);
}
