#include "game/ui/toolkit/world/FollowingUI_LensSlot.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_LensSlot);

void FollowingUI_LensSlot::OnCreate()
{
    FollowingUIBase::OnCreate();
    if (_upgradeButton) {
        _buttonRect = _upgradeButton->GetComponent<Engine::UI::RectTransform>();
        _upgradeButton->Clicked().Subscribe(this, &FollowingUI_LensSlot::HandleClicked);
    }
}

void FollowingUI_LensSlot::OnDestroy()
{
    if (_upgradeButton)
        _upgradeButton->Clicked().Unsubscribe(this, &FollowingUI_LensSlot::HandleClicked);
}

void FollowingUI_LensSlot::OnUpdate()
{
    if (FocusShown(_focusOnlyRoot))
        ConsumePressInside(_buttonRect.TryGet());
}

void FollowingUI_LensSlot::SetLevel(int level)
{
    if (level == _displayedLevel)
        return;
    _displayedLevel = level;
    if (_levelText)
        _levelText->SetText(Engine::Format("+{0}", level));
}

void FollowingUI_LensSlot::SetButtonInteractable(bool interactable)
{
    if (_upgradeButton)
        _upgradeButton->SetInteractable(interactable);
}

void FollowingUI_LensSlot::SetCurrencyIcon(const std::string& spriteKey)
{
    if (_costIcon)
        _costIcon->SetSprite(spriteKey);
}

} // namespace Morvane::Template
