/*
 * Declares a frame-by-frame sprite player whose timing can be changed while it runs. Settings are
 * read by the running coroutine at the point of use, so most setters need no restart.
 */
#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

/// Shows `_sprites` one after another on an image, frame by frame, once or in a loop with a rest between passes.
class UI_SpriteAnimator final : public Engine::Component {
public:
    FIELDS(UI_SpriteAnimator, _sprites, _image, _startDelay, _frameDelay, _cycleDelay, _loop, _playOnAwake,
        _playOnEnable, _useUnscaledTime)

    Engine::Event<> OnCycleComplete;
    // Raised after the loop is left, so not between the passes of a looping run.
    Engine::Event<> OnAnimationFinished;

    void Play();
    void Stop();
    // Without `autoPlay`, a looping run takes up the new sprites at its next pass; with it,
    // playback restarts at once, unless the list is empty.
    void SetSprites(std::vector<std::string> sprites, bool autoPlay);
    // Negative values become 0. Read once at the start of a run, so a change counts from the next
    // Play.
    void SetStartDelay(float seconds) { _startDelay = std::max(0.0f, seconds); }
    void SetFrameDelay(float seconds) { _frameDelay = std::max(0.0f, seconds); }
    void SetCycleDelay(float seconds) { _cycleDelay = std::max(0.0f, seconds); }
    // Turning it off lets the current pass finish.
    void SetLoop(bool loop) { _loop = loop; }
    bool IsPlaying() const noexcept { return _playCTS != nullptr; }
    const std::vector<std::string>& Sprites() const noexcept { return _sprites; }
    float FrameDelay() const noexcept { return _frameDelay; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> PlayAsync(Engine::CancellationToken token);
    // Picks the scaled or the unscaled clock when the wait begins.
    Engine::Task<> Wait(double seconds, Engine::CancellationToken token);

    std::vector<std::string> _sprites;
    Engine::Ref<Engine::UI::Image> _image;
    float _startDelay = 0;
    float _frameDelay = 0.1f;
    float _cycleDelay = 0;
    bool _loop = true;
    bool _playOnAwake = false;
    bool _playOnEnable = true;
    bool _useUnscaledTime = false;

    // One source per run; Play replaces it.
    std::unique_ptr<Engine::CancellationSource> _playCTS;
};

} // namespace Morvane::Template
