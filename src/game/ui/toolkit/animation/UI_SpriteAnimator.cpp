/*
 * Plays a list of sprites on an image through a cancellable coroutine. Play cancels the previous
 * run, makes a new cancellation source and starts PlayAsync, which shows a sprite, waits, and
 * repeats as long as looping is on. Stop cancels that source, and so does disabling through Stop.
 */
#include "game/ui/toolkit/animation/UI_SpriteAnimator.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpriteAnimator);

void UI_SpriteAnimator::OnCreate()
{
    if (_playOnAwake)
        Play();
}

void UI_SpriteAnimator::OnEnable()
{
    if (_playOnEnable)
        Play();
}

void UI_SpriteAnimator::OnDisable()
{
    Stop();
}

void UI_SpriteAnimator::Play()
{
    // Checked before Stop, so a call that has nothing to play leaves a running animation alone.
    if (!_image || _sprites.empty())
        return;
    Stop();
    // Linked to the destroy token, so the run also ends when the component is destroyed.
    _playCTS = std::make_unique<Engine::CancellationSource>(Engine::CancellationSource::Linked({ DestroyToken() }));
    PlayAsync(_playCTS->Token()).Forget();
}

void UI_SpriteAnimator::Stop()
{
    if (_playCTS)
        _playCTS->Cancel();
    _playCTS.reset();
}

void UI_SpriteAnimator::SetSprites(std::vector<std::string> sprites, bool autoPlay)
{
    _sprites = std::move(sprites);
    if (autoPlay)
        Play();
}

Engine::Task<> UI_SpriteAnimator::Wait(double seconds, Engine::CancellationToken token)
{
    if (_useUnscaledTime)
        co_await Engine::DelayUnscaled(seconds, token);
    else
        co_await Engine::Delay(seconds, token);
}

Engine::Task<> UI_SpriteAnimator::PlayAsync(Engine::CancellationToken token)
{
    try {
        if (_startDelay > 0)
            co_await Wait(_startDelay, token);
        do {
            // A copy: a handler may hand the animator new sprites mid-pass.
            const std::vector<std::string> sprites = _sprites;
            for (const std::string& sprite : sprites) {
                if (token.IsCancellationRequested())
                    co_return;
                if (_image)
                    _image->SetSprite(sprite);
                // The last sprite gets its full delay too, before OnCycleComplete is raised.
                co_await Wait(_frameDelay, token);
            }
            OnCycleComplete.Raise();
            if (_loop && _cycleDelay > 0 && !token.IsCancellationRequested())
                co_await Wait(_cycleDelay, token);
        } while (_loop && !token.IsCancellationRequested());
    } catch (const Engine::OperationCanceled&) {
        // A cancellation thrown from a wait ends the run quietly, without OnAnimationFinished.
        co_return;
    }
    OnAnimationFinished.Raise();
}

} // namespace Morvane::Template
