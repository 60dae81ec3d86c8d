/*
 * Animates the countdown through the scale of its own node. Show opens it along y, UpdateCountdown
 * writes a number and pulses, and Hide folds it, then stops the following and switches the node
 * off. The pulse is held apart from the opening or folding tween, but both work on the same scale,
 * so Show and Hide kill both before starting their own.
 */
#include "game/ui/toolkit/world/FollowingUI_WaveCountdown.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_WaveCountdown);

void FollowingUI_WaveCountdown::KillTweens()
{
    if (_currentTween && _currentTween->IsActive())
        _currentTween->Kill();
    if (_pulseTween && _pulseTween->IsActive())
        _pulseTween->Kill();
    _currentTween = {};
    _pulseTween = {};
}

void FollowingUI_WaveCountdown::UpdateCountdown(int seconds)
{
    if (_countdownText)
        _countdownText->SetText(Engine::Format("{0}", seconds));
    if (_pulseTween && _pulseTween->IsActive())
        _pulseTween->Kill();
    // A pulse cut short can leave the scale off; starting from 1 keeps quick updates from adding
    // up.
    GetNode().SetLocalScale(glm::vec3(1));
    _pulseTween = Engine::Tweens::PunchScale(GetNode(), glm::vec3(_pulseScale), _pulseDuration, 1, 0.5f);
}

void FollowingUI_WaveCountdown::Show()
{
    KillTweens();
    GetNode().SetActive(true);
    SetFollowing(true);
    // Flat along y, so that the tween opens it to full height.
    GetNode().SetLocalScale({ 1, 0, 1 });
    _currentTween = Engine::Tweens::ScaleY(GetNode(), 1, _showDuration);
    _currentTween->SetEase(_showEase);
}

void FollowingUI_WaveCountdown::Hide(Callback<void()> onComplete)
{
    KillTweens();
    _currentTween = Engine::Tweens::ScaleY(GetNode(), 0, _hideDuration);
    _currentTween->SetEase(_hideEase).SetDelay(_hideDelay);
    _currentTween->OnComplete(*this, [this, onComplete = std::move(onComplete)] {
        SetFollowing(false);
        GetNode().SetActive(false);
        if (onComplete)
            onComplete();
    });
}

void FollowingUI_WaveCountdown::OnDisable()
{
    FollowingUIBase::OnDisable();
    KillTweens();
}

} // namespace Morvane::Template
