/*
 * Switches a set of trails on or off and clears their drawn points each time, so that a reused
 * object does not drag a streak from its old place to its new one.
 */
#include "game/battle/projectiles/TrailResetHandler.h"

#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Morvane::Template {
REGISTER_COMPONENT(TrailResetHandler);

void TrailResetHandler::OnCreate()
{
    // Trails assigned beforehand are kept; the search only fills an empty list.
    if (_trails.empty())
        _trails = GetComponentsInChildren<Engine::TrailRenderer>(true);
}

void TrailResetHandler::ActivateAndReset()
{
    for (const Engine::Ref<Engine::TrailRenderer>& trail : _trails) {
        if (!trail)
            continue;
        Engine::Node& node = trail->GetNode();
        if (&node != &GetNode() && !node.IsActiveSelf())
            node.SetActive(true);
        trail->Clear();
        trail->SetEmitting(true);
    }
}

void TrailResetHandler::DeactivateAndReset()
{
    for (const Engine::Ref<Engine::TrailRenderer>& trail : _trails) {
        if (!trail)
            continue;
        // Emission stops before the clear, so no new point follows it.
        trail->SetEmitting(false);
        trail->Clear();
        Engine::Node& node = trail->GetNode();
        // A trail may sit on the handler's own node, and switching that off would take the whole
        // object with it.
        if (&node != &GetNode())
            node.SetActive(false);
    }
}

} // namespace Morvane::Template
