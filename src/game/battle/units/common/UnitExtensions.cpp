/*
 * Finds a unit's debuff handler through its node when the unit is a component, and by casting the
 * unit itself otherwise.
 */
#include "game/battle/units/common/UnitExtensions.h"

#include "engine/scene/Node.h"
#include "game/battle/units/common/IDebuffHandler.h"
#include "game/battle/units/common/IUnit.h"

namespace Morvane::Template {

Engine::Ref<IDebuffHandler> UnitExtensions::TryGetStatusHandler(const Engine::Ref<IUnit>& unit)
{
    Engine::Object* object = unit.GetObject();
    if (!object)
        return {};
    // A component without a handler beside it ends here with no cast tried.
    if (auto* component = dynamic_cast<Engine::Component*>(object))
        return component->GetComponent<IDebuffHandler>();
    return Engine::RefCast<IDebuffHandler>(object);
}

} // namespace Morvane::Template
