/*
 * Draws a tab button and animates its icon and name. OnCreate records the icon's resting position
 * and the name's colour before any state is drawn over them, and the icon tweens take their
 * targets from that position. Both icon tweens first stop what is still running through
 * StopTweens, so a quick change of tabs continues from where the icon is. Button clicks are passed
 * on through OnButtonClick while the component is enabled.
 */
#include "game/ui/lobby/menu/UI_MenuTabButtonView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/tween/TweenExtensions.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuTabButtonView);

namespace {

constexpr float FocusScaleSeconds = 0.2f;
constexpr float FocusMoveSeconds = 0.25f;
constexpr float ReleaseSeconds = 0.15f;

/// Tints `image`, and gives it `sprite` unless that is empty (the image keeps its own).
void Paint(const Engine::Ref<Engine::UI::Image>& image, const std::string& sprite, const Engine::Color& color)
{
    if (!image)
        return;
    if (!sprite.empty())
        image->SetSprite(sprite);
    image->SetColor(color);
}

/// The image's rectangle, with the scaling and the move under way on it stopped where they are, so that the next
/// starts from there; none without an image.
Engine::Ref<Engine::UI::RectTransform> StopTweens(const Engine::Ref<Engine::UI::Image>& image)
{
    if (!image)
        return {};
    const auto rect = image->GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return {};
    // Two calls, because the move runs on the rectangle and the scaling on the node; stopping just
    // one would leave the other competing with the new tween.
    Engine::TweenManager::Kill(*rect);
    Engine::TweenManager::Kill(image->GetNode());
    return rect;
}

} // namespace

// Has to see the untouched widgets: a position read during a tween would become the icon's new
// home.
void UI_MenuTabButtonView::OnCreate()
{
    if (_tabNameText)
        _defaultTextColor = _tabNameText->GetColor();
    if (_iconImage)
        if (const auto rect = _iconImage->GetComponent<Engine::UI::RectTransform>())
            _iconDefaultPos = rect->AnchoredPosition();
}

void UI_MenuTabButtonView::OnEnable()
{
    if (_button)
        _button->Clicked().Subscribe(this, &UI_MenuTabButtonView::HandleButtonClick);
}

void UI_MenuTabButtonView::OnDisable()
{
    if (_button)
        _button->Clicked().Unsubscribe(this, &UI_MenuTabButtonView::HandleButtonClick);
}

void UI_MenuTabButtonView::SetBackground(const std::string& sprite, const Engine::Color& color)
{
    Paint(_backgroundImage, sprite, color);
}

void UI_MenuTabButtonView::SetIcon(const std::string& sprite, const Engine::Color& color)
{
    Paint(_iconImage, sprite, color);
}

void UI_MenuTabButtonView::SetLockVisible(bool visible)
{
    if (_lockIcon)
        _lockIcon->SetActive(visible);
}

void UI_MenuTabButtonView::SetTextVisible(bool visible)
{
    if (_tabNameText)
        _tabNameText->GetNode().SetActive(visible);
}

void UI_MenuTabButtonView::SetTextColor(const Engine::Color& color)
{
    if (_tabNameText)
        _tabNameText->SetColor(color);
}

// Does nothing if there was no label to read a colour from in OnCreate.
void UI_MenuTabButtonView::ResetTextColor()
{
    if (_tabNameText && _defaultTextColor)
        _tabNameText->SetColor(*_defaultTextColor);
}

void UI_MenuTabButtonView::SetInteractable(bool interactable)
{
    if (_button)
        _button->SetInteractable(interactable);
}

// The scale is an absolute target, while the vertical offset is added to the resting position.
void UI_MenuTabButtonView::PlayIconFocusTween(float targetScale, float moveOffsetY)
{
    const auto rect = StopTweens(_iconImage);
    if (!rect)
        return;
    Engine::Tweens::Scale(_iconImage->GetNode(), targetScale, FocusScaleSeconds)->SetEase(Engine::Ease::OutQuad);
    // Measured from home, not from the current place, so interrupted tweens do not add up. With
    // home y at 0 and an offset of 20, an icon caught at 12 still goes to 20, not 32.
    const glm::vec2 home = _iconDefaultPos.value_or(rect->AnchoredPosition());
    // OutBack runs a little past the target before settling, which gives the lift a small bounce.
    Engine::Tweens::AnchorPos(*rect, home + glm::vec2(0, moveOffsetY), FocusMoveSeconds)
        ->SetEase(Engine::Ease::OutBack);
}

void UI_MenuTabButtonView::PlayIconReleaseTween()
{
    const auto rect = StopTweens(_iconImage);
    if (!rect)
        return;
    // Returns to scale 1, so the icon is expected to be laid out at that scale.
    Engine::Tweens::Scale(_iconImage->GetNode(), 1.0f, ReleaseSeconds)->SetEase(Engine::Ease::OutQuad);
    Engine::Tweens::AnchorPos(*rect, _iconDefaultPos.value_or(rect->AnchoredPosition()), ReleaseSeconds)
        ->SetEase(Engine::Ease::OutQuad);
}

void UI_MenuTabButtonView::PlayTextFocusTween()
{
    if (_tabNameText)
        TweenExtensions::DoPop(&_tabNameText->GetNode());
}

} // namespace Morvane::Template
