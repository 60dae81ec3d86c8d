/*
 * Shows a control's state on its node's image and children, and builds the button on top of that.
 * Setters, pointer events, enabling and disabling lead to `ApplyState`, which works out the look
 * afresh from the current flags. `OnCreate` records the image's sprite and colour as the normal
 * look that `ApplyState` goes back to. A button adds a text label and turns clicks into its two
 * notifications.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

REGISTER_COMPONENT(Button);
[[maybe_unused]] static const bool buttonCompanions
    = ComponentRegistry::AddCompanion("Button", "RectTransform") && ComponentRegistry::AddCompanion("Button", "Image");

void Selectable::SetInteractable(bool value)
{
    _interactable = value;
    ApplyState();
}

void Selectable::SetGroupsAllow(bool allow)
{
    if (allow == _groupsAllow)
        return;
    _groupsAllow = allow;
    ApplyState();
}

void Selectable::OnCreate()
{
    RectTransform::Ensure(GetNode());
    // With no image at this point `_captured` is not set here, and `ApplyState` leaves images
    // alone until it is.
    if (const Image* image = TargetImage()) {
        _normalSprite = image->SpriteKey();
        _normalColor = image->GetColor();
        _captured = true;
    }
}

void Selectable::OnEnable()
{
    ApplyState();
}

void Selectable::OnDisable()
{
    // Cleared before the look is applied, so a press cut short by disabling does not leave the
    // children dipped.
    _pressed = _over = false;
    ApplyState();
}

Image* Selectable::TargetImage() const
{
    return GetNode().GetComponent<Image>().TryGet();
}

void Selectable::SetNormalSprite(std::string key)
{
    _normalSprite = std::move(key);
    ApplyState();
}

void Selectable::OnPointerDown(const PointerEvent&)
{
    if (!IsInteractable())
        return;
    _pressed = _over = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEvent&)
{
    _pressed = false;
    ApplyState();
}

void Selectable::OnPointerEnter(const PointerEvent&)
{
    _over = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEvent&)
{
    // `_pressed` is kept, so sliding back on during the same press restores both flags.
    _over = false;
    ApplyState();
}

void Selectable::ApplyState()
{
    if (IsDestroyed())
        return;
    Image* image = TargetImage();
    const bool usable = IsInteractable();
    const bool pressed = usable && IsPressed();
    if (image && _captured) {
        if (!usable && !_disabledSprite.empty())
            image->SetSprite(_disabledSprite);
        else if (pressed && !_pressedSprite.empty())
            image->SetSprite(_pressedSprite);
        else
            image->SetSprite(_normalSprite);
        // Greying only stands in for a missing disabled sprite. White becomes (0.55, 0.55, 0.6),
        // slightly blue, with its alpha unchanged.
        const bool grey = !usable && _disabledSprite.empty();
        image->SetColor(grey
                ? Color { _normalColor.r * 0.55f, _normalColor.g * 0.55f, _normalColor.b * 0.6f, _normalColor.a }
                : _normalColor);
    }
    // Children are moved only when the pressed look changes, not on each call. The visual offset
    // leaves their laid-out position intact.
    if (pressed != _dipped) {
        _dipped = pressed;
        const glm::vec2 offset { 0, pressed ? -_dip : 0 };
        for (const Ref<Node>& child : GetNode().Children())
            if (const Ref<RectTransform> rect = child->GetComponent<RectTransform>())
                rect->SetVisualOffset(offset);
    }
}

void Button::OnCreate()
{
    Selectable::OnCreate();
    if (_text.empty() || GetNode().GetComponentInChildren<Label>(true))
        return;
    const Ref<Node> node = GetNode().CreateChild("Label");
    const Ref<RectTransform> rect = RectTransform::Ensure(*node);
    // The raised sprites keep their dip below the face: the text sits on the face.
    rect->Stretch({ 16, _dip + 6 }, { 16, 6 });
    const Ref<Label> label = node->AddComponent<Label>();
    label->SetWeight(FontWeight::Black);
    label->SetFontSize(_textSize);
    label->SetColor(Color::White());
    // A text size of 40 gets an outline of 4.8; at 20 the product is 2.4, so the minimum of 3
    // holds.
    label->SetOutline(std::max(3.0f, _textSize * 0.12f));
    label->SetAlignment(TextAlign::Center, TextVerticalAlign::Middle);
    label->SetShrinkToFit(true, 28);
    label->SetText(_text);
}

Label* Button::TextLabel() const
{
    return GetNode().GetComponentInChildren<Label>(true).TryGet();
}

void Button::SetText(std::string text)
{
    // Stored even with no label yet, since `OnCreate` builds its label from `_text`.
    _text = std::move(text);
    if (Label* label = TextLabel())
        label->SetText(_text);
}

void Button::Click()
{
    if (!IsInteractable() || !IsActiveAndEnabled())
        return;
    _onClick.Invoke();
    _clicked.Raise();
}

void Button::OnPointerClick(const PointerEvent&)
{
    Click();
}

} // namespace Engine::UI
