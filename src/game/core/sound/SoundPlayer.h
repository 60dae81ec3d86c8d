#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/core/sound/ESoundType.h"

#include <cstdint>
#include <optional>

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class ISoundService;
class SoundSource;

/// Plays a sound when its object is enabled, or on each click of the button beside it, after an optional delay,
/// and stops a held effect (a loop, or a one-shot marked to be cut off) when the object is disabled. Only one
/// request is live: a new one cancels the previous wait and stops the previous held effect. Main thread only.
class SoundPlayer final : public Engine::Component {
public:
    FIELDS(SoundPlayer, _soundType, _isSFX, _loop, _fade, _volumeScale, _pitch, _pitchRandomness, _isButton,
        _playOnEnable, _stopOneShot, _delay)

    /// Arguments that are given replace the fields for this one request.
    struct Overrides {
        std::optional<ESoundType> soundType;
        std::optional<bool> isSFX, loop, fade;
        std::optional<float> volumeScale, pitch, pitchRandomness, delay;
    };

    Engine::Task<> PlaySoundAsync();
    Engine::Task<> PlaySoundAsync(Overrides overrides);
    /// Cancels a request still waiting for its delay and stops the held effect, if it still plays that request.
    void Stop();
    void HandleButtonClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopHeld();

    ESoundType _soundType = ESoundType::None;
    bool _isSFX = true;
    bool _loop = false;
    bool _fade = false;
    float _volumeScale = 1;
    float _pitch = 1;
    float _pitchRandomness = 0;
    bool _isButton = false;
    bool _playOnEnable = true;
    bool _stopOneShot = false;
    float _delay = 0; // seconds, scaled

    Engine::Ref<ISoundService> _soundService;
    std::optional<Engine::CancellationSource> _cts;
    Engine::Ref<Engine::UI::Button> _soundButton;
    Engine::Ref<SoundSource> _sfxHandle;
    uint64_t _sfxHandlePlayId = 0; // the start of `_sfxHandle` that this player owns
};

} // namespace Morvane::Template
