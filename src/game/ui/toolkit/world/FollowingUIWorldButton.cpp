/*
 * Ties one button to the element's life: creation finds its rectangle and subscribes to its
 * clicks, each update offers that rectangle for taking a press, and destruction unsubscribes. The
 * derived kind supplies the button, and its clicks are raised again through the element's own
 * event.
 */
#include "game/ui/toolkit/world/FollowingUIWorldButton.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {

void FollowingUIWorldButton::OnCreate()
{
    FollowingUIBase::OnCreate();
    if (const auto& button = WorldButton()) {
        _buttonRect = button->GetComponent<Engine::UI::RectTransform>();
        button->Clicked().Subscribe(this, &FollowingUIWorldButton::HandleClicked);
    }
}

void FollowingUIWorldButton::OnDestroy()
{
    if (const auto& button = WorldButton())
        button->Clicked().Unsubscribe(this, &FollowingUIWorldButton::HandleClicked);
}

void FollowingUIWorldButton::OnUpdate()
{
    if (TakesPresses() && !IsHiddenWithTarget())
        ConsumePressInside(_buttonRect.TryGet());
}

void FollowingUIWorldButton::SetWorldButtonInteractable(bool interactable)
{
    if (const auto& button = WorldButton())
        button->SetInteractable(interactable);
}

void FollowingUIWorldButton::ShowLevel(const Engine::Ref<Engine::UI::Label>& label, int level)
{
    // The flag lets a first level of 0 through, which equals the field's initial value. One level
    // is remembered per element, not per label, so an element should pass the same label each
    // time.
    if (_hasDisplayedLevel && level == _displayedLevel)
        return;
    _hasDisplayedLevel = true;
    _displayedLevel = level;
    if (label)
        label->SetText(Engine::Format("+{0}", level));
}

} // namespace Morvane::Template
