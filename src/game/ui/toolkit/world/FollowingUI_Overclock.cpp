#include "game/ui/toolkit/world/FollowingUI_Overclock.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_Overclock);

void FollowingUI_Overclock::OnCreate()
{
    FollowingUIBase::OnCreate();
    if (_overclockButton) {
        _buttonRect = _overclockButton->GetComponent<Engine::UI::RectTransform>();
        _overclockButton->Clicked().Subscribe(this, &FollowingUI_Overclock::HandleClicked);
    }
}

void FollowingUI_Overclock::OnDestroy()
{
    if (_overclockButton)
        _overclockButton->Clicked().Unsubscribe(this, &FollowingUI_Overclock::HandleClicked);
}

void FollowingUI_Overclock::OnUpdate()
{
    if (FocusShown(_focusOnlyRoot))
        ConsumePressInside(_buttonRect.TryGet());
}

void FollowingUI_Overclock::SetChanceText(const std::string& text)
{
    if (_chanceText)
        _chanceText->SetText(text);
}

void FollowingUI_Overclock::SetButtonInteractable(bool interactable)
{
    if (_overclockButton)
        _overclockButton->SetInteractable(interactable);
}

} // namespace Morvane::Template
