/*
 * Sets the currency icon and switches the transform button between its two looks.
 */
#include "game/ui/toolkit/world/FollowingUI_Transform.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_Transform);

void FollowingUI_Transform::SetCurrencyIcon(std::shared_ptr<const Engine::SpriteFrame> sprite)
{
    if (_currencyIcon)
        _currencyIcon->SetFrame(std::move(sprite));
}

void FollowingUI_Transform::SetButtonInteractable(bool interactable)
{
    SetWorldButtonInteractable(interactable);
    // The look changes only when both sprites are named; with just one, the button could change
    // but not change back.
    if (_buttonActiveSprite.empty() || _buttonInactiveSprite.empty())
        return;
    Engine::UI::Image* image = _buttonImage.TryGet();
    // With no image set, the one on the button's own node is used.
    if (!image && _transformButton)
        image = _transformButton->GetComponent<Engine::UI::Image>().TryGet();
    if (image)
        image->SetSprite(interactable ? _buttonActiveSprite : _buttonInactiveSprite);
}

} // namespace Morvane::Template
