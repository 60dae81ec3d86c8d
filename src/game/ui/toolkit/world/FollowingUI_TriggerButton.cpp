/*
 * Sets the trigger button's state and shows the lock mark as its opposite in the same call, so
 * that the two change together.
 */
#include "game/ui/toolkit/world/FollowingUI_TriggerButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_TriggerButton);

void FollowingUI_TriggerButton::SetInteractable(bool interactable)
{
    SetWorldButtonInteractable(interactable);
    SetActiveIfSet(_lockImage, !interactable);
}

} // namespace Morvane::Template
