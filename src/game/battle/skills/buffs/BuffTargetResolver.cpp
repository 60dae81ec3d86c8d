/*
 * Collects the units one buff reaches at the moment of the call, by walking the map's cells and
 * looking at their occupants. Self is answered without the map; without a map service the other
 * conditions give an empty list. Every call refills the same buffer.
 */
#include "game/battle/skills/buffs/BuffTargetResolver.h"

#include "engine/scene/Node.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/common/IAllyUnit.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/core/patterns/SceneServiceLocator.h"

namespace Morvane::Template {

namespace {

// The allied units are heroes and captains.
bool IsHero(const Engine::Ref<IUnit>& unit)
{
    return Engine::RefCast<IAllyUnit>(unit) && !Engine::RefCast<ICaptain>(unit);
}

} // namespace

const std::vector<Engine::Ref<IUnit>>& BuffTargetResolver::Resolve(
    const Engine::Ref<IUnit>& caster, const BuffInfo& info)
{
    _resultBuffer.clear();
    if (info.TargetCondition == EBuffTargetCondition::Self) {
        _resultBuffer.push_back(caster);
        return _resultBuffer;
    }
    if (info.TargetCondition == EBuffTargetCondition::AllCaptains)
        return _resultBuffer;
    const auto* locator = SceneServiceLocator::Instance();
    const auto map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
    if (!map)
        return _resultBuffer;

    glm::vec3 center { 0.0f };
    // Only NearbyRange needs a centre, so a missing caster or transform ends the search for that
    // condition alone.
    if (info.TargetCondition == EBuffTargetCondition::NearbyRange) {
        const auto transform = caster ? caster->GetTransform() : Engine::Ref<Engine::Node>();
        if (!transform)
            return _resultBuffer;
        center = transform->Position();
    }
    for (const auto& cell : map->Cells()) {
        if (!cell)
            continue;
        const auto occupant = cell->Occupant();
        if (!occupant)
            continue;
        const auto unit = Engine::RefCast<IUnit>(occupant);
        if (!unit)
            continue;
        if (info.TargetCondition == EBuffTargetCondition::NearbyRange) {
            const glm::vec3 view = cell->ViewPosition();
            const float dx = view.x - center.x;
            const float dy = view.y - center.y;
            // Comparing squares avoids a root, and the edge counts as inside: with Range 5,
            // offsets of 3 and 4 give 25 <= 25. The z axis is ignored, and any IUnit occupant
            // qualifies, not just heroes.
            if (dx * dx + dy * dy <= info.Range * info.Range)
                _resultBuffer.push_back(unit);
        } else if (IsHero(unit)) {
            _resultBuffer.push_back(unit);
        }
    }
    return _resultBuffer;
}

} // namespace Morvane::Template
