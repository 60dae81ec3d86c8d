#include "game/ui/toolkit/world/FollowingUI_Transform.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_Transform);

void FollowingUI_Transform::OnCreate()
{
    FollowingUIBase::OnCreate();
    if (_transformButton) {
        _buttonRect = _transformButton->GetComponent<Engine::UI::RectTransform>();
        _transformButton->Clicked().Subscribe(this, &FollowingUI_Transform::HandleClicked);
    }
}

void FollowingUI_Transform::OnDestroy()
{
    if (_transformButton)
        _transformButton->Clicked().Unsubscribe(this, &FollowingUI_Transform::HandleClicked);
}

void FollowingUI_Transform::OnUpdate()
{
    if (FocusShown(_focusOnlyRoot))
        ConsumePressInside(_buttonRect.TryGet());
}

void FollowingUI_Transform::SetCurrencyIcon(const std::string& spriteKey)
{
    if (_currencyIcon)
        _currencyIcon->SetSprite(spriteKey);
}

void FollowingUI_Transform::SetButtonInteractable(bool interactable)
{
    if (_transformButton)
        _transformButton->SetInteractable(interactable);
    if (_buttonActiveSprite.empty() || _buttonInactiveSprite.empty())
        return;
    Engine::UI::Image* image = _buttonImage.TryGet();
    if (!image && _transformButton)
        image = _transformButton->GetComponent<Engine::UI::Image>().TryGet();
    if (image)
        image->SetSprite(interactable ? _buttonActiveSprite : _buttonInactiveSprite);
}

} // namespace Morvane::Template
