/*
 * Fills in the upgrade slot's longer setters: the level and the button state go through shared
 * helpers, the cost icon straight to its image.
 */
#include "game/ui/toolkit/world/FollowingUI_LensSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_LensSlot);

void FollowingUI_LensSlot::SetLevel(int level)
{
    ShowLevel(_levelText, level);
}

void FollowingUI_LensSlot::SetButtonInteractable(bool interactable)
{
    SetWorldButtonInteractable(interactable);
}

void FollowingUI_LensSlot::SetCurrencyIcon(std::shared_ptr<const Engine::SpriteFrame> sprite)
{
    // With no icon set, the call does nothing.
    if (_costIcon)
        _costIcon->SetFrame(std::move(sprite));
}

} // namespace Morvane::Template
