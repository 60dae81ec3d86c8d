#include "game/ui/toolkit/world/FollowingUI_TriggerButton.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_TriggerButton);

void FollowingUI_TriggerButton::OnCreate()
{
    FollowingUIBase::OnCreate();
    if (_triggerButton) {
        _buttonRect = _triggerButton->GetComponent<Engine::UI::RectTransform>();
        _triggerButton->Clicked().Subscribe(this, &FollowingUI_TriggerButton::HandleClicked);
    }
}

void FollowingUI_TriggerButton::OnDestroy()
{
    if (_triggerButton)
        _triggerButton->Clicked().Unsubscribe(this, &FollowingUI_TriggerButton::HandleClicked);
}

void FollowingUI_TriggerButton::OnUpdate()
{
    if (FocusShown(_focusOnlyRoot))
        ConsumePressInside(_buttonRect.TryGet());
}

void FollowingUI_TriggerButton::SetInteractable(bool interactable)
{
    if (_triggerButton)
        _triggerButton->SetInteractable(interactable);
    SetActiveIfSet(_lockImage, !interactable);
}

} // namespace Morvane::Template
