/*
 * Tells whether an enemy is still on the board; a null target, a missing transform or an inactive
 * node gives false.
 */
#include "game/battle/skills/impl/FoxOrbShot.h"

#include "engine/scene/Node.h"
#include "game/battle/units/enemies/IEnemy.h"

namespace Morvane::Template {

bool FoxOrbShot::IsStanding(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return false;
    const auto transform = target->GetTransform();
    return transform && transform->IsActiveInHierarchy();
}

} // namespace Morvane::Template
