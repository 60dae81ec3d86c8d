#include "simulation/systems/heroes/SodaSelfZoneCleanupSystem.h"

#include "simulation/rules/SodaZoneLogic.h"
#include "simulation/state/HeroComponent.h"

void SodaSelfZoneCleanupSystem::OnComponentRemoved(Frame& frame, EntityHandle entity, int32_t kind)
{
    if (kind == HeroComponent::Kind)
        SodaSelfZoneLogic::ReleaseOwnedBy(frame, entity);
}
