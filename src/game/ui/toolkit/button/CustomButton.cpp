/*
 * Adds a click sound and a scale animation to the engine's button. The engine's click event leads
 * to HandleEngineClick, which plays the sound and then raises OnClick; pointer down and up run
 * separately through TweenScale. At most one scale tween is held at a time.
 */
#include "game/ui/toolkit/button/CustomButton.h"

#include "engine/base/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CustomButton);
// The value is unused; initialising it runs the registrations at program start.
[[maybe_unused]] static const bool customButtonCompanions
    = Engine::ComponentRegistry::AddCompanion("CustomButton", "RectTransform")
    && Engine::ComponentRegistry::AddCompanion("CustomButton", "Image");

void CustomButton::OnCreate()
{
    Button::OnCreate();
    // Never removed: the engine raises the click only for an active, interactable button.
    Clicked().Subscribe(this, &CustomButton::HandleEngineClick);
}

void CustomButton::OnDisable()
{
    Button::OnDisable();
    KillScaleTween();
}

void CustomButton::HandleEngineClick()
{
    SoundPlay();
    HandleClickButton();
}

void CustomButton::Initialize()
{
    // Looked up on demand and tried again at the next sounding click as long as none is held.
    if (!_soundService)
        _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
}

void CustomButton::SoundPlay()
{
    if (!_enableClickSound)
        return;
    Initialize();
    // Not awaited, so the click handlers run without waiting for the sound to end.
    if (_soundService)
        _soundService->PlayAsync(_clickSoundType, true, false, false, 1, 1, 0, true, false).Forget();
}

void CustomButton::HandleClickButton()
{
    if (OnClick.Count() > 0)
        OnClick.Raise();
}

void CustomButton::KillScaleTween()
{
    // Killed with completion, so the button lands on the old tween's end scale and a quick release
    // starts from the pressed size.
    if (_scaleTween && _scaleTween->IsActive())
        _scaleTween->Kill(true);
    _scaleTween.Reset();
}

void CustomButton::TweenScale(float end)
{
    KillScaleTween();
    _scaleTween = Engine::Tweens::Scale(GetNode(), end, PressDuration);
    // Unscaled, so presses still animate while game time is stopped.
    _scaleTween->SetEase(Engine::Ease::OutBack).SetUnscaled(true);
}

// Both replace the engine button's own handlers: the press shows as a shrink, also on a button that cannot be used.
void CustomButton::OnPointerDown(const Engine::UI::PointerEvent&)
{
    TweenScale(PressedScale);
}

void CustomButton::OnPointerUp(const Engine::UI::PointerEvent&)
{
    TweenScale(1);
}

} // namespace Morvane::Template
