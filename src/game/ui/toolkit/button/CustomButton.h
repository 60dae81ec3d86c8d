#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/core/sound/ESoundType.h"

namespace Engine {
class Tween;
}

namespace Morvane::Template {

class ISoundService;

/// The game's push button: it shrinks while held, plays a click sound and raises `OnClick` once per click. Sound
/// and `OnClick` follow the button's interactable state; the shrink plays on every press. It has no cooldown of its
/// own: a screen that must not run a flow twice guards it itself. Main thread only.
class CustomButton : public Engine::UI::Button {
public:
    FIELDS(CustomButton, _enableClickSound, _clickSoundType)

    static constexpr float PressedScale = 0.95f;
    static constexpr float PressDuration = 0.2f; // seconds, unscaled

    /// Raised once per click, after the click sound started.
    Engine::Event<> OnClick;

    /// Takes the sound service when it is not held yet.
    void Initialize();
    /// Plays the click sound when it is enabled.
    void SoundPlay();
    virtual void HandleClickButton();
    /// Ends the running press or release at its end scale.
    void KillScaleTween();

    void OnPointerDown(const Engine::UI::PointerEvent& event) override;
    void OnPointerUp(const Engine::UI::PointerEvent& event) override;

    bool EnableClickSound() const { return _enableClickSound; }
    void SetEnableClickSound(bool enable) { _enableClickSound = enable; }

protected:
    void OnCreate() override;
    void OnDisable() override;

    bool _enableClickSound = true;
    ESoundType _clickSoundType = ESoundType::SFX_Lobby_Click_Universal;

private:
    void HandleEngineClick();
    void TweenScale(float end);

    Engine::Ref<ISoundService> _soundService;
    Engine::Ref<Engine::Tween> _scaleTween;
};

} // namespace Morvane::Template
