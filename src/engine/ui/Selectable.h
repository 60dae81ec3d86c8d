#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace Engine::UI {

class Image;
class Label;

/// The base of the widgets a player presses: button, toggle, slider, text input. Its look is the image on its node:
/// pressed it shows `pressedSprite` and its children dip by `dip` units; when it cannot be used (its own
/// `interactable`, or a canvas group above) it shows `disabledSprite`, or greys its colour without one. Unsafe: main
/// thread only.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    FIELDS(Selectable, _interactable, _pressedSprite, _disabledSprite, _dip)

    /// Usable: its own flag and every canvas group above allow it.
    bool IsInteractable() const { return _interactable && _groupsAllow; }
    void SetInteractable(bool value);
    bool IsPressed() const { return _pressed && _over; }
    /// The canvas's visual pass tells it what the canvas groups above allow.
    void SetGroupsAllow(bool allow);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    /// The sprite the image shows in the normal state; widgets that switch it (a toggle) or a screen that shows a
    /// button's state in its look change it here, so that a press does not bring the old one back.
    void SetNormalSprite(std::string key);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Shows the current state on the image and the children.
    virtual void ApplyState();
    Image* TargetImage() const;
    /// The same without showing it yet (the caller applies the state).
    void SetNormalSpriteQuietly(std::string key) { _normalSprite = std::move(key); }

    bool _interactable = true;
    std::string _pressedSprite;
    std::string _disabledSprite;
    float _dip = 10;

private:
    std::string _normalSprite;
    Color _normalColor;
    bool _captured = false;
    bool _groupsAllow = true;
    bool _pressed = false;
    bool _over = false;
    bool _dipped = false;
};

/// A pressable button: a tap raises `Clicked` (any number of listeners, each tied to its owner) and calls the
/// template's `onClick` actions. `text` makes a white outlined label that fills it. Unsafe: main thread only.
class Button : public Selectable, public IPointerClickHandler {
public:
    FIELDS(Button, _text, _textSize, _onClick)

    Event<>& Clicked() { return _clicked; }
    /// Clicks it from code, as a tap would; nothing when it is not interactable.
    void Click();
    void SetText(std::string text);
    /// The label `text` made, or the first label inside it.
    Label* TextLabel() const;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;

    std::string _text;
    float _textSize = 44;
    ActionList _onClick;

private:
    Event<> _clicked;
};

} // namespace Engine::UI
