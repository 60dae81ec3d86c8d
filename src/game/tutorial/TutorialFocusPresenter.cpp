/*
 * Carries out a tutorial step's focus settings on the mask. SetupFocusAsync looks up the step's
 * trigger by key in the event channel and frames its node, either as a world position or as a UI
 * rect. A UI target inside a scroll view is first scrolled into view with touches blocked, so that
 * the hole is measured at the target's final place. Release undoes the focus.
 */
#include "game/tutorial/TutorialFocusPresenter.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/tutorial/TutorialEventChannel.h"
#include "game/tutorial/TutorialFocusMask.h"
#include "game/tutorial/TutorialStepData.h"
#include "game/tutorial/TutorialTrigger.h"

#include <algorithm>

namespace Morvane::Template {

TutorialFocusPresenter::TutorialFocusPresenter(
    Engine::Ref<TutorialFocusMask> focusMask, Engine::Ref<TutorialEventChannel> channel)
    : _focusMask(std::move(focusMask))
    , _tutorialEventChannel(std::move(channel))
{
}

// Ready means that the key's trigger is registered and alive; SetupFocusAsync repeats the lookup
// and leaves the mask untouched without one.
bool TutorialFocusPresenter::IsFocusTargetReady(std::shared_ptr<const TutorialStepData> step) const
{
    return step && _tutorialEventChannel && _tutorialEventChannel->FindTrigger(step->FocusTargetKey);
}

Engine::Task<> TutorialFocusPresenter::SetupFocusAsync(
    std::shared_ptr<const TutorialStepData> step, Engine::CancellationToken token)
{
    if (!step || !_tutorialEventChannel || !_focusMask)
        co_return;
    const Engine::Ref<TutorialTrigger> trigger = _tutorialEventChannel->FindTrigger(step->FocusTargetKey);
    if (!trigger)
        co_return;
    const float duration = step->SkipFocusAnimation ? 0.0f : step->FocusAnimDuration;
    if (step->FocusTargetType == TutorialFocusTargetType::WorldObject) {
        // Visibility goes first, because the mask decides whether to animate the hole from it.
        _focusMask->SetMaskVisible(!step->FocusMaskInvisible);
        const glm::vec3 position = trigger->GetNode().Position();
        _focusMask->FocusOnWorld({ position.x, position.y }, step->WorldFocusSize, step->FocusRoundness, duration);
        _focusMask->SetOverlaySprite(step->FocusOverlaySprite, {});
    } else if (step->FocusTargetType == TutorialFocusTargetType::UI) {
        if (const auto rect = trigger->GetNode().GetComponent<Engine::UI::RectTransform>()) {
            // Blocks touches before the first wait, so the player can't tap or drag the list while
            // it scrolls. It also hides the dimming, which is why visibility is set again after
            // the scroll.
            _focusMask->BlockAllTouch();
            co_await EnsureVisibleInScrollRectAsync(rect, token);
            _focusMask->SetMaskVisible(!step->FocusMaskInvisible);
            _focusMask->FocusOnUI(rect, step->FocusRoundness, duration, step->FocusPadding);
            _focusMask->SetOverlaySprite(step->FocusOverlaySprite, rect);
        }
    }
    // Comes after the focus call, since the finger is placed from the hole's centre.
    if (step->ShowFocusFinger)
        _focusMask->ShowFinger(step->FocusFingerOffset);
    else
        _focusMask->HideFinger();
}

bool TutorialFocusPresenter::IsFullyVisible(
    const Engine::UI::RectTransform& target, const Engine::UI::RectTransform& viewport)
{
    const Engine::Rect view = viewport.GetRect();
    for (const glm::vec2 corner : target.WorldCorners()) {
        const glm::vec2 local = viewport.WorldToLocal(corner);
        // Left and bottom edges count as inside, right and top ones as outside: in a view from 0
        // to 400, a corner at 0 passes and one at 400 doesn't.
        if (local.x < view.Left() || local.x >= view.Right() || local.y < view.Bottom() || local.y >= view.Top())
            return false;
    }
    return true;
}

Engine::Task<> TutorialFocusPresenter::EnsureVisibleInScrollRectAsync(
    Engine::Ref<Engine::UI::RectTransform> target, Engine::CancellationToken token)
{
    if (!target)
        co_return;
    const Engine::Ref<Engine::UI::ScrollView> scroll = target->GetNode().GetComponentInParent<Engine::UI::ScrollView>();
    if (!scroll || !scroll->Content())
        co_return;
    Engine::UI::RectTransform* viewport = scroll->Viewport();
    // A scroll view without a viewport of its own is measured by its own rect.
    if (!viewport)
        viewport = scroll->GetNode().GetComponent<Engine::UI::RectTransform>().TryGet();
    if (!viewport)
        co_return;
    // Brings the layout up to date before anything is measured.
    Engine::UI::Canvas::ForceUpdateCanvases();
    if (IsFullyVisible(*target, *viewport))
        co_return;

    Engine::UI::RectTransform& content = *scroll->Content();
    const Engine::Rect targetRect = target->GetRect();
    const glm::vec2 targetCenter = viewport->WorldToLocal(target->LocalToWorld(targetRect.Center()));
    const glm::vec2 viewportCenter = viewport->GetRect().Center();
    const glm::vec2 start = content.AnchoredPosition();
    const glm::vec2 shift = targetCenter - viewportCenter;
    // Moves the content for a moment to where the target would be centred, to learn how far the
    // scroll view allows it. With the target's centre 300 below the viewport's, content at y 100
    // goes to 400; if the clamp below brings it back to 350, the scroll ends at 350.
    content.SetAnchoredPosition(
        { scroll->Horizontal() ? start.x - shift.x : start.x, scroll->Vertical() ? start.y - shift.y : start.y });
    const glm::vec2 normalized = scroll->NormalizedPosition();
    scroll->SetNormalizedPosition({ std::clamp(normalized.x, 0.0f, 1.0f), std::clamp(normalized.y, 0.0f, 1.0f) });
    const glm::vec2 end = content.AnchoredPosition();
    // Put back before the first wait, so the trial position is not drawn and the scroll starts
    // from where the content was.
    content.SetAnchoredPosition(start);

    float elapsed = 0;
    while (elapsed < ScrollDuration) {
        // Throws instead of returning, so that the awaiting SetupFocusAsync stops too and doesn't
        // go on to frame the target.
        if (token.IsCancellationRequested())
            throw Engine::OperationCanceled();
        elapsed += Engine::Time::UnscaledDeltaTime();
        float t = std::clamp(elapsed / ScrollDuration, 0.0f, 1.0f);
        t = t * t * (3 - 2 * t);
        if (scroll->Content())
            scroll->Content()->SetAnchoredPosition(start + (end - start) * t);
        co_await Engine::NextFrame(token);
    }
    if (scroll->Content())
        scroll->Content()->SetAnchoredPosition(end);
    // Ends any leftover scroll movement, which could carry the target away from its hole, and lays
    // the canvases out again so that the caller measures the final place.
    scroll->StopMovement();
    Engine::UI::Canvas::ForceUpdateCanvases();
}

void TutorialFocusPresenter::Release()
{
    if (_focusMask)
        _focusMask->ReleaseFocus();
}

} // namespace Morvane::Template
