#include "simulation/systems/spells/LockedSpellBonusCleanupSystem.h"

#include "simulation/rules/LockedSpellGrantLogic.h"
#include "simulation/state/HeroComponent.h"

void LockedSpellBonusCleanupSystem::OnComponentRemoved(Frame& frame, EntityHandle entity, int32_t kind)
{
    if (kind != HeroComponent::Kind)
        return;
    if (auto* hero = frame.TryGet<HeroComponent>(entity))
        LockedSpellGrantLogic::ReleaseBonus(frame, entity, *hero);
}
