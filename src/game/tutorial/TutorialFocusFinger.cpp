/*
 * Puts a finger graphic at a window point and pulses its scale until it is hidden. Show places and
 * activates the finger, then starts a Pulse task tied to `_animCts`; Hide, a repeated Show and
 * destruction cancel that source through StopPulse, so one pulse at a time drives the scale.
 */
#include "game/tutorial/TutorialFocusFinger.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(TutorialFocusFinger);

void TutorialFocusFinger::OnCreate()
{
    if (!_rootCanvas)
        _rootCanvas = GetComponentInParent<Engine::UI::Canvas>(true);
    if (_fingerRect)
        _fingerRect->GetNode().SetActive(false);
}

void TutorialFocusFinger::OnDestroy()
{
    StopPulse();
}

void TutorialFocusFinger::Show(glm::vec2 screenPosition)
{
    if (!_fingerRect)
        return;
    MoveTo(screenPosition);
    Engine::Node& finger = _fingerRect->GetNode();
    finger.SetLocalScale({ 1, 1, 1 });
    finger.SetActive(true);
    StopPulse();
    // Linked to the destroy token, so the detached task is cancelled with the component even if
    // nobody calls Hide.
    _animCts = Engine::CancellationSource::Linked({ DestroyToken() });
    Pulse(_animCts->Token()).Forget();
}

void TutorialFocusFinger::MoveTo(glm::vec2 screenPosition)
{
    if (!_fingerRect)
        return;
    if (const Engine::Ref<Engine::Node> parent = _fingerRect->GetNode().Parent())
        if (const auto parentRect = parent->GetComponent<Engine::UI::RectTransform>())
            if (const auto local = parentRect->ScreenToLocal(screenPosition)) {
                const Engine::Rect area = parentRect->GetRect();
                // An anchored position counts from the anchor, not from the parent's origin. With
                // a parent rect from -540, 1080 wide, and an anchor of 0.5, the anchor lies at 0;
                // with an anchor of 0 it lies at -540.
                const glm::vec2 anchor { area.x + _fingerRect->AnchorMin().x * area.width,
                    area.y + _fingerRect->AnchorMin().y * area.height };
                _fingerRect->SetAnchoredPosition(*local - anchor);
            }
}

void TutorialFocusFinger::Hide()
{
    StopPulse();
    if (_fingerRect)
        _fingerRect->GetNode().SetActive(false);
}

void TutorialFocusFinger::StopPulse()
{
    if (_animCts) {
        _animCts->Cancel();
        _animCts.reset();
    }
}

Engine::Task<> TutorialFocusFinger::Pulse(Engine::CancellationToken token)
{
    // The floor keeps the division below from dividing by zero when the duration is 0.
    const float half = std::max(_pulseDuration * 0.5f, 0.001f);
    float elapsed = 0;
    while (!token.IsCancellationRequested()) {
        elapsed += Engine::Time::UnscaledDeltaTime();
        // Ping-pong over 0..1: up in half a pulse, down in the other half.
        const float phase = std::fmod(elapsed / half, 2.0f);
        const float p = phase <= 1 ? phase : 2 - phase;
        // Smoothstep eases both ends of the swing. With a 0.6 s pulse and a smallest scale of
        // 0.85, 0.45 s gives phase 1.5, p 0.5, s 0.5 and a scale of 0.925.
        const float s = p * p * (3 - 2 * p);
        const float scale = 1 + (_pulseMinScale - 1) * s;
        if (_fingerRect)
            _fingerRect->GetNode().SetLocalScale({ scale, scale, 1 });
        co_await Engine::NextFrame(token);
    }
}

} // namespace Morvane::Template
