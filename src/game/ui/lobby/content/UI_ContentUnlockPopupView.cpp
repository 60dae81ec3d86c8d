/*
 * Animates one unlocked content in two sequences that run side by side: an intro that pops in icon
 * and name, and a fly that moves and scales the root onto a target. SetVisual resets the pose,
 * sets the texts and starts the intro; PlayFly waits out its delay and then lets StartFly build
 * the actual movement. Both rely on the position and effect scale that CaptureStart recorded, so
 * it has to run before the first show. StopAll ends both sequences.
 */
#include "game/ui/lobby/content/UI_ContentUnlockPopupView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "game/core/components/PointerInputDetector.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/tween/TweenExtensions.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ContentUnlockPopupView);

void UI_ContentUnlockPopupView::CaptureStart()
{
    // Only the first call counts, since a later one could record a root in mid-flight as the start
    // pose.
    if (_isStartCaptured)
        return;
    if (_flyRoot)
        _startLocalPosition = _flyRoot->GetNode().LocalPosition();
    if (_effectObject)
        _effectStartScale = _effectObject->LocalScale();
    _isStartCaptured = true;
}

// Takes the reference itself, so the member ends up empty and a second kill does nothing.
void UI_ContentUnlockPopupView::KillSequence(Engine::Ref<Engine::Sequence>& sequence)
{
    if (sequence)
        sequence->Kill();
    sequence.Reset();
}

void UI_ContentUnlockPopupView::ResetFlyRoot()
{
    if (!_flyRoot)
        return;
    _flyRoot->GetNode().SetLocalPosition(_startLocalPosition);
    _flyRoot->GetNode().SetLocalScale(glm::vec3(1));
}

void UI_ContentUnlockPopupView::SetVisual(std::shared_ptr<const Engine::SpriteFrame> sprite, const std::string& nameKey)
{
    // The old fly must die before the reset, or it could go on moving the root away from its
    // start.
    KillSequence(_flyTween);
    ResetFlyRoot();
    if (_iconImage)
        _iconImage->SetFrame(std::move(sprite));
    if (_nameText) {
        _nameText->SetKey(nameKey);
        // The new text changes the name's size, so its own rect is rebuilt before the layout root
        // around it.
        if (const auto nameRect = _nameText->GetNode().GetComponent<Engine::UI::RectTransform>())
            Engine::UI::RebuildLayoutImmediate(*nameRect);
    }
    if (_nameLayoutRoot)
        Engine::UI::RebuildLayoutImmediate(*_nameLayoutRoot);
    PlayIntro();
}

void UI_ContentUnlockPopupView::PlayIntro()
{
    KillSequence(_introTween);
    Engine::Node* icon = _iconImage ? &_iconImage->GetNode() : nullptr;
    if (icon)
        icon->SetLocalScale(glm::vec3(0));
    if (_namePopRoot)
        _namePopRoot->SetLocalScale(glm::vec3(0));
    if (_effectObject) {
        // A fly may still be shrinking the effect; that tween is killed before the scale is
        // restored, or it would overwrite it.
        Engine::TweenManager::Kill(*_effectObject);
        _effectObject->SetLocalScale(_effectStartScale);
        _effectObject->SetActive(false);
    }
    Engine::Ref<UI_ContentUnlockPopupView> self(this);
    _introTween = Engine::Tweens::NewSequence();
    // With the default values the pop-ins start after 0.2 seconds and the fly after 0.5, both
    // counted from the same call of the controller.
    _introTween->AppendInterval(INTRO_DELAY);
    _introTween->AppendCallback(*this, [self]() {
        if (!self)
            return;
        if (self->_iconImage)
            TweenExtensions::DoPopOpen(&self->_iconImage->GetNode());
        if (self->_namePopRoot)
            TweenExtensions::DoPopOpen(self->_namePopRoot.Get());
        if (self->_effectObject) {
            // Switching off and on again gives the effect a fresh activation even if something had
            // made it active during the delay.
            self->_effectObject->SetActive(false);
            self->_effectObject->SetActive(true);
        }
    });
    _introTween->SetUnscaled(true);
}

