/*
 * Puts a shot's start above or below its unit according to the player's slot and the current view
 * mirroring.
 */
#include "game/battle/rules/view/FirePointHelper.h"

#include "engine/scene/Node.h"
#include "game/battle/rules/view/ViewPositionHelper.h"

#include <cmath>

namespace Morvane::Template {

float FirePointHelper::GetTeamDirectionY(int32_t playerIndex)
{
    if (ViewPositionHelper::IsPvpMode())
        return 1.0f;
    const bool first = playerIndex == 0;
    if (ViewPositionHelper::IsFlipped())
        return first ? -1.0f : 1.0f;
    return first ? 1.0f : -1.0f;
}

glm::vec3 FirePointHelper::GetTeamAwareWorldPosition(
    const Engine::Ref<Engine::Node>& unit, const Engine::Ref<Engine::Node>& firePoint, int32_t playerIndex)
{
    const glm::vec3 origin = unit->Position();
    if (!firePoint || firePoint.TryGet() == unit.TryGet())
        return origin;
    const glm::vec3 point = firePoint->Position();
    // Only the authored distance counts, not its side: with the unit at Y 2 and the point at 3.5,
    // direction +1 gives 3.5 and -1 gives 0.5.
    return { point.x, origin.y + GetTeamDirectionY(playerIndex) * std::fabs(point.y - origin.y), point.z };
}

} // namespace Morvane::Template
