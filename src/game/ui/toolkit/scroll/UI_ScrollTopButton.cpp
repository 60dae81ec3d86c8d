/*
 * Shows or hides a back-to-top button according to the list's scroll position, and passes its
 * clicks to the scroller and to OnClicked. UpdateVisible alone decides the visibility; enabling,
 * scrolling, Refresh and a change of the forced flag all lead to it. Refresh differs in laying the
 * list out first, so that the heights compared are current.
 */
#include "game/ui/toolkit/scroll/UI_ScrollTopButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/toolkit/scroll/HorizontalScrollUtil.h"
#include "game/ui/toolkit/scroll/ScrollViewToTop.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ScrollTopButton);

void UI_ScrollTopButton::OnEnable()
{
    if (_button)
        _button->Clicked().Subscribe(this, &UI_ScrollTopButton::HandleClick);
    if (_scrollRect)
        _scrollRect->ValueChanged().Subscribe(this, &UI_ScrollTopButton::HandleScrolled);
    UpdateVisible();
}

void UI_ScrollTopButton::OnDisable()
{
    if (_button)
        _button->Clicked().Unsubscribe(this, &UI_ScrollTopButton::HandleClick);
    if (_scrollRect)
        _scrollRect->ValueChanged().Unsubscribe(this, &UI_ScrollTopButton::HandleScrolled);
}

void UI_ScrollTopButton::UpdateVisible()
{
    bool visible = _forceVisible;
    if (!visible && _scrollRect && _scrollRect->Content()) {
        const Engine::UI::RectTransform* viewport = _scrollRect->Viewport();
        if (!viewport)
            viewport = _scrollRect->GetNode().GetComponent<Engine::UI::RectTransform>().TryGet();
        // A list that fits has nothing to scroll, so its button stays hidden whatever position it
        // reports, unless forced.
        const bool taller = viewport && _scrollRect->Content()->GetRect().height > viewport->GetRect().height;
        // Position 1 is the top: with the default threshold of 0.999, 0.9995 still counts as the
        // top, while 0.99 shows the button.
        visible = taller && _scrollRect->VerticalNormalizedPosition() < _topThreshold;
    }
    if (_button && _button->GetNode().IsActiveSelf() != visible)
        _button->GetNode().SetActive(visible);
}

void UI_ScrollTopButton::HandleScrolled(const glm::vec2&)
{
    UpdateVisible();
}

void UI_ScrollTopButton::HandleClick()
{
    // The scroller is optional; OnClicked is raised with or without it.
    if (_scrollToTop)
        _scrollToTop->ScrollToTop();
    OnClicked.Raise();
}

void UI_ScrollTopButton::SetForceVisible(bool forceVisible)
{
    if (forceVisible == _forceVisible)
        return;
    // Clearing the flag does not hide the button by itself: UpdateVisible goes back to the height
    // and position tests.
    _forceVisible = forceVisible;
    UpdateVisible();
}

void UI_ScrollTopButton::Refresh()
{
    if (_scrollRect)
        HorizontalScrollUtil::Rebuild(*_scrollRect);
    UpdateVisible();
}

} // namespace Morvane::Template
