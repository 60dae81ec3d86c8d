/*
 * Shows a tutorial line in a box that types its text and keeps out of the way of what the player
 * needs to see. Show starts the typing, which ends through the typing callback, CompleteTyping or
 * Hide, with _isTyping deciding which of them takes effect. While the panel is shown, KeepClear
 * runs every late update, weighs the top and bottom places against the focus hole and the open
 * popups, and passes a changed result to MoveTo.
 */
#include "game/tutorial/TutorialDialogue.h"

#include "engine/render/Geometry.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localize/GameText.h"
#include "game/core/patterns/Callback.h"
#include "game/tutorial/TutorialFocusMask.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/toast/ToastClearance.h"
#include "game/ui/toolkit/widget/TextTyping.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(TutorialDialogue);

namespace {

constexpr float ClearanceGap = 24; // canvas units between the box at a free height and what it keeps clear of

// Overlaps are summed per rectangle, so a spot lying under two popups counts twice.
float CoveredArea(const Engine::Rect& box, const std::vector<Engine::Rect>& shown)
{
    float area = 0;
    for (const Engine::Rect& rect : shown) {
        const Engine::Rect overlap = Engine::Intersect(box, rect);
        if (!overlap.IsEmpty())
            area += overlap.width * overlap.height;
    }
    return area;
}

} // namespace

bool TutorialDialogue::IsShown() const
{
    return _dialoguePanel && _dialoguePanel->IsActiveSelf();
}

void TutorialDialogue::Show(const std::string& localizationKey, bool closedByTap)
{
    if (_dialoguePanel)
        _dialoguePanel->SetActive(true);
    // Places the box at once, without waiting for the next late update.
    KeepClear();
    if (_tapIndicator)
        _tapIndicator->SetActive(false);
    _showTapIndicator = closedByTap;
    if (_dimed)
        _dimed->SetActive(closedByTap);
    // The key doubles as the fallback text.
    const std::string text = GameText::Or(localizationKey, localizationKey);
    // Must be set before typing starts, because FinishTyping ignores calls while it is false and
    // the branch without a typer calls it immediately.
    _isTyping = true;
    if (_textTyping && _talkText)
        _textTyping->StartTyping(
            _talkText, text, Callback<void()>(this, &TutorialDialogue::FinishTyping), _typingSpeed);
    else {
        if (_talkText)
            _talkText->SetText(text);
        FinishTyping();
    }
}

void TutorialDialogue::FinishTyping()
{
    // Typing can be reported finished twice, by the callback and by CompleteTyping; the second
    // report does nothing, nor does one that comes after Hide.
    if (!_isTyping)
        return;
    _isTyping = false;
    if (_tapIndicator)
        _tapIndicator->SetActive(_showTapIndicator);
}

void TutorialDialogue::CompleteTyping()
{
    if (!_isTyping)
        return;
    if (_textTyping)
        _textTyping->ForceFinishTyping();
    FinishTyping();
}

void TutorialDialogue::Hide()
{
    if (_textTyping)
        _textTyping->StopTyping();
    // Cleared directly instead of through FinishTyping, which would bring up the tap indicator.
    _isTyping = false;
    if (_dialoguePanel)
        _dialoguePanel->SetActive(false);
}

void TutorialDialogue::OnLateUpdate()
{
    if (IsShown())
        KeepClear();
}

