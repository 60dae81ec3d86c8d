/*
 * Flips an on/off state by tap or from code and keeps the toggles of a group exclusive. Set stores
 * the state, shows it, has the group turn the others off and only then raises its own event, so
 * listeners find the group already settled.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);
[[maybe_unused]] static const bool toggleCompanions
    = ComponentRegistry::AddCompanion("Toggle", "RectTransform") && ComponentRegistry::AddCompanion("Toggle", "Image");

void Toggle::OnCreate()
{
    Selectable::OnCreate();
    if (const Image* image = TargetImage())
        _offSprite = image->SpriteKey();
}

ToggleGroup* Toggle::Group() const
{
    // The search starts at the parent, so a group on the toggle's own node does not count.
    const Ref<Node> parent = GetNode().Parent();
    return parent ? parent->GetComponentInParent<ToggleGroup>(true).TryGet() : nullptr;
}

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}

void Toggle::Set(bool on, bool notify)
{
    if (on == _isOn)
        return;
    _isOn = on;
    ApplyState();
    if (on && notify)
        if (ToggleGroup* group = Group())
            group->NotifyOn(*this);
    if (notify)
        _valueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (!IsInteractable())
        return;
    const ToggleGroup* group = Group();
    if (_isOn && group && !group->AllowSwitchOff())
        return;
    SetIsOn(!_isOn);
}

void Toggle::ApplyState()
{
    if (IsDestroyed())
        return;
    // Chosen before the base class draws, so that it shows the sprite of the new state.
    if (!_onSprite.empty())
        SetNormalSpriteQuietly(_isOn ? _onSprite : _offSprite);
    if (const Ref<Node> check = GetNode().FindChild("Checkmark"))
        check->SetActive(_isOn);
    Selectable::ApplyState();
}

void ToggleGroup::NotifyOn(Toggle& on)
{
    // Toggles under a nested group answer to that one and are passed over. Turning one off does
    // not call back here, so this cannot loop.
    for (const Ref<Toggle>& toggle : GetNode().GetComponentsInChildren<Toggle>(true))
        if (toggle.Get() != &on && toggle->Group() == this)
            toggle->SetIsOn(false);
}

} // namespace Engine::UI
