/*
 * Ties a bot slot's brain to its controller, whose Dispose destroys the brain's whole node, not
 * just the component.
 */
#include "game/battle/rules/session/ISlotController.h"

#include "engine/scene/Node.h"
#include "game/battle/bots/BotBrainController.h"

namespace Morvane::Template {

BotSlotController::BotSlotController(Engine::Ref<BotBrainController> brain)
    : _brain(std::move(brain))
{
}

void BotSlotController::Dispose()
{
    if (_brain)
        _brain->GetNode().Destroy();
    // Cleared so that a second call does nothing.
    _brain = nullptr;
}

} // namespace Morvane::Template
