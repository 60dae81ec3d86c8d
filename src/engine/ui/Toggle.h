#pragma once

#include "engine/ui/Selectable.h"

namespace Engine::UI {

class ToggleGroup;

/// An on/off switch: a tap flips it (in a group, turns it on and the others off). While on, its image shows
/// `onSprite` (when given) and a child named "Checkmark" is shown. Unsafe: main thread only.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    FIELDS(Toggle, _isOn, _onSprite)

    bool IsOn() const { return _isOn; }
    /// Raises `ValueChanged` when the value changes.
    void SetIsOn(bool on);
    Event<bool>& ValueChanged() { return _valueChanged; }
    ToggleGroup* Group() const;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void ApplyState() override;

private:
    void Set(bool on, bool notify);

    bool _isOn = false;
    std::string _onSprite;
    std::string _offSprite;
    Event<bool> _valueChanged;
};

/// Makes the toggles under its node exclusive, as tabs are: turning one on turns the others off. Without
/// `allowSwitchOff` the one that is on stays on when tapped.
class ToggleGroup final : public Component {
public:
    FIELDS(ToggleGroup, _allowSwitchOff)

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    /// Turns every other toggle of the group off (they notify).
    void NotifyOn(Toggle& toggle);

private:
    bool _allowSwitchOff = false;
};

} // namespace Engine::UI
