/*
 * Reports a slow rate to a scene service under the owner's player index and this skill. Equipping
 * with authority or gaining it sets the rate; unequipping or losing authority sets 0. Without a
 * locator or service, the call does nothing.
 */
#include "game/battle/skills/impl/DragonFearSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/units/status/GlobalSlowService.h"
#include "game/core/patterns/SceneServiceLocator.h"

namespace Morvane::Template {

REGISTER_COMPONENT(DragonFearSkill);

void DragonFearSkill::OnEquip(const Engine::Ref<IUnit>&)
{
    if (IsLocalAuthority())
        SetSlow(_slowRate);
}

void DragonFearSkill::SetSlow(float rate)
{
    const auto* locator = SceneServiceLocator::Instance();
    if (const auto service = locator ? locator->Get<GlobalSlowService>() : Engine::Ref<GlobalSlowService>())
        service->SetSlow(_context.OwnerPlayerIndex, Engine::Ref<Engine::Object>(this), rate);
}

} // namespace Morvane::Template
