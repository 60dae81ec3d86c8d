/*
 * Passes the chance text to its label, if one is set, and the button's state to the helper it
 * shares with the other world buttons.
 */
#include "game/ui/toolkit/world/FollowingUI_Overclock.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_Overclock);

void FollowingUI_Overclock::SetChanceText(const std::string& text)
{
    if (_chanceText)
        _chanceText->SetText(text);
}

void FollowingUI_Overclock::SetButtonInteractable(bool interactable)
{
    SetWorldButtonInteractable(interactable);
}

} // namespace Morvane::Template