void TutorialDialogue::KeepClear()
{
    if (!_dialogueBox)
        return;
    // What the step shows, in window pixels: the hole the player is to tap, and the popups open now (a hero's
    // recipe opened from the focused slot, say). The hole comes first: a box over it would take the step's tap.
    std::vector<Engine::Rect> hole;
    if (_focusMask && _focusMask->IsFocusing()) {
        const glm::vec2 size = _focusMask->HoleSizeScreen();
        const glm::vec2 center = _focusMask->HoleCenterScreen();
        // Turns centre and size into a corner: a centre of (500, 300) with a size of (200, 100)
        // gives a corner of (400, 250).
        hole.push_back({ center.x - size.x / 2, center.y - size.y / 2, size.x, size.y });
    }
    std::vector<Engine::Rect> popups;
    for (const Engine::Ref<PopupBase>& popup : ActivePopupRegistry::Active()) {
        const Engine::Ref<Engine::Node> body = popup ? popup->Body() : Engine::Ref<Engine::Node>();
        if (!body || !body->IsActiveInHierarchy())
            continue;
        if (const auto rect = body->GetComponent<Engine::UI::RectTransform>())
            popups.push_back(rect->ScreenRect());
    }

    const auto parent = _dialogueBox->GetNode().Parent();
    const auto area
        = parent ? parent->GetComponent<Engine::UI::RectTransform>() : Engine::Ref<Engine::UI::RectTransform>();
    if (!area)
        return;
    // The offsets are in canvas units and the rectangles in window pixels, so offsets are
    // multiplied by the scale here and the result is divided by it further down.
    const float scale = Engine::UI::Canvas::Screen().scale;
    const Engine::Rect within = area->ScreenRect();
    const Engine::Rect box = _dialogueBox->ScreenRect();
    const float top = within.Top() - _topOffset * scale;
    const float bottom = within.Bottom() + _bottomOffset * scale;
    // The y axis points up and a rectangle's y is its lower edge: a top limit of 900 and a box 200
    // high put y at 700.
    const Engine::Rect atTop { box.x, top - box.height, box.width, box.height };
    const Engine::Rect atBottom { box.x, bottom, box.width, box.height };
    const auto covered
        = [&](const Engine::Rect& place) { return std::pair(CoveredArea(place, hole), CoveredArea(place, popups)); };
    // Pairs compare their first parts first, so popups matter only when both places cover the hole
    // equally: bottom (0, 500) beats top (10, 0). A tie keeps the top.
    const bool lower = covered(atBottom) < covered(atTop);
    const Engine::Rect& chosen = lower ? atBottom : atTop;
    ETutorialDialoguePlace place = lower ? ETutorialDialoguePlace::Bottom : ETutorialDialoguePlace::Top;
    float betweenTop = 0;
    // A height in between is sought just when the better of the two places still covers something.
    if (covered(chosen) != std::pair(0.0f, 0.0f)) {
        // Toasts keep clear of the box the same way; a box that can stand nowhere free stays where it covers least.
        std::vector<Engine::Rect> shown = hole;
        shown.insert(shown.end(), popups.begin(), popups.end());
        const float centre = ToastClearance::ClearHeight(chosen, shown, bottom, top, ClearanceGap * scale);
        if (centre != chosen.Center().y) {
            place = ETutorialDialoguePlace::Between;
            // Converts the centre into the distance from the parent's top to the box's top, in
            // whole canvas units: a top of 1000, a centre of 600, a height of 200 and a scale of 2
            // give 150. Rounding absorbs changes too small to matter.
            betweenTop = std::round((within.Top() - centre - box.height / 2) / scale);
        }
    }
    // The layout is touched only when the outcome changes; betweenTop counts for Between alone, as
    // the other places take their height from the offsets.
    if (place != _place || (place == ETutorialDialoguePlace::Between && betweenTop != _betweenTop))
        MoveTo(place, betweenTop);
}

void TutorialDialogue::MoveTo(ETutorialDialoguePlace place, float top)
{
    _place = place;
    _betweenTop = top;
    if (!_dialogueBox)
        return;
    const bool atBottom = place == ETutorialDialoguePlace::Bottom;
    // Anchor and pivot share one edge, so y is the gap from that edge and a change in the box's
    // height leaves the gap as it is.
    const glm::vec2 anchor { 0.5f, atBottom ? 0.0f : 1.0f };
    _dialogueBox->SetAnchors(anchor, anchor);
    _dialogueBox->SetPivot(anchor);
    // Measured upwards from the bottom edge, but downwards from the top edge, hence the negative
    // values.
    const float y = atBottom ? _bottomOffset : place == ETutorialDialoguePlace::Top ? -_topOffset : -top;
    _dialogueBox->SetAnchoredPosition({ _dialogueBox->AnchoredPosition().x, y });
}

} // namespace Morvane::Template
