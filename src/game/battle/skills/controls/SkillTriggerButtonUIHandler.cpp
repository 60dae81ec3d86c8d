/*
 * Adds only a pressability switch to the button base, which does the binding, press forwarding and
 * release. A SetInteractable call before the button arrives is lost, not replayed.
 */
#include "game/battle/skills/controls/SkillTriggerButtonUIHandler.h"

#include "engine/scene/Node.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IFollowingTriggerButton.h"

namespace Morvane::Template {

SkillTriggerButtonUIHandler::SkillTriggerButtonUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel)
    : WorldButtonUIHandler(std::move(worldUIEventChannel))
{
}

void SkillTriggerButtonUIHandler::SetInteractable(bool interactable)
{
    if (auto* button = _ui.TryGet())
        button->SetInteractable(interactable);
}

} // namespace Morvane::Template