// Divides the target's screen size by the fly root's own, per axis. A root of 200 x 100 and a
// target of 100 x 80 give 0.5 and 0.8; with keepAspect the smaller one, 0.5, serves both axes, so
// the icon fits inside the target. An axis without size keeps scale 1, which avoids a division by
// zero.
glm::vec3 UI_ContentUnlockPopupView::TargetScale(glm::vec2 targetSize, bool keepAspect) const
{
    glm::vec2 own(0);
    if (_flyRoot)
        own = UIScreenRectUtility::GetScreenRect(*_flyRoot).screenSize;
    const float sx = own.x > 0 ? targetSize.x / own.x : 1.0f;
    const float sy = own.y > 0 ? targetSize.y / own.y : 1.0f;
    if (keepAspect) {
        const float uniform = std::min(sx, sy);
        return { uniform, uniform, 1.0f };
    }
    return { sx, sy, 1.0f };
}

void UI_ContentUnlockPopupView::PlayFly(ContentFlyTargetProvider targetProvider, bool keepAspect, float delay,
    float duration, Engine::Ease ease, std::function<void()> onArrived)
{
    KillSequence(_flyTween);
    ResetFlyRoot();
    Engine::Ref<UI_ContentUnlockPopupView> self(this);
    _flyTween = Engine::Tweens::NewSequence();
    if (delay > 0)
        _flyTween->AppendInterval(delay);
    // The provider is asked only when the delay is over, so the target is where the widget stands
    // at take-off, not where it stood when the popup opened.
    _flyTween->AppendCallback(*this,
        [self, targetProvider = std::move(targetProvider), keepAspect, duration, ease,
            onArrived = std::move(onArrived)]() mutable {
            if (self)
                self->StartFly(std::move(targetProvider), keepAspect, duration, ease, std::move(onArrived));
        });
    _flyTween->SetUnscaled(true);
}

void UI_ContentUnlockPopupView::StartFly(ContentFlyTargetProvider targetProvider, bool keepAspect, float duration,
    Engine::Ease ease, std::function<void()> onArrived)
{
    if (!_flyRoot)
        return;
    const ContentFlyTarget target = targetProvider ? targetProvider() : ContentFlyTarget {};
    Engine::Node& root = _flyRoot->GetNode();
    // Without a parent rect or a converted point the root stays in place and only scales. The
    // screen point is converted in the parent's space because LocalMove works on the local
    // position; z is kept.
    glm::vec3 end = _startLocalPosition;
    if (const Engine::Ref<Engine::Node> parent = root.Parent())
        if (const auto parentRect = parent->GetComponent<Engine::UI::RectTransform>())
            if (const auto local = parentRect->ScreenToLocal(target.screenCenter))
                end = { local->x, local->y, _startLocalPosition.z };
    const glm::vec3 scale = TargetScale(target.screenSize, keepAspect);
    // The fly gets a sequence of its own; the delay's sequence that called this may end now.
    _flyTween = Engine::Tweens::NewSequence();
    const auto eased = [ease](Engine::Ref<Engine::Tween> tween) {
        tween->SetEase(ease);
        return tween;
    };
    _flyTween->Append(eased(Engine::Tweens::LocalMove(root, end, duration)));
    _flyTween->Join(eased(Engine::Tweens::Scale(root, scale, duration)));
    if (_effectObject) {
        // Stops any tween on the effect's node so that nothing competes with the shrink for its
        // scale.
        Engine::TweenManager::Kill(*_effectObject);
        _flyTween->Join(eased(Engine::Tweens::Scale(*_effectObject, glm::vec3(0), _effectShrinkDuration)));
    }
    _flyTween->SetUnscaled(true);
    _flyTween->OnComplete(*this, [onArrived = std::move(onArrived)]() {
        if (onArrived)
            onArrived();
    });
}

void UI_ContentUnlockPopupView::StopAll()
{
    // The fly root stays where the kill leaves it; the next SetVisual or PlayFly puts it back. The
    // effect is restored by hand below, as its shrink is cut off and not completed.
    KillSequence(_flyTween);
    KillSequence(_introTween);
    if (_iconImage)
        Engine::TweenManager::Kill(_iconImage->GetNode(), true);
    if (_namePopRoot)
        Engine::TweenManager::Kill(*_namePopRoot, true);
    if (_effectObject) {
        Engine::TweenManager::Kill(*_effectObject);
        _effectObject->SetLocalScale(_effectStartScale);
        _effectObject->SetActive(false);
    }
}

} // namespace Morvane::Template
